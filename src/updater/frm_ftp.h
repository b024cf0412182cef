#pragma once

#include <QWidget>

class Inet;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class Shell;

// The update window: fetches the newest build by FTP into "newfile.EXE" in
// the application folder, runs it once its signature is checked (the
// build's own installer replaces the editor's files), keeps showing the
// version and date of the editor's program file while that happens, and
// starts the editor again on request.
//
// The build that runs is a private copy of the bytes whose signature was
// checked, so that nothing put in the folder after the check is run. A
// failure shows its reason in the frame, and the editor is started again.
//
// Its load deletes a leftover download and starts Timer1; Timer1's tick
// downloads, state 12 starts Timer3, Timer3 opens the download and starts
// tmr_Kousin, which starts tmr_Ver; tmr_Ver refreshes Label4 and Label6
// until the program ends. Tests call the tick handlers directly.
class frm_FTP : public QWidget
{
    Q_OBJECT

public:
    // The editor's program file and the download, in the application folder.
    static constexpr char16_t EditorProgram[] = u"Kurumi";
    static constexpr char16_t Download[] = u"newfile.EXE";

    explicit frm_FTP(Shell &shell, QWidget *parent = nullptr);
    ~frm_FTP() override;

    QGroupBox *frmVerup;
    QLabel *Image1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *ftpCommand;
    QLabel *Label3;
    QLabel *Label5;
    QLabel *Label4;
    QLabel *Label6;
    QPushButton *cmdSyuuryou;
    Inet *Inet1;
    QTimer *Timer1;
    QTimer *Timer3;
    QTimer *tmr_Kousin;
    QTimer *tmr_Ver;

    void timer1Tick();
    void timer3Tick();
    void kousinTick();
    void verTick();
    void Inet1_StateChanged(int state);
    void cmdSyuuryou_Click();

    // Whether the program has ended (after programEnds()).
    bool hasEnded() const { return m_ended; }

    // The caption of frmVerup for each state of the transfer component.
    static QString stateText(int state);

Q_SIGNALS:
    // The updater ends: the program quits.
    void programEnds();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    enum class Step { Idle, ChangeFolder, Signature, Archive };

    void load();
    // Runs one request to its end; false with the reason when it could not
    // start or failed.
    bool runRequest(Step step, const QString &url, const QString &command, QString *error);
    void openDownload();
    // The update cannot go on: the reason is shown and the editor started.
    void fail(const QString &reason);
    void startEditor();
    void endProgram();

    Shell &m_shell;
    // The key the download's signature must verify under, from the
    // settings read for the download.
    QString m_publicKey;
    Step m_step = Step::Idle;
    bool m_downloading = false;
    bool m_failed = false;
    bool m_editorStarted = false;
    bool m_ended = false;
};
