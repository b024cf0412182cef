#pragma once

#include "generator/mascotcheck.h"
#include "project/fieldplaces.h"

#include <QDockWidget>
#include <QTimer>

#include <functional>

class EditorServices;
class MascotDocument;
class QTreeWidget;
class QTreeWidgetItem;

// "チェック結果": what the check finds in the open project, in the author's
// words, kept up to date shortly after each change. Activating a row (a
// double-click, Enter) opens the window that holds the place, at its
// scenario and entry, with the control focused.
class FindingsPanel : public QDockWidget
{
    Q_OBJECT

public:
    // How long after an edit the check runs again: typing does not wait
    // for it, and a pause shows the result.
    static constexpr int RefreshDelayMs = 400;

    FindingsPanel(MascotDocument &document, EditorServices &services, std::function<CheckFolders()> folders,
                  QWidget *parent = nullptr);

    // Made at the first look, not while the editor starts.
    QTreeWidget *list();
    const QList<CheckFinding> &findings() const { return m_findings; }
    // Runs the check now (the timer does it after edits).
    void refresh();
    // Opens the place of the finding in that row.
    void openRow(int row);

Q_SIGNALS:
    void refreshed();

private:
    MascotDocument &m_document;
    EditorServices &m_services;
    std::function<CheckFolders()> m_folders;
    QTreeWidget *m_list = nullptr;
    QList<CheckFinding> m_findings;
    QTimer m_delay;
};
