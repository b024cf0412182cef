#pragma once

#include <QByteArray>
#include <QString>

// Text in the Japanese Windows code page (Windows-31J). Every file the tool
// reads or writes uses it. A character the code page cannot hold is written
// as one "?"; a byte sequence that is not valid CP932 decodes to U+FFFD.
namespace Cp932 {

QByteArray encode(QStringView text);
// The same appended to `out`; false when a character became "?" (what
// canEncode says, found on the way).
bool encode(QStringView text, QByteArray &out);
// The same written at `out`, which has room for two bytes a character;
// returns the end of what was written, and says in `whole` whether every
// character kept its code.
char *encode(QStringView text, char *out, bool *whole = nullptr);
QString decode(QByteArrayView bytes);
// The same into `out`, whose memory is used again: decoding line after line
// into one string allocates nothing once it is large enough.
void decode(QByteArrayView bytes, QString &out);
// The length of encode(text), counted without encoding.
qsizetype encodedSize(QStringView text);

// Whether every character of the text survives encoding.
bool canEncode(QStringView text);
// The characters of the text that encoding would turn into "?", each once.
QString unencodable(QStringView text);

} // namespace Cp932
