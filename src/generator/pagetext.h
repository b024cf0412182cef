#pragma once

#include <QChar>
#include <QString>

// How values of the project are put into the page. A value the author typed
// as plain text must never end the literal or the script it stands in;
// what the author typed on purpose as script (escapes such as "\n", action
// code) goes through untouched, so only these three things change:
// the delimiting quote is escaped, a real line break becomes "\n", and "</"
// becomes "<\/" so the text cannot close the script element.
QString scriptText(const QString &value, QChar quote = QLatin1Char('\''));

// A value inside a double-quoted HTML attribute: a double quote becomes "&quot;".
QString attributeText(const QString &value);
