#pragma once

#include <QString>
#include <QStringView>

struct NotKeptValue;
struct ProjectChange;

// Where the author meets each part of the project: the setting window, the
// label beside the control and the control itself. Messages about the
// project name places this way ("Lumipalプロフィール「一言」"), never by
// the model's names (`mascotHitokoto`), and a jump to a place opens that
// window with that control focused.
namespace FieldPlaces {

struct Field
{
    const char *key;      // the profile or option key (options without "Option-")
    const char *window;   // the setting window's object name
    const char *label;    // as the window shows it beside the control
    const char *control;  // the control's object name
};

// The row of a profile or option key; null for an unknown key.
const Field *field(QStringView key);
// The caption of a setting window by its object name ("frmMascot" →
// "Lumipalプロフィール"); the name itself for an unknown one.
QString windowCaption(QStringView window);

// "Lumipalプロフィール「一言」"; the key itself for an unknown one.
QString fieldName(QStringView key);
// The list slots, as the windows number them.
QString imageName(int image);
QString startupLineName(int line);
QString waitingMenuLineName(int line);
QString greetingName(int greeting);
QString scenarioName(int scenario);
QString entryName(int scenario, int entry);

// A part of the project as the author finds it, with the field of a slot
// by its model name ("actionCode" → "会話の編集 シナリオ0の3行目「Code」").
// An entry numbered -1 is its whole scenario; the whole project has no name.
QString partName(const ProjectChange &part, QStringView field = {});

// Where a part of the project is edited: the window, the list whose row
// selects the slot (none for fields and scenario entries, which the
// conversation editor shows by scenario and entry), and the control that
// holds the field.
struct Target
{
    QString window;
    QString list;
    int row = -1;
    QString control;
    int scenario = -1;
    int entry = -1;
};
// An empty window for the whole project.
Target target(const ProjectChange &part, QStringView field = {});

// A value the mascot file cannot bring back whole, as the author would
// look for it: "Lumipalプロフィール「一言」：…".
QString notKeptText(const NotKeptValue &value);

} // namespace FieldPlaces
