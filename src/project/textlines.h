#pragma once

#include "common/safefile.h"
#include "cp932.h"

#include <QString>
#include <QStringList>

#include <type_traits>

// Line-based text files in the system code page (CP932).
namespace TextLines {

// Who may read a written file (SafeFile's rule).
using SafeFile::Access;
using enum SafeFile::Access;

// Calls `visit` with each line of the text, as a view into it: lines end
// at CR LF or at a lone CR; a lone LF stays inside its line. A final
// terminator does not start another line. A visitor that returns bool ends
// the walk by returning false. `View` is QStringView, or QByteArrayView for
// CP932 bytes, where CR and LF are never part of a two-byte character.
template <typename View, typename Visit>
void forEachLine(View text, Visit &&visit)
{
    const auto line = [&visit](View l) {
        if constexpr (std::is_same_v<std::invoke_result_t<Visit &, View>, bool>) {
            return visit(l);
        } else {
            visit(l);
            return true;
        }
    };
    // Each CR found by the views' own (vectorised) search.
    const auto nextCr = [&text](qsizetype from) {
        if constexpr (std::is_same_v<View, QByteArrayView>)
            return text.indexOf('\r', from);
        else
            return text.indexOf(u'\r', from);
    };
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = nextCr(0); i >= 0; i = start < n ? nextCr(start) : -1) {
        if (!line(text.sliced(start, i - start)))
            return;
        if (i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        line(text.sliced(start));
}

// forEachLine over a file's CP932 bytes, each line decoded on its own into
// one reused string: a large file is never held decoded whole. The view
// given to `visit` lasts until it returns.
template <typename Visit>
void forEachDecodedLine(QByteArrayView bytes, Visit &&visit)
{
    QString decoded;
    forEachLine(bytes, [&](QByteArrayView line) {
        Cp932::decode(line, decoded);
        return visit(QStringView(decoded));
    });
}

// The lines of forEachLine as strings of their own.
QStringList split(QStringView text);

// Reads a whole file as lines. On failure returns false and sets `error`.
[[nodiscard]] bool read(const QString &path, QStringList &lines, QString *error = nullptr);

// Reads a whole file's bytes; a read that stops half-way is a failure.
bool readBytes(const QString &path, QByteArray &bytes, QString *error = nullptr);

// Reads a whole file as one text, its line ends as they stand.
[[nodiscard]] bool readAll(const QString &path, QString &text, QString *error = nullptr);

// Replaces the file with the lines, each followed by CR LF. The file is
// written safely: when anything fails the previous file stays whole, and a
// target that is no regular file (a device, a pipe) is refused.
[[nodiscard]] bool write(const QString &path, const QStringList &lines, QString *error = nullptr, Access access = Shared);

// Replaces the file with the text followed by one CR LF.
[[nodiscard]] bool writeText(const QString &path, const QString &text, QString *error = nullptr);

// Replaces the file with the text exactly as it stands (plain-text saves
// of the editors), safely like write().
[[nodiscard]] bool writeAll(const QString &path, const QString &text, QString *error = nullptr);

// What write puts into the file: the lines, each followed by CR LF, in CP932.
QByteArray linesBytes(const QStringList &lines);
// What writeText puts into the file, for writing one text to several files.
QByteArray textBytes(const QString &text);
// The size of textBytes(text), counted without encoding.
qsizetype textSize(QStringView text);
// Replaces the file with bytes already encoded, written as safely as above.
[[nodiscard]] bool writeBytes(const QString &path, const QByteArray &bytes, QString *error = nullptr, Access access = Shared);

} // namespace TextLines
