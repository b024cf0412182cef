/*
 * Implements publish. It builds the page into a temporary folder with generateOnce and refuses to
 * send while required files are missing. It then finds a login, asks a Publisher which files must
 * go and sends them over ftp, ftps or sftp, with a progress bar when stderr is a terminal.
 * settingsMatch and findLogin decide whether the upload window's saved settings apply to the URL.
 * The file list is printed before sending and a summary after, each through writeStandardOutput,
 * so a failed print fails the command.
 */
#include "clifiles.h"
#include "commands.h"
#include "generatepage.h"

#include "common/appfolder.h"
#include "project/ftpsettings.h"
#include "transfer/ftpsettingsstore.h"
#include "transfer/publisher.h"
#include "transfer/remotesite.h"
#include "transfer/sshhostkeys.h"

#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace {

// The upload window's settings name this server: their account and the
// password the window keeps in the keyring apply.
bool settingsMatch(const FtpSettings &settings, const RemoteUrl &url)
{
    // A saved server with a scheme must parse and agree with the URL on scheme and effective port.
    // A bare "host" or "host:port" is compared by host only; the text after the colon is dropped.
    QString server = settings.strFTPserver.trimmed();
    RemoteUrl named;
    if (RemoteUrl::hasScheme(server)) {
        if (!RemoteUrl::parse(server, named) || named.scheme != url.scheme || named.effectivePort() != url.effectivePort())
            return false;
    } else {
        named.host = server.section(u':', 0, 0);
        named.user = settings.strFTPAccount;
    }
    // The account is the user written into the saved server URL, else the saved account field.
    const QString account = named.user.isEmpty() ? settings.strFTPAccount : named.user;
    return !named.host.isEmpty() && named.host.compare(url.host, Qt::CaseInsensitive) == 0
           && (url.user.isEmpty() || url.user == account);
}

// The password: KURUMI_PASSWORD, else the keyring entry of the upload
// window's settings for this server; with neither, libcurl reads ~/.netrc
// (and SFTP tries the SSH key and agent). Never an argument: those are seen
// by every user of the machine.
void findLogin(const RemoteUrl &url, RemoteLogin &login)
{
    // A non-empty KURUMI_PASSWORD wins, and no settings file is read at all.
    login.password = qEnvironmentVariable("KURUMI_PASSWORD");
    if (!login.password.isEmpty())
        return;
    const QString path = AppFolderPath() + QString::fromUtf16(FtpSettings::FileName);
    FtpSettings settings;
    // Missing, unreadable or non-matching settings leave login untouched.
    if (!QFileInfo::exists(path) || !settings.load(path) || !settingsMatch(settings, url))
        return;
    QString keyringReason;
    if (FtpSettingsStore().load(settings, path, &keyringReason)) {
        // Without it the login fails, and the author should know why.
        if (!keyringReason.isEmpty())
            fail(QStringLiteral("warning: the password for %1 could not be read from the keyring: %2")
                     .arg(url.host, keyringReason));
        login.password = settings.strFTPPassword;
        // The saved account becomes the user only when the URL names none and the saved server has
        // no scheme; otherwise login.user is left as it is.
        if (url.user.isEmpty() && !RemoteUrl::hasScheme(settings.strFTPserver))
            login.user = settings.strFTPAccount;
    }
}

// "[#####.....]  50% name" on one line of the terminal.
class ProgressBar
{
public:
    // The bar draws only when stderr is a terminal, so a redirected log gets no carriage returns
    // or escape codes.
    ProgressBar()
        : m_shown(::isatty(STDERR_FILENO) == 1)
    {
    }
    ~ProgressBar() { finish(); }

    void show(const QString &name, qint64 done, qint64 total)
    {
        // A total of zero or less is skipped, which also keeps the division below from dividing by
        // zero.
        if (!m_shown || total <= 0)
            return;
        // For example, done 512 of total 2048 gives 25; qBound caps a done beyond total at 100.
        const int percent = int(qBound(qint64(0), done * 100 / total, qint64(100)));
        // The bar is redrawn only when the percentage or the name changes, so each file costs at
        // most 101 redraws.
        if (percent == m_percent && name == m_name)
            return;
        m_percent = percent;
        m_name = name;
        constexpr int Width = 30;
        // Integer division rounds down: 25% of 30 gives 7 '#' followed by 23 '.'.
        const int filled = percent * Width / 100;
        const QString bar = QString(filled, u'#') + QString(Width - filled, u'.');
        // \r returns to column 0 and ESC[K clears the rest of the line before redrawing. The field
        // width pads the percentage to three characters, as in " 25%".
        QTextStream(stderr) << "\r\033[K[" << bar << "] " << qSetFieldWidth(3) << percent << qSetFieldWidth(0) << "% "
                            << name;
        m_used = true;
    }

    // The line is cleared only if something was drawn. An explicit call leaves m_used false, so
    // the destructor's later call does nothing.
    void finish()
    {
        if (m_used)
            QTextStream(stderr) << "\r\033[K";
        m_used = false;
    }

private:
    bool m_shown;
    bool m_used = false;
    // Starting at -1 makes the first show() with a positive total always draw.
    int m_percent = -1;
    QString m_name;
};

} // namespace

