#pragma once

#include <QMainWindow>

class EditorServices;
class SourceEditor;

// The sub window: a second plain-text box beside the page source, with its
// own open, save, select-all and clear commands. It is created ("loaded")
// by the main window when first needed, with an empty text, and destroyed
// when the author closes it.
class frmHide : public QMainWindow
{
    Q_OBJECT

public:
    static QString caption() { return QStringLiteral("Lumipal サブウインドウ"); }

    frmHide(EditorServices &services, QWidget *parent);

    QString text() const;
    void setText(const QString &text);
    // The text box's place and size in twips.
    QRect editorTwips() const { return m_editorTwips; }

    void openHtmlFile();
    void openTextFile();
    void saveHtmlFile();
    void saveTextFile();

    SourceEditor *RichTextBox1;

Q_SIGNALS:
    // The author closed the window; it is destroyed next.
    void unloaded();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createMenus();
    void openFile(const QString &filter, const QString &loadedMessage);
    void saveFile(const QString &filter);
    void placeEditor();

    EditorServices &m_services;
    QRect m_editorTwips;
};
