#pragma once

#include <QList>
#include <QString>

class MascotProject;

// One thing that would break or vanish when the mascot goes online: an
// error breaks the page, a warning loses or hides something.
struct CheckFinding
{
    enum class Severity { Error, Warning };

    Severity severity = Severity::Warning;
    // Where: "scenario 2 entry 5", "scenario 3", "image 1", "greeting 0",
    // "startup line 2", "waiting menu line 4", "profile mascotName",
    // "option varTxtMascotTop", "file a.jpg".
    QString place;
    QString message;

    bool operator==(const CheckFinding &) const = default;
};

// Where the pictures and sounds a page needs are looked for. An empty
// folder is not searched; with both empty the files are not checked.
struct CheckFolders
{
    QString mascotFolder;  // the folder of the mascot file
    QString appFolder;     // the application folder
};

// Looks the project over as the page and the mascot file will see it.
// Errors come first, then warnings, each in a fixed order of rules.
QList<CheckFinding> checkMascot(const MascotProject &project, const CheckFolders &folders = {});