int runPublish(const QStringList &args)
{
    const QCommandLineOption nameOption(QStringLiteral("name"), QStringLiteral("Names the page BASE.htm."),
                                        QStringLiteral("BASE"), QStringLiteral("mascot"));
    const QCommandLineOption dryRunOption(QStringLiteral("dry-run"),
                                          QStringLiteral("Lists what would be sent and sends nothing."));
    const QCommandLineOption acceptOption(
        QStringLiteral("accept-new-host-key"),
        QStringLiteral("Accepts an SFTP server not yet in ~/.ssh/known_hosts and adds its key (a changed key is "
                       "always refused)."));
    const CommandSpec spec{"publish",
                           "Builds the page and sends it with its files to ftp://, ftps:// or sftp://[user@]host[:port]/folder; "
                           "only what changed since the last publish. The password comes from KURUMI_PASSWORD, the "
                           "keyring or ~/.netrc; KURUMI_CA_FILE names certificates to trust instead of the system's.",
                           {QStringLiteral("FILE.mct"), QStringLiteral("URL")}, false, nullptr,
                           {nameOption, dryRunOption, acceptOption}};
    CommandArguments a;
    if (const auto done = parseOrExit(spec, args, a))
        return *done;
    const QString baseName = a.parser.value(nameOption);
    // Names that are empty, contain a slash or backslash, or start with a dot (such as "..", ".x"
    // or "a/b") are refused with exit code 2.
    if (baseName.isEmpty() || baseName.contains(u'/') || baseName.contains(u'\\') || baseName.startsWith(u'.'))
        return fail(QStringLiteral("publish: the name \"%1\" cannot be a page name").arg(baseName), 2);
    RemoteUrl url;
    QString error;
    if (!RemoteUrl::parse(a.files.at(1), url, &error))
        return fail(QStringLiteral("publish: ") + error, 2);

    // The temporary folder and the built page in it are removed when built goes out of scope,
    // after sending or on any early return.
    QTemporaryDir built;
    if (!built.isValid())
        return fail(QStringLiteral("publish: cannot make a temporary folder: ") + built.errorString());
    GenerateResult result;
    // A nonzero code from the build, such as 1 after a failed copy, is returned as it is, before
    // any contact with the server.
    if (const int code = generateOnce(GenerateOptions{a.files.first(), built.path(), baseName, {}, false}, result); code != 0)
        return code;
    // Missing required files stop the command here, so no partial page reaches the server.
    if (result.missing > 0)
        return fail(QStringLiteral("publish: %1 required file(s) missing; nothing sent (see kurumi-cli check)")
                        .arg(result.missing));

    SshHostKeys hostKeys;
    hostKeys.setAcceptNew(a.parser.isSet(acceptOption));
    RemoteLogin login;
    login.hostKeys = &hostKeys;
    login.caFile = qEnvironmentVariable("KURUMI_CA_FILE");
    findLogin(url, login);
    RemoteSite site(url, login);
    Publisher publisher(site, built.path(), baseName + QStringLiteral(".htm"));

    QList<Publisher::File> toSend;
    if (!publisher.plan(toSend, &error))
        return fail(QStringLiteral("publish: ") + url.display() + QStringLiteral(": ") + error);
    // The added host key is reported once plan has returned and hostKeys records that a key was
    // added.
    if (hostKeys.outcome() == SshHostKeys::Outcome::Added)
        fail(QStringLiteral("publish: added the host key %1 of %2 to %3")
                 .arg(hostKeys.fingerprint(), url.host, hostKeys.file()));

    QString listed;
    QTextStream out(&listed);
    const bool dryRun = a.parser.isSet(dryRunOption);
    qint64 bytes = 0;
    // The list is printed before sending, so the author sees it even if the transfer then fails;
    // the sizes are summed for the summary line.
    for (const Publisher::File &file : std::as_const(toSend)) {
        out << (dryRun ? "would send " : "send ") << file.name << "  " << file.size << " bytes\n";
        bytes += file.size;
    }
    out.flush();
    if (!writeStandardOutput(listed.toUtf8(), &error))
        return fail(QStringLiteral("publish: ") + error);
    listed.clear();
    if (toSend.isEmpty()) {
        out << "nothing to send: " << url.display() << " is up to date\n";
    } else if (dryRun) {
        out << toSend.size() << " file(s), " << bytes << " bytes would be sent to " << url.display() << '\n';
    } else {
        ProgressBar bar;
        const bool sent = publisher.send(
            toSend, [&bar](const QString &name, qint64 done, qint64 total) { bar.show(name, done, total); }, &error);
        // The progress line is cleared before any error or summary is printed after it.
        bar.finish();
        if (!sent)
            return fail(QStringLiteral("publish: ") + url.display() + QStringLiteral(": ") + error
                        + QStringLiteral(" (the page on the server is unchanged)"));
        out << "sent " << toSend.size() << " file(s), " << bytes << " bytes to " << url.display() << '\n';
    }
    out.flush();
    if (!writeStandardOutput(listed.toUtf8(), &error))
        return fail(QStringLiteral("publish: ") + error);
    // Success requires the list, the transfer (unless dry-run or nothing to send) and the summary
    // to all succeed.
    return 0;
}
