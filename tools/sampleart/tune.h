#pragma once

#include <QByteArray>

// A short cheerful tune as a standard MIDI file of format 0: a melody on a
// music box over a bass line, eight bars in C major.
QByteArray sampleTune();
