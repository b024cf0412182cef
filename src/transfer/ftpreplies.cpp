/*
 * Reads and checks the text that passes between the transfer component and an FTP server. Listing
 * lines in MLSD or Unix "ls -l" layout become the upload window's entries, and a 257 reply yields
 * its quoted directory. Reply-code lines tell whether a control connection opened and whether AUTH
 * TLS secured it, and command arguments are split, quoted and vetted. The functions keep no state;
 * the entry and directory readers pass each name through isShowableName last, so a rejected name
 * comes back empty, which callers take as nothing to show.
 */
#include "ftpreplies.h"

#include <array>

namespace FtpReplies {

namespace {

bool isDotName(QStringView name)
{
    return name == u"." || name == u"..";
}

// Start and end of each blank-separated word of the line, so that the name
// at the end can be taken with the blanks it holds.
struct Word
{
    qsizetype begin;
    qsizetype end;
};

// Collects at most `wanted` words, skipping runs of blanks; only the space separates, so a tab
// stays inside a word. Example: "  a  bc" gives {2,3} and {5,7}. Text past the last wanted word is
// never split.
QList<Word> words(QStringView line, int wanted)
{
    QList<Word> result;
    qsizetype i = 0;
    while (i < line.size() && result.size() < wanted) {
        while (i < line.size() && line[i] == u' ')
            ++i;
        const qsizetype begin = i;
        while (i < line.size() && line[i] != u' ')
            ++i;
        if (i > begin)
            result.append({begin, i});
    }
    return result;
}

bool isMonth(QStringView word)
{
    static constexpr std::array<const char16_t *, 12> months {
        u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
        u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    for (const char16_t *month : months) {
        if (word.compare(QStringView(month), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool isDay(QStringView word)
{
    bool ok = false;
    const int day = word.toInt(&ok);
    return ok && day >= 1 && day <= 31;
}

// "12:34" or a year.
bool isTimeOrYear(QStringView word)
{
    // A five-character word with a colon in the middle must be digits around it; anything else
    // passes only as a four-character integer.
    if (word.size() == 5 && word[2] == u':')
        return word[0].isDigit() && word[1].isDigit() && word[3].isDigit() && word[4].isDigit();
    bool ok = false;
    (void)word.toInt(&ok);
    return ok && word.size() == 4;
}

} // namespace

QString entryFromMlsd(QStringView line)
{
    // Facts come before the first blank and the name after it: "type=dir;size=0; www" gives
    // "www/". The name may hold further blanks.
    const qsizetype blank = line.indexOf(u' ');
    if (blank < 0)
        return {};
    const QStringView name = line.mid(blank + 1);
    if (name.isEmpty() || isDotName(name))
        return {};
    QStringView type;
    // When several type facts appear, the last one wins; with none, the type stays empty and the
    // name is offered as a file.
    for (QStringView fact : line.left(blank).split(u';', Qt::SkipEmptyParts)) {
        if (fact.startsWith(u"type=", Qt::CaseInsensitive))
            type = fact.mid(5);
    }
    if (type.compare(u"cdir", Qt::CaseInsensitive) == 0 || type.compare(u"pdir", Qt::CaseInsensitive) == 0)
        return {};
    if (!isShowableName(name))
        return {};
    if (type.compare(u"dir", Qt::CaseInsensitive) == 0 || type.startsWith(u"OS.unix=slink", Qt::CaseInsensitive)
        || type.startsWith(u"OS.unix=symlink", Qt::CaseInsensitive))
        return name.toString() + u'/';
    return name.toString();
}

QString entryFromUnixList(QStringView line)
{
    // Permissions, links, owner, [group], size, month, day, time or year,
    // then the name: the group is missing on some servers, so the date is
    // found by its shape rather than by its place.
    const QList<Word> w = words(line, 9);
    // Nine words are asked for and eight are needed, the count of a line without the group.
    if (w.size() < 8 || line.isEmpty())
        return {};
    const QChar kind = line[w[0].begin];
    // The month is sought from the fourth word on, and the day and time or year must follow it, so
    // a size or owner that merely looks like a month is passed over.
    for (qsizetype m = 3; m + 2 < w.size(); ++m) {
        const auto word = [&](qsizetype i) { return line.mid(w[i].begin, w[i].end - w[i].begin); };
        if (!isMonth(word(m)) || !isDay(word(m + 1)) || !isTimeOrYear(word(m + 2)))
            continue;
        // Only the single blank after the time is skipped, so blanks that lead or fill the name
        // are kept: "drwxr-xr-x 2 u g 4096 Jan 5 12:34 my dir" matches at m = 5 and gives "my
        // dir/".
        const qsizetype nameStart = w[m + 2].end + 1;
        if (nameStart >= line.size())
            return {};
        QStringView name = line.mid(nameStart);
        // A link's target is cut off at " -> ", so "public_html -> www" shows as "public_html/".
        if (kind == u'l') {
            const qsizetype arrow = name.indexOf(u" -> ");
            if (arrow >= 0)
                name = name.left(arrow);
        }
        if (name.isEmpty() || isDotName(name) || !isShowableName(name))
            return {};
        return kind == u'd' || kind == u'l' ? name.toString() + u'/' : name.toString();
    }
    return {};
}

QString directoryFrom257(QStringView reply)
{
    const qsizetype open = reply.indexOf(u'"');
    // A reply that does not begin with 257 or holds no quote yields empty, as does one whose quote
    // is never closed.
    if (!reply.startsWith(u"257") || open < 0)
        return {};
    QString directory;
    for (qsizetype i = open + 1; i < reply.size(); ++i) {
        if (reply[i] != u'"') {
            directory.append(reply[i]);
            continue;
        }
        // A doubled quote stands for one quote and does not end the path.
        if (i + 1 < reply.size() && reply[i + 1] == u'"') {
            directory.append(u'"');
            ++i;
            continue;
        }
        return isShowableName(directory) ? directory : QString();
    }
    return {};
}

bool isShowableName(QStringView name)
{
    for (QChar c : name) {
        const char16_t u = c.unicode();
        // Rejects C0 controls, DEL and C1 controls, the Arabic letter mark, the left-to-right and
        // right-to-left marks, the embeddings and overrides, and the isolates.
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x061c || u == 0x200e || u == 0x200f
            || (u >= 0x202a && u <= 0x202e) || (u >= 0x2066 && u <= 0x2069))
            return false;
    }
    return true;
}

bool opensControlConnection(const QList<QByteArray> &replyLines)
{
    for (const QByteArray &line : replyLines) {
        if (line.startsWith("220"))
            return true;
    }
    return false;
}

bool securedByAuthTls(const QList<QByteArray> &replyLines)
{
    for (const QByteArray &line : replyLines) {
        if (line.startsWith("234"))
            return true;
    }
    return false;
}

bool offersMlsd(const QStringList &featLines)
{
    for (const QString &line : featLines) {
        // FEAT lists each feature on a line indented by a blank, hence the trim; the match ignores
        // case.
        const QString feature = line.trimmed();
        if (feature.startsWith(u"MLST", Qt::CaseInsensitive) || feature.startsWith(u"MLSD", Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool splitArguments(QStringView text, QStringList &result)
{
    // On false, `result` holds the words read before the open quote.
    result.clear();
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == u' ') {
            ++i;
            continue;
        }
        QString word;
        // An unquoted word ends only at a blank, so a quote inside it is kept as it is.
        if (text[i] != u'"') {
            while (i < text.size() && text[i] != u' ')
                word.append(text[i++]);
            result.append(word);
            continue;
        }
        ++i;
        bool closed = false;
        while (i < text.size()) {
            if (text[i] == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    word.append(u'"');
                    i += 2;
                    continue;
                }
                ++i;
                closed = true;
                break;
            }
            word.append(text[i++]);
        }
        if (!closed)
            return false;
        result.append(word);
    }
    return true;
}

QString quoteArgument(const QString &name)
{
    // An empty name is quoted too, giving `""`, which splitArguments reads back as one empty word;
    // `a"b` becomes `"a""b"`.
    if (!name.isEmpty() && !name.contains(u' ') && !name.contains(u'"'))
        return name;
    QString quoted = name;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

bool fitsCommandLine(QStringView text)
{
    return !text.contains(u'\r') && !text.contains(u'\n') && !text.contains(QChar(0));
}

bool isPlainFileName(QStringView name)
{
    if (name.isEmpty() || isDotName(name))
        return false;
    for (QChar c : name) {
        // A backslash is refused as well as a slash, so a Windows path cannot pass as one name.
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

} // namespace FtpReplies
