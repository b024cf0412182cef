/*
 * Hands any pending text to the drain, then empties it, keeping its capacity.
 */
#include "linebuffer.h"

void LineBuffer::drain()
{
    if (m_drain && !m_text.isEmpty())
        m_drain(m_text);
    m_text.resize(0);
}
