#pragma once

#include <QChar>
#include <QString>

// How values of the project are put into the page. A value the author typed
// as plain text must never end the literal or the script it stands in;
// what the author typed on purpose as script (escapes such as "\n", action
// code) goes through untouched, so only these things change: the delimiting
// quote is escaped (unless the author escaped it already), a backslash that
// would escape the closing quote is doubled, a real line break becomes "\n",
// and "</" becomes "<\/" so the text cannot close the script element.
QString scriptText(const QString &value, QChar quote = QLatin1Char('\''));

// A value inside a double-quoted HTML attribute: a double quote becomes "&quot;".
QString attributeText(const QString &value);

// A value shown as HTML text (the title, menu options, labels): "<" becomes
// "&lt;", which the browser shows as the same letter, so the value cannot
// open or close an element. Entities the author typed stay as typed.
QString htmlText(const QString &value);

// A value inside a script comment, block or line: it can neither end the
// comment ("*/" becomes "*\/", a line break becomes a space) nor the script
// element ("</" becomes "<\/").
QString commentText(const QString &value);
