#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include <functional>
#include <memory>

class EditorServices;
class FtpDriver;
class Inet;
class MascotDocument;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

// The upload window: the local files of the application folder on the left
// (the files the page needs, or a pattern), the FTP server's current
// directory on the right, "→" and "←" between them, and the connection
// settings, kept in FTP.mct with the password in the desktop keyring.
class frmUPLoad : public QWidget
{
    Q_OBJECT

public:
    // The views of cmbFileHyouki, in list order; the first is the page and
    // the files it needs.
    static const QStringList &views();

    // `inet` is the editor's one transfer component; `editorText` reads the
    // main window's source text.
    frmUPLoad(MascotDocument &document, EditorServices &services, Inet &inet,
              std::function<QString()> editorText, QWidget *parent = nullptr);
    ~frmUPLoad() override;

    QLineEdit *txtMascotName;
    QLineEdit *txtServer;
    QLineEdit *txtAccount;
    QLineEdit *txtPassword;
    QPushButton *Command1;
    QComboBox *cmbFileHyouki;
    QLabel *lblNowSelectFile;
    QListWidget *lstFileList;
    QLineEdit *txtFileList;
    QLineEdit *txtTotal;
    QLabel *lblNowDir;
    QLabel *lblNowListFile;
    QListWidget *List1;
    QPushButton *cmdUp;
    QPushButton *cmdDown;
    QPushButton *cmdAll;
    QProgressBar *progress;
    QPushButton *cmdAbort;
    QPushButton *cmdBack;
    QPushButton *cmdSyuuryou;

    FtpDriver &driver() { return *m_driver; }

protected:
    void closeEvent(QCloseEvent *event) override;
    // Enter on a server entry opens it, as a double click does.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void load();
    void showView(int view);
    void selectLocalFile(int row);
    void uploadClicked();
    void sendAllClicked();
    void mascotNameEdited(const QString &name);
    void showProgress(qint64 done, qint64 total);
    void setTransferButtons(bool enabled);
    QString pageFileName() const;
    // Writes the editor's text to the page file; false, reported on the
    // status line, when the editor holds no page or the write failed.
    [[nodiscard]] bool writePage();
    bool inRequiredView() const;

    MascotDocument &m_document;
    EditorServices &m_services;
    std::function<QString()> m_editorText;
    std::unique_ptr<FtpDriver> m_driver;
    QString m_selectedLocal;
    QElapsedTimer m_busyFor;
    bool m_closed = false;
};

// Opens the upload window at the main window's corner, or raises the one
// already open; the window joins the setting windows and closes with them.
frmUPLoad *openUploadWindow(MascotDocument &document, EditorServices &services, Inet &inet,
                            std::function<QString()> editorText);
