#include "mascotfile.h"

// Not written yet.
bool writeMascotFile(const MascotProject &, const QString &, QString *, QStringList *) { return true; }
bool MascotFileReader::readMascotFile(MascotProject &, const QString &, QString *) { return true; }
void MascotFileReader::readLines(MascotProject &, const QStringList &) {}
QStringList valuesNotKept(const MascotProject &) { return {}; }
