#pragma once

#include "common/safefile.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class MascotProject;

// The project as one JSON object, for tools and for reading a project
// without the mascot file's quirks: every scalar field at the top level
// under its own name (options without their "Option-" prefix, numbers as
// numbers), and the lists as arrays under their names. Each list runs up to
// its last slot that holds anything, not to its first empty one, so nothing
// the project holds is hidden.
namespace MascotJson {

QJsonObject toJson(const MascotProject &project);
// Indented UTF-8 text of toJson.
QByteArray toText(const MascotProject &project);
// The same text handed to `part` a part at a time, never held whole.
void writeText(const MascotProject &project, const SafeFile::PartSink &part);

// Fills the project from the object; fields it leaves out keep their
// values. On false `error` says what is wrong (an unknown key, a value of
// the wrong kind, a list longer than the project holds).
[[nodiscard]] bool fromJson(const QJsonObject &object, MascotProject &project, QString *error = nullptr);
// The same from JSON text, which must be one object.
[[nodiscard]] bool fromText(QByteArrayView text, MascotProject &project, QString *error = nullptr);

} // namespace MascotJson
