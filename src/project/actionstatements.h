#pragma once

#include <QString>
#include <QStringView>

// The script statements an entry's action is made of, as the conversation
// editor writes them; k is the entry number, which is also the element of
// the page's action tables that the statement fills.
namespace ActionStatements {

// strMode[k] = "mode";
QString mode(int k, QStringView modeName);
// strAction[k] = "value";
QString quotedOperation(int k, QStringView value);
// "strAction[" + k + rest, where rest begins with "] = " and ends with ";"
// or a ";//" comment (numbers and the fixed operands of the templates).
QString rawOperation(int k, QStringView rest);
// "strOption[" + k + rest, the same way (the picture after a continued line).
QString optionCode(int k, QStringView rest);
// AnimeImage [i].src = "file"; (one picture of a change of clothes)
QString imageCode(int i, QStringView file);

// The reply that makes the page say the current time; the generator emits
// it as a call, not as a text.
QString clockReply();

} // namespace ActionStatements
