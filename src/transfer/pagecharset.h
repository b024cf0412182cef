#pragma once

#include <QByteArray>
#include <QString>

// Decodes a fetched web page by the charset it declares: the Content-Type
// header first, then a <meta> tag near the top of the page. UTF-8 and the
// Shift_JIS family are read directly (Shift_JIS as CP932, its Windows
// superset); a page that declares nothing is taken as CP932, the code page
// mascot pages are written in.
namespace PageCharset {

// The charset name a Content-Type value or the head of a page declares,
// lower-cased; empty when none.
QByteArray declared(const QByteArray &contentType, const QByteArray &page);

QString decode(const QByteArray &page, const QByteArray &contentType);

} // namespace PageCharset
