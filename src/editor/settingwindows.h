#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

// The setting windows open at a time. Each window joins under its name when
// it is created; CloseSettingWindows closes them in a fixed order and the
// project keeps all data.
class SettingWindows
{
public:
    static const QStringList &closingOrder();

    void add(const QString &name, QWidget *window);
    QWidget *find(const QString &name) const;
    void CloseSettingWindows();

private:
    QList<QPair<QString, QPointer<QWidget>>> m_windows;
};
