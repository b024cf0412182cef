/*
 * Holds setting windows under their names as guarded pointers, so a window deleted elsewhere reads
 * as null and is skipped.
 */
#include "settingwindows.h"

const QStringList &SettingWindows::closingOrder()
{
    // Windows under names not in this list are never closed here and stay in the list.
    static const QStringList order = {
        QStringLiteral("frmMascot"), QStringLiteral("frmGazou"), QStringLiteral("frmKidouGamen"),
        QStringLiteral("frmAisatu"), QStringLiteral("frmOhanasi"), QStringLiteral("frmOption"),
        QStringLiteral("frmUPLoad"),
    };
    return order;
}

void SettingWindows::add(const QString &name, QWidget *window)
{
    // Duplicate names are kept; find returns the first live one, while closing handles every one.
    m_windows.append({name, window});
}

QWidget *SettingWindows::find(const QString &name) const
{
    for (const auto &entry : m_windows) {
        if (entry.first == name && entry.second)
            return entry.second;
    }
    return nullptr;
}

void SettingWindows::CloseSettingWindows()
{
    for (const QString &name : closingOrder()) {
        for (auto &entry : m_windows) {
            if (entry.first == name && entry.second) {
                QWidget *window = entry.second;
                // Nulled before close, so a find during close no longer returns it; deletion waits
                // for the event loop.
                entry.second = nullptr;
                window->close();
                window->deleteLater();
            }
        }
    }
    // Drops windows closed above and any deleted before.
    m_windows.removeIf([](const auto &entry) { return entry.second.isNull(); });
}
