#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the transfer component reads from and writes to an FTP server, kept
// apart from the network code so that every format can be checked alone.
namespace FtpReplies {

// One entry of a directory listing as the upload window shows it: the name,
// with "/" appended for a directory. A symbolic link is offered as a
// directory too (the shared host's "public_html -> www"); opening one that
// leads to a file fails with the server's reason. Empty for lines that name
// nothing to show (the "total" line, "." and "..", lines of no known layout,
// names that are not showable).
QString entryFromMlsd(QStringView line);
QString entryFromUnixList(QStringView line);

// Whether a name (or path) from the server can be shown and sent back as
// it is: no control character (a lone CR would end the command it is sent
// in) and no bidirectional formatting mark (which shows "gpj.exe" as
// "exe.jpg"). Entries and directories that fail are left out.
bool isShowableName(QStringView name);

// Whether the reply lines of a request hold the greeting of a new control
// connection, and whether that connection was secured by AUTH TLS (234).
bool opensControlConnection(const QList<QByteArray> &replyLines);
bool securedByAuthTls(const QList<QByteArray> &replyLines);

// The directory of a "257" reply (`257 "/a ""b""" is current`), quotes
// undoubled; empty when the reply holds none.
QString directoryFrom257(QStringView reply);

// Whether the FEAT reply lines announce MLSD (as MLST, RFC 3659).
bool offersMlsd(const QStringList &featLines);

// Splits the arguments of a command line: words at blanks, or a word in
// double quotes that may hold blanks (`GET "my page.htm" "my page.htm"`).
// A quote inside a quoted word is written twice. False when a quote is
// left open.
bool splitArguments(QStringView text, QStringList &words);

// Quotes a name for splitArguments when it holds a blank or a quote.
QString quoteArgument(const QString &name);

// A name that may become a file in a local folder: not empty, no path
// separator, not "." or "..", no control character. Names from a server
// are outside input and are checked before anything is written.
bool isPlainFileName(QStringView name);

// Whether a text can travel inside one FTP command line: a CR or LF would
// end the command and start another, a NUL would cut it.
bool fitsCommandLine(QStringView text);

} // namespace FtpReplies
