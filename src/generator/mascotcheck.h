#pragma once

#include "project/projectchange.h"

#include <QList>
#include <QString>

class MascotProject;

// One thing that would break or vanish when the mascot goes online: an
// error breaks the page, a warning loses or hides something.
struct CheckFinding
{
    enum class Severity { Error, Warning };
    // The findings the scenario map draws; the others are Other.
    enum class Topic { Other, BrokenLink, Unreachable, Hidden };

    Severity severity = Severity::Warning;
    // Where: "scenario 2 entry 5", "scenario 3", "image 1", "greeting 0",
    // "startup line 2", "waiting menu line 4", "profile mascotName",
    // "option varTxtMascotTop", "file a.jpg".
    QString place;
    QString message;
    Topic topic = Topic::Other;
    // The scenario and entry the place names; -1 where it names none.
    int scenario = -1;
    int entry = -1;
    // The same for the author: the part of the project (everything for the
    // mascot as a whole), within a slot the field by its model name
    // ("actionCode"), and what is wrong in the editor's words.
    ProjectChange part = ProjectChange::everything();
    QString field = {};
    QString words = {};

    // What the author reads; topic and numbers follow from the place.
    bool operator==(const CheckFinding &o) const
    {
        return severity == o.severity && place == o.place && message == o.message;
    }
};

// Where the pictures and sounds a page needs are looked for. An empty
// folder is not searched; with both empty the files are not checked.
struct CheckFolders
{
    QString mascotFolder;  // the folder of the mascot file
    QString appFolder;     // the application folder
};

// Every filled slot a save leaves out of the mascot file (after an empty
// slot of its list, or beyond the rows, entries and scenarios the file
// holds), as warnings in the words of checkMascot.
QList<CheckFinding> slotsNotSaved(const MascotProject &project);

// Where a finding is, as the editor names it: "会話の編集 シナリオ0の3行目「Code」".
QString findingPlace(const CheckFinding &finding);
// A finding as the editor lists it: "会話の編集 シナリオ0の3行目「Code」：…".
QString findingText(const CheckFinding &finding);

// Looks the project over as the page and the mascot file will see it.
// Errors come first, then warnings, each in a fixed order of rules.
QList<CheckFinding> checkMascot(const MascotProject &project, const CheckFolders &folders = {});
