#pragma once

#include <QString>
#include <QStringBuilder>

#include <algorithm>
#include <functional>
#include <initializer_list>

// The lines of the page section being written. A section starts with
// begin(), adds its lines in order and is then appended to the page.
// The lines are kept as one text, each followed by CR LF: no string is kept
// per line, and a line made of several pieces (QStringBuilder) is written
// into place without a string of its own.
//
// A sink that takes a section in pieces gives a drain: the text is handed
// to it whenever it reaches a few ten thousand characters, so even the
// largest section never lives whole in memory beside the page.
class LineBuffer
{
public:
    using Drain = std::function<void(QStringView)>;
    void setDrain(Drain drain) { m_drain = std::move(drain); }

    // Starts a section; the memory of the last one is used again.
    void begin()
    {
        m_text.resize(0);
        m_lines = 0;
    }

    // Adds one line: a QString, a QStringView, UTF-8 text or a QStringBuilder.
    template <typename Line>
    void add(const Line &line)
    {
        // Grown here by doubling: appending a QStringBuilder reserves no
        // more than the line needs.
        const qsizetype need = m_text.size() + QConcatenable<Line>::size(line) + 2;
        if (need > m_text.capacity())
            m_text.reserve(std::max(need, 2 * m_text.capacity()));
        m_text += line;
        m_text += QLatin1String("\r\n");
        ++m_lines;
        if (m_drain && m_text.size() >= PieceSize)
            drain();
    }
    // Adds several lines, one after another.
    void add(std::initializer_list<QString> lines)
    {
        for (const QString &line : lines)
            add(line);
    }

    // The number of lines in the section.
    int lines() const { return m_lines; }
    // The section's lines not yet drained, each followed by CR LF.
    const QString &text() const { return m_text; }
    // Hands what is left of the section to the drain.
    void drain();

private:
    static constexpr qsizetype PieceSize = 32 * 1024;

    QString m_text;
    int m_lines = 0;
    Drain m_drain;
};
