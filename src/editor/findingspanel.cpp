/*
 * A dock panel listing the project check's errors and warnings. Document edits, loads, resets and
 * saves restart one single-shot timer, so a burst of changes leads to a single refresh after
 * RefreshDelayMs. The refresh runs checkMascot, rebuilds the rows and emits refreshed. The list
 * widget is built on the first refresh and replaces an empty placeholder. Activating a row opens
 * the setting window for that finding through showTarget, or reports on the status line that no
 * window holds it.
 */
#include "findingspanel.h"

#include "editorservices.h"
#include "generationrun.h"

#include "project/mascotdocument.h"

#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>

namespace {

// The columns follow the order of the header labels, and ColumnCount, placed last, equals the
// number of columns.
enum Column { Severity, Place, Words, ColumnCount };

} // namespace

FindingsPanel::FindingsPanel(MascotDocument &document, EditorServices &services,
                             std::function<CheckFolders()> folders, QWidget *parent)
    : QDockWidget(QStringLiteral("チェック結果"), parent)
    , m_document(document)
    , m_services(services)
    , m_folders(std::move(folders))
{
    setObjectName(QStringLiteral("dockFindings"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    // Until the first look the panel is an empty place of its size.
    setWidget(new QWidget(this));

    m_delay.setSingleShot(true);
    m_delay.setInterval(RefreshDelayMs);
    connect(&m_delay, &QTimer::timeout, this, &FindingsPanel::refresh);
    // Starting a single-shot timer that is already running restarts it, so only the last of
    // several close signals leads to a refresh.
    const auto later = [this] { m_delay.start(); };
    connect(&document, &MascotDocument::edited, this, later);
    connect(&document, &MascotDocument::loaded, this, later);
    connect(&document, &MascotDocument::reset, this, later);
    connect(&document, &MascotDocument::saved, this, later);
    // The first look comes once the editor is up: its start waits for nothing
    // the window does not show at once.
    later();
}

QTreeWidget *FindingsPanel::list()
{
    // The list is built once; later calls return the same widget.
    if (m_list)
        return m_list;
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lstFindings"));
    m_list->setAccessibleName(QStringLiteral("チェック結果"));
    m_list->setColumnCount(ColumnCount);
    m_list->setHeaderLabels({QStringLiteral("種類"), QStringLiteral("場所"), QStringLiteral("内容")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->setSectionResizeMode(Severity, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(Place, QHeaderView::ResizeToContents);
    m_list->header()->setStretchLastSection(true);
    m_list->setToolTip(QStringLiteral("ダブルクリック（Enter）でその場所の設定ウインドウを開きます"));
    connect(m_list, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item) { openRow(m_list->indexOfTopLevelItem(item)); });
    // The placeholder is deleted explicitly once the list has taken its place.
    QWidget *placeholder = widget();
    setWidget(m_list);
    delete placeholder;
    return m_list;
}

void FindingsPanel::refresh()
{
    // A direct call cancels a pending delayed refresh, so the check does not run twice in a row.
    m_delay.stop();
    // Without a folder source, the check gets a default CheckFolders.
    m_findings = checkMascot(m_document.project(), m_folders ? m_folders() : CheckFolders{});
    list();
    // The row the author was on stays chosen when it is still there.
    const QTreeWidgetItem *current = m_list->currentItem();
    // The row is found again by its place and words rather than by its position; when two findings
    // have the same text, the first one is chosen.
    const QString currentText = current ? current->text(Place) + current->text(Words) : QString();
    const QIcon errorIcon = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon warningIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    // Updates stay off while the rows are replaced, so the list repaints only once.
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(m_findings.size());
    QTreeWidgetItem *again = nullptr;
    for (const CheckFinding &f : std::as_const(m_findings)) {
        const bool error = f.severity == CheckFinding::Severity::Error;
        const QString place = findingPlace(f);
        auto *item = new QTreeWidgetItem({error ? QStringLiteral("エラー") : QStringLiteral("警告"), place, f.words});
        item->setIcon(Severity, error ? errorIcon : warningIcon);
        item->setToolTip(Words, f.words);
        if (!again && place + f.words == currentText)
            again = item;
        items.append(item);
    }
    m_list->addTopLevelItems(items);
    if (again)
        m_list->setCurrentItem(again);
    m_list->setUpdatesEnabled(true);
    const QString counts = GenerationRun::countsText(m_findings);
    // An empty counts text means there are no findings, and the title then says so.
    setWindowTitle(QStringLiteral("チェック結果") + (counts.isEmpty() ? QStringLiteral("（問題はありません）") : counts));
    Q_EMIT refreshed();
}

void FindingsPanel::openRow(int row)
{
    // Row numbers index m_findings directly, because refresh builds one row per finding in the
    // same order.
    if (row < 0 || row >= m_findings.size())
        return;
    const CheckFinding &f = m_findings.at(row);
    const FieldPlaces::Target target = FieldPlaces::target(f.part, f.field);
    // When a finding's part and field map to no setting window, its text is shown on the status
    // line instead.
    if (target.window.isEmpty()) {
        m_services.ShowStatusMessage(QStringLiteral("この項目は設定ウインドウにありません：") + findingText(f));
        return;
    }
    m_services.showTarget(target);
}
