#pragma once

#include "project/mascotproject.h"

#include <QString>

#include <span>

// The 31 actions an entry can do after its reply, as the conversation
// editor offers them: each fills the entry's Mode, Operation and Code with a
// template for the author to fill in ("ここに…"), or with a worked example.
namespace ActionTemplates {

enum class Kind {
    None,      // "無し": no action, the three texts emptied
    Clock,     // the reply tells the time; no action of its own
    Statement, // a mode name with an operand and maybe code
};

// How an operand becomes the statement for element k of strAction.
enum class Operand {
    Quoted, // strAction[k] = "value";
    Raw,    // "strAction[" + k + value, value being "] = …;"
};

// What the Code box holds besides nothing.
enum class Code {
    None,
    Option, // "strOption[" + k + value (the picture of a continued line)
    Images, // one picture statement per expression image (a change of clothes)
};

struct Action
{
    const char *caption;
    Kind kind;
    const char *mode;
    Operand operand;
    const char *operation;
    Code code;
    const char *codeValue;
    // The worked example ("記入例"); its Mode is the template's.
    Operand exampleOperand;
    const char *exampleOperation;
    const char *exampleCode;
};

// The rows in the order of the action list.
std::span<const Action> actions();
// The row with this caption; "無し" for an empty caption; null when none.
const Action *find(const QString &caption);

// What the three boxes get.
struct Texts
{
    QString mode;
    QString operation;
    QString code;
};

// The texts of a Statement row for entry k: its template, or its worked
// example. Picture statements cover the images as dressImageCount says.
Texts texts(const Action &action, int k, bool example, const MascotProject &project);

// How many picture statements a change of clothes writes: images 0 to the
// last one before the first empty name among slots 0 to 30, all 31 when none
// is empty, and two (0 and 1) when there is no image at all.
int dressImageCount(const MascotProject &project);

// The question the clock action puts into an entry (its reply is
// ActionStatements::clockReply()).
QString clockQuestion();

} // namespace ActionTemplates
