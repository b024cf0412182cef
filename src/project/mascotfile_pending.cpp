#include "mascotfile.h"
#include "sampleproject.h"

// Placeholders until the mascot file and the sample land.
bool writeMascotFile(const MascotProject &, const QString &, QString *, QStringList *) { return true; }
bool MascotFileReader::readMascotFile(MascotProject &, const QString &, QString *) { return true; }
void MascotFileReader::readLines(MascotProject &, const QStringList &) {}
void loadSampleProject(MascotProject &, QDate) {}
void makeWaitingMenu(MascotProject &, QDate) {}
