#pragma once

#include <QString>
#include <QStringList>

// The generator's numbered line store. A section writes its lines from slot 1
// on and then appends slots 1 to its last line to the page; slot 0 is never
// appended. The store grows as needed, so no section is ever cut short.
class LineBuffer
{
public:
    // The running position at which a section puts its next line.
    int current = 1;

    // Puts the text into slot `current` and advances.
    void add(const QString &text);
    // Puts several lines, one after another.
    void add(std::initializer_list<QString> lines);
    // Writes the slot at a computed number without moving `current`.
    void set(int slot, const QString &text);
    QString at(int slot) const;

    // Starts a section: the next line goes to slot 1.
    void begin() { current = 1; }
    // The last line written by add(): the argument for appendSection.
    int last() const { return current - 1; }

    // Slots 1 to `last`, each followed by CR LF.
    QString joined(int last) const;
    // The same appended to `text`, without a joined copy in between.
    void appendTo(QString &text, int last) const;
    // The same in CP932, appended to `bytes`.
    void encodeTo(QByteArray &bytes, int last) const;

private:
    QStringList m_slots = QStringList(2001);
};
