#pragma once

#include "mascotproject.h"

#include <QList>
#include <QString>

// What one edit of the project touched: a profile or option field, one
// slot of a list, one entry of a scenario, or everything (a file read, the
// sample filled, fallbacks put in). The document announces its edits this
// way, so that undo keeps only what changed and windows and the map follow
// only what concerns them.
struct ProjectChange
{
    enum class Part { Field, Image, StartupLine, WaitingMenuLine, Greeting, Entry, Everything };

    Part part = Part::Everything;
    QString key;        // a Field's profile or option key (options without "Option-")
    int index = -1;     // the slot of a list, or the entry of a scenario
    int scenario = -1;  // an Entry's scenario

    static ProjectChange everything() { return {}; }
    static ProjectChange field(const QString &key) { return {Part::Field, key}; }
    // The field a member of the project is, by its place in the tables of
    // profile and option fields.
    static ProjectChange field(QString MascotProject::*member);
    static ProjectChange field(qint16 MascotProject::*member);
    // The field that `value` is in `project`.
    static ProjectChange fieldAt(const MascotProject &project, const QString *value);
    static ProjectChange image(int i) { return {Part::Image, {}, i}; }
    static ProjectChange startupLine(int i) { return {Part::StartupLine, {}, i}; }
    static ProjectChange waitingMenuLine(int i) { return {Part::WaitingMenuLine, {}, i}; }
    static ProjectChange greeting(int i) { return {Part::Greeting, {}, i}; }
    static ProjectChange entry(int scenario, int entry) { return {Part::Entry, {}, entry, scenario}; }

    // One name per part ("entry 3 5"), for keeping changes apart.
    QString name() const;

    bool operator==(const ProjectChange &) const = default;
};

using ProjectChanges = QList<ProjectChange>;
