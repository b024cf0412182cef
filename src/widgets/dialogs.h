#pragma once

#include <QFileDialog>
#include <QMessageBox>
#include <QString>

#include <memory>

class QWidget;

// Every file dialog, question and notice of the editor goes through here, so
// that tests can script the answers. Filters are written as the program's
// own "label|pattern|" strings.
class Dialogs
{
public:
    enum Answer { Yes, No, Cancel };

    virtual ~Dialogs() = default;

    // An empty result means the dialog was cancelled.
    virtual QString openFile(QWidget *parent, const QString &filter, const QString &initialName = QString(),
                             const QString &folder = QString()) = 0;
    virtual QString saveFile(QWidget *parent, const QString &filter, const QString &initialName = QString(),
                             const QString &folder = QString()) = 0;
    virtual Answer yesNo(QWidget *parent, const QString &text, const QString &title = QString()) = 0;
    virtual Answer yesNoCancel(QWidget *parent, const QString &text, const QString &title = QString()) = 0;
    virtual void notice(QWidget *parent, const QString &text, const QString &title = QString()) = 0;
    // Returns false when the prompt was cancelled.
    virtual bool inputText(QWidget *parent, const QString &prompt, const QString &title, QString &text) = 0;
};

// The real dialogs.
class QtDialogs : public Dialogs
{
public:
    // Boxes asked without a title carry `caption` (the program's caption),
    // not the platform's fallback, the program file's name.
    explicit QtDialogs(const QString &caption = QString())
        : m_caption(caption)
    {
    }

    QString openFile(QWidget *parent, const QString &filter, const QString &initialName,
                     const QString &folder) override;
    QString saveFile(QWidget *parent, const QString &filter, const QString &initialName,
                     const QString &folder) override;
    Answer yesNo(QWidget *parent, const QString &text, const QString &title) override;
    Answer yesNoCancel(QWidget *parent, const QString &text, const QString &title) override;
    void notice(QWidget *parent, const QString &text, const QString &title) override;
    bool inputText(QWidget *parent, const QString &prompt, const QString &title, QString &text) override;

private:
    QString titled(const QString &title) const { return title.isEmpty() ? m_caption : title; }

    QString m_caption;
};

// The real dialogs as QtDialogs shows them, for the screenshots as well.
// `start` is the folder, or a path whose file is offered.
std::unique_ptr<QFileDialog> makeFileDialog(QWidget *parent, QFileDialog::AcceptMode mode, const QString &filter,
                                            const QString &start);
std::unique_ptr<QMessageBox> makeMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                            const QString &text, QMessageBox::StandardButtons buttons);

// Qt's own texts (dialog buttons, file dialog labels) in Japanese, like the
// program's. Returns false when the translation is not installed.
bool installQtTranslation(QObject *owner);

// "マスコット形式 (*.mct)|*.mct|" becomes "マスコット形式 (*.mct)"; a label
// without its pattern gets it added; several pairs are joined with ";;".
QString qtFilter(const QString &filter);
// The pattern's extension (".mct") added to a name typed without one.
QString withFilterExtension(const QString &path, const QString &qtSelectedFilter);
