#include "tune.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int Beat = 480;   // ticks per quarter note

struct Note
{
    int pitch;   // MIDI note number, 0 for a rest
    int eighths; // length in eighth notes
};

// Eight bars of four beats each, in eighth notes.
const Note melody[] = {
    {76, 2}, {79, 2}, {81, 1}, {79, 1}, {76, 2},   // C
    {72, 2}, {76, 2}, {74, 4},                     // Am
    {77, 2}, {81, 2}, {84, 1}, {81, 1}, {77, 2},   // F
    {79, 3}, {77, 1}, {76, 2}, {74, 2},            // G
    {76, 2}, {79, 2}, {84, 2}, {83, 1}, {81, 1},   // C
    {81, 2}, {76, 2}, {72, 4},                     // Am
    {77, 2}, {81, 2}, {79, 2}, {74, 2},            // F G
    {72, 6}, {0, 2},                               // C
};

const Note bass[] = {
    {48, 4}, {55, 4}, {45, 4}, {52, 4}, {41, 4}, {48, 4}, {43, 4}, {50, 4},
    {48, 4}, {55, 4}, {45, 4}, {52, 4}, {41, 4}, {43, 4}, {48, 6}, {0, 2},
};

struct Event
{
    int tick;
    int order;   // note-offs before note-ons at the same tick
    std::vector<quint8> bytes;
};

// Adds the notes of one voice; returns where the voice ends.
template <std::size_t N>
int addVoice(std::vector<Event> &events, const Note (&notes)[N], int channel, int velocity)
{
    int tick = 0;
    for (const Note &n : notes) {
        const int length = n.eighths * Beat / 2;
        if (n.pitch) {
            events.push_back({tick, 1, {quint8(0x90 | channel), quint8(n.pitch), quint8(velocity)}});
            events.push_back({tick + length - 20, 0, {quint8(0x80 | channel), quint8(n.pitch), 0}});
        }
        tick += length;
    }
    return tick;
}

void variableLength(QByteArray &out, quint32 value)
{
    quint8 bytes[4];
    int count = 0;
    do {
        bytes[count++] = value & 0x7F;
        value >>= 7;
    } while (value);
    while (count--)
        out.append(char(bytes[count] | (count ? 0x80 : 0)));
}

void bigEndian(QByteArray &out, quint32 value, int size)
{
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
}

} // namespace

QByteArray sampleTune()
{
    std::vector<Event> events = {
        {0, -1, {0xFF, 0x03, 6, 'o', 'r', 'a', 'n', 'g', 'e'}},   // track name
        {0, -1, {0xFF, 0x51, 3, 0x07, 0xA1, 0x20}},               // 120 beats a minute
        {0, -1, {0xFF, 0x58, 4, 4, 2, 24, 8}},                    // 4/4
        {0, -1, {0xC0, 10}},                                      // music box
        {0, -1, {0xC1, 33}},                                      // finger bass
    };
    const int end = std::max(addVoice(events, melody, 0, 100), addVoice(events, bass, 1, 80));
    std::stable_sort(events.begin(), events.end(), [](const Event &a, const Event &b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });

    QByteArray track;
    int last = 0;
    for (const Event &e : events) {
        variableLength(track, quint32(e.tick - last));
        last = e.tick;
        for (quint8 b : e.bytes)
            track.append(char(b));
    }
    // The track ends on the bar line, so a repeat keeps the beat.
    variableLength(track, quint32(end - last));
    track.append("\xFF\x2F\x00", 3);

    QByteArray file("MThd");
    bigEndian(file, 6, 4);
    bigEndian(file, 0, 2);   // format 0
    bigEndian(file, 1, 2);   // one track
    bigEndian(file, Beat, 2);
    file.append("MTrk");
    bigEndian(file, quint32(track.size()), 4);
    return file + track;
}
