#include "sampleproject.h"

// Not written yet.
void loadSampleProject(MascotProject &, QDate) {}
void makeWaitingMenu(MascotProject &, QDate) {}
