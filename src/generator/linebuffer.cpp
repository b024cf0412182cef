#include "linebuffer.h"

#include "project/cp932.h"

void LineBuffer::add(const QString &text)
{
    set(current, text);
    ++current;
}

void LineBuffer::add(std::initializer_list<QString> lines)
{
    for (const QString &line : lines)
        add(line);
}

void LineBuffer::set(int slot, const QString &text)
{
    if (slot < 0)
        return;
    if (slot >= m_slots.size())
        m_slots.resize(std::max<qsizetype>(slot + 1, m_slots.size() * 2));
    m_slots[slot] = text;
}

QString LineBuffer::at(int slot) const
{
    return slot >= 0 && slot < m_slots.size() ? m_slots[slot] : QString();
}

QString LineBuffer::joined(int last) const
{
    QString text;
    appendTo(text, last);
    return text;
}

void LineBuffer::appendTo(QString &text, int last) const
{
    const int end = std::min<int>(last, int(m_slots.size()) - 1);
    qsizetype size = 0;
    for (int i = 1; i <= end; ++i)
        size += m_slots[i].size() + 2;
    text.reserve(text.size() + size);
    for (int i = 1; i <= end; ++i)
        text.append(m_slots[i]).append(u"\r\n");
}

void LineBuffer::encodeTo(QByteArray &bytes, int last) const
{
    const int end = std::min<int>(last, int(m_slots.size()) - 1);
    // Room for the most the lines can take, so the page grows once a section.
    qsizetype most = 0;
    for (int i = 1; i <= end; ++i)
        most += m_slots[i].size() * 2 + 2;
    if (bytes.capacity() - bytes.size() < most)
        bytes.reserve(std::max(bytes.size() + most, bytes.capacity() * 2));
    for (int i = 1; i <= end; ++i) {
        Cp932::encode(m_slots[i], bytes);
        bytes.append("\r\n", 2);
    }
}
