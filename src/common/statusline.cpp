/*
 * Sets status text and puts the idle text back on Timer1's fifteenth one-second tick; each change
 * is emitted as textChanged.
 */
#include "statusline.h"

StatusLine::StatusLine(QObject *parent)
    : QObject(parent)
{
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &StatusLine::timer1Tick);
}

void StatusLine::ShowStatusMessage(const QString &message)
{
    setText(prefix() + u'　' + message);
    if (!Timer1.isActive())
        Timer1.start();
}

void StatusLine::showPlainText(const QString &text, bool startTimer)
{
    setText(text);
    if (startTimer && !Timer1.isActive())
        Timer1.start();
}

void StatusLine::timer1Tick()
{
    // A new message does not reset the count, so one shown at tick 14 is cleared a second later.
    if (++m_ticks < 15)
        return;
    setText(idleText());
    Timer1.stop();
    m_ticks = 0;
}

void StatusLine::setText(const QString &text)
{
    m_text = text;
    Q_EMIT textChanged(text);
}
