#pragma once

#include <QObject>
#include <QTimer>

// The program's one progress and result channel: panel 1 of the main
// window's status bar, or any text display before that window exists.
// A message stands until the fifteenth tick of Timer1, counted from when the
// timer was started; a message during a running count does not restart it.
class StatusLine : public QObject
{
    Q_OBJECT

public:
    static QString prefix() { return QStringLiteral("（￣▽￣ "); }
    static QString idleText() { return QStringLiteral("（＾＾"); }

    explicit StatusLine(QObject *parent = nullptr);

    void ShowStatusMessage(const QString &message);
    // A text shown as it is, without the prefix (the transfer states);
    // `startTimer` starts the count back to rest like a message does.
    void showPlainText(const QString &text, bool startTimer);
    QString text() const { return m_text; }
    int tickCount() const { return m_ticks; }

    QTimer Timer1;
    void timer1Tick();

Q_SIGNALS:
    void textChanged(const QString &text);

private:
    void setText(const QString &text);

    QString m_text;
    int m_ticks = 0;
};
