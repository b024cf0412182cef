#include "frmsinariomap.h"

#include "mapcolours.h"
#include "settingchain.h"
#include "settingwindow.h"

#include "editor/editorservices.h"
#include "project/mascotdocument.h"

#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

namespace {

// What an item of the scene stands for.
enum ItemData { Kind = 0, Scenario = 1, Entry = 2 };
enum ItemKind { NodeItem = 1, EdgeItem = 2 };

// An arrow is hit within a few pixels of its line, not inside its curve.
class ArrowItem : public QGraphicsPathItem
{
public:
    using QGraphicsPathItem::QGraphicsPathItem;

    // The head and the question are drawn by the arrow instead of items of
    // their own: a full project has 3,000 arrows, and each item the scene
    // holds and paints costs about a kilobyte more.
    void setHead(const QPolygonF &head)
    {
        prepareGeometryChange();
        m_head = head;
    }

    // The question, drawn within `place` (the room the layout kept free
    // for it), smaller when the font's widths need more.
    void setLabel(const QString &text, const QFont &font, const QColor &colour, const QRectF &place)
    {
        prepareGeometryChange();
        m_label = text;
        m_labelFont = font;
        m_labelColour = colour;
        const QFontMetricsF metrics(font);
        const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
        m_labelScale = size.isEmpty() ? 1.0 : std::min({1.0, place.width() / size.width(), place.height() / size.height()});
        const QSizeF shown = size * m_labelScale;
        m_labelRect = QRectF(place.center() - QPointF(shown.width() / 2, shown.height() / 2), shown);
        m_labelAscent = metrics.ascent();
    }

    QRectF labelRect() const { return m_labelRect; }
    const QString &label() const { return m_label; }
    QColor labelColour() const { return m_labelColour; }

    QRectF boundingRect() const override
    {
        QRectF r = QGraphicsPathItem::boundingRect().united(m_head.boundingRect().adjusted(-1, -1, 1, 1));
        return m_label.isEmpty() ? r : r.united(m_labelRect);
    }

    // Each paint draws a copy of its own: the raster engine keeps a
    // converted copy on the path it draws, some 3 KB for each arrow for as
    // long as the map is open.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        QPainterPath drawn;
        drawn.addPath(path());
        painter->setPen(pen());
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(drawn);
        if (!m_head.isEmpty()) {
            painter->setPen(QPen(pen().color()));
            painter->setBrush(pen().color());
            painter->drawPolygon(m_head);
        }
        if (!m_label.isEmpty()) {
            painter->save();
            painter->translate(m_labelRect.topLeft());
            painter->scale(m_labelScale, m_labelScale);
            painter->setPen(m_labelColour);
            painter->setFont(m_labelFont);
            painter->drawText(QPointF(0, m_labelAscent), m_label);
            painter->restore();
        }
    }

    QPainterPath shape() const override
    {
        QPainterPathStroker stroker;
        stroker.setWidth(6);
        QPainterPath area = stroker.createStroke(path());
        area.addPolygon(m_head);
        if (!m_label.isEmpty())
            area.addRect(m_labelRect);
        return area;
    }

private:
    QPolygonF m_head;
    QString m_label;
    QFont m_labelFont;
    QColor m_labelColour;
    QRectF m_labelRect;
    qreal m_labelScale = 1.0;
    qreal m_labelAscent = 0;
};

// Zooms with the wheel around the pointer and pans by dragging; clicks go
// to the window.
class MapView : public QGraphicsView
{
public:
    std::function<void(QGraphicsItem *)> clicked;
    std::function<void(QGraphicsItem *)> doubleClicked;

    explicit MapView(QGraphicsScene *scene, QWidget *parent)
        : QGraphicsView(scene, parent)
    {
        setDragMode(QGraphicsView::ScrollHandDrag);
        setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
        setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    }

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        const qreal factor = std::pow(1.0015, event->angleDelta().y());
        const qreal scale = transform().m11() * factor;
        if (scale > 0.02 && scale < 8)
            QGraphicsView::scale(factor, factor);
        event->accept();
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        m_pressedAt = event->position().toPoint();
        QGraphicsView::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QGraphicsView::mouseReleaseEvent(event);
        // A drag pans; only a click in place picks.
        if ((event->position().toPoint() - m_pressedAt).manhattanLength() < 4 && clicked)
            clicked(itemAt(event->position().toPoint()));
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (doubleClicked)
            doubleClicked(itemAt(event->position().toPoint()));
    }

private:
    QPoint m_pressedAt;
};

void tag(QGraphicsItem *item, ItemKind kind, int scenario, int entry = -1)
{
    item->setData(Kind, kind);
    item->setData(Scenario, scenario);
    item->setData(Entry, entry);
}

QString legendText(const MapColours &colours)
{
    QStringList parts;
    for (const ScenarioMap::LegendLine &line : ScenarioMap::legend())
        parts << QStringLiteral("<span style=\"color:%1\">■</span> %2").arg(colours.of(line.mark).name(), line.text.toHtmlEscaped());
    return parts.join(QStringLiteral("&nbsp;&nbsp;&nbsp;"));
}

} // namespace

frmSinarioMap::frmSinarioMap(MascotDocument &document, EditorServices &services, SettingChain &chain, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_document(document)
    , m_services(services)
    , m_chain(chain)
    , m_scene(new QGraphicsScene(this))
{
    // Not among the windows CloseSettingWindows closes: it lives no longer
    // than the chain that opened it.
    connect(&chain, &QObject::destroyed, this, [this] { delete this; });
    // The scene is rebuilt whole on every edit and never moves an item: a
    // search tree of a full project's items would cost 4 MB to save a walk
    // over a few thousand rectangles.
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    const QString caption = QStringLiteral("シナリオマップ");
    setWindowTitle(caption);
    setAccessibleName(caption);

    auto *mapView = new MapView(m_scene, this);
    view = mapView;
    view->setObjectName(QStringLiteral("view"));
    setAccessibleCaption(view, caption);
    mapView->clicked = [this](QGraphicsItem *item) {
        if (item && item->data(Kind).toInt() == EdgeItem)
            showEntry(item->data(Scenario).toInt(), item->data(Entry).toInt());
    };
    mapView->doubleClicked = [this](QGraphicsItem *item) {
        if (item && item->data(Kind).toInt() == NodeItem)
            showScenario(item->data(Scenario).toInt());
    };
    cmdFit = new QPushButton(QStringLiteral("全体を表示"), this);
    cmdFit->setObjectName(QStringLiteral("cmdFit"));
    setAccessibleCaption(cmdFit, cmdFit->text());
    connect(cmdFit, &QPushButton::clicked, this, &frmSinarioMap::fitAll);
    cmdRelayout = new QPushButton(QStringLiteral("並べ直す"), this);
    cmdRelayout->setObjectName(QStringLiteral("cmdRelayout"));
    setAccessibleCaption(cmdRelayout, cmdRelayout->text());
    cmdRelayout->setToolTip(QStringLiteral("箱の位置を保たず、マップ全体を並べ直します"));
    connect(cmdRelayout, &QPushButton::clicked, this, [this] { rebuild(true); });
    lblLegend = new QLabel(legendText(MapColours::from(palette())), this);
    lblLegend->setObjectName(QStringLiteral("lblLegend"));
    setAccessibleCaption(lblLegend, QStringLiteral("凡例"));

    auto *top = new QHBoxLayout;
    top->addWidget(lblLegend, 1);
    top->addWidget(cmdRelayout);
    top->addWidget(cmdFit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(view, 1);
    resize(1000, 640);

    m_later.setSingleShot(true);
    m_later.setInterval(300);
    connect(&m_later, &QTimer::timeout, this, [this] { rebuild(); });
    connect(&document, &MascotDocument::edited, this, &frmSinarioMap::follow);
    // Another project: nothing of the old map's places is worth keeping.
    connect(&document, &MascotDocument::loaded, this, [this] {
        m_fitted = false;
        rebuild(true);
    });
    connect(&document, &MascotDocument::reset, this, [this] {
        m_fitted = false;
        rebuild(true);
    });
    rebuild();
    // As tall as the map needs at the window's width, within reason.
    if (m_map.bounds.width() > 0) {
        const qreal tall = 960 * m_map.bounds.height() / m_map.bounds.width();
        resize(1000, std::clamp(int(tall) + 90, 360, 760));
    }
}

namespace {

// What the map shows of a scenario: its questions, where each entry leads
// and which entries hold anything at all (the check's hidden entries).
QString shownOf(const Sinario &scenario)
{
    QString shown;
    for (const SinarioEntry &e : scenario) {
        shown += e.toi;
        shown += QChar(0x1f) + QString::number(e.nextSinarioNo) + (e == SinarioEntry() ? u'0' : u'1');
    }
    return shown;
}

} // namespace

void frmSinarioMap::follow(const ProjectChanges &parts)
{
    for (const ProjectChange &part : parts) {
        const bool entry = part.part == ProjectChange::Part::Entry;
        if (part.part == ProjectChange::Part::Everything
            || (entry && shownOf(m_document.project().scenario(part.scenario)) != m_shown.value(part.scenario))) {
            m_later.start();
            return;
        }
    }
}

void frmSinarioMap::rebuild(bool afresh)
{
    m_later.stop();
    m_shown.clear();
    for (int s = 0; s < Slots::Scenarios; ++s)
        m_shown.append(shownOf(m_document.project().scenario(s)));
    ScenarioMap next = ScenarioMap::fromProject(m_document.project());
    QString error;
    if (!next.layout(&error, afresh ? nullptr : &m_map)) {
        m_services.ShowStatusMessage(error);
        return;
    }
    m_map = std::move(next);
    // The view stays on the part of the map the author looks at.
    const bool keepView = m_fitted && isVisible();
    const QPointF looking = view->mapToScene(view->viewport()->rect().center());
    draw();
    if (keepView && !afresh)
        view->centerOn(looking);
    if (!m_fitted && isVisible()) {
        fitAll();
        m_fitted = true;
    } else if (afresh && isVisible()) {
        fitAll();
    }
}

QList<frmSinarioMap::DrawnLabel> frmSinarioMap::drawnLabels() const
{
    QList<DrawnLabel> labels;
    for (const QGraphicsItem *item : m_scene->items()) {
        if (const auto *arrow = dynamic_cast<const ArrowItem *>(item); arrow && !arrow->label().isEmpty())
            labels.append({arrow->label(), arrow->mapRectToScene(arrow->labelRect()), arrow->labelColour()});
    }
    return labels;
}

void frmSinarioMap::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && lblLegend) {
        lblLegend->setText(legendText(MapColours::from(palette())));
        draw();
    }
}

void frmSinarioMap::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The view has its final size once the layout ran.
    if (!m_fitted) {
        m_fitted = true;
        QTimer::singleShot(0, this, &frmSinarioMap::fitAll);
    }
}

void frmSinarioMap::draw()
{
    m_scene->clear();
    // The window's palette, which the view inherits: it changes first.
    const MapColours colours = MapColours::from(palette());
    m_scene->setBackgroundBrush(colours.background);
    QFont nodeFont = font();
    nodeFont.setPixelSize(12);
    QFont edgeFont = font();
    edgeFont.setPixelSize(9);

    for (const ScenarioMap::Edge &e : std::as_const(m_map.edges)) {
        if (e.path.size() < 4)
            continue;
        const QColor c = e.broken ? colours.broken : colours.arrow;
        QPainterPath path(e.path.first());
        for (int i = 1; i + 2 < e.path.size(); i += 3)
            path.cubicTo(e.path[i], e.path[i + 1], e.path[i + 2]);
        auto *arrow = new ArrowItem(path);
        if (e.hasArrow) {
            // The head runs from the end of the line to its tip.
            const QPointF base = e.path.last();
            const QLineF axis(base, e.arrowTip);
            if (axis.length() > 0) {
                const QPointF across = QPointF(-axis.dy(), axis.dx()) / axis.length() * 3.5;
                arrow->setHead(QPolygonF({e.arrowTip, base + across, base - across}));
            }
        }
        QPen pen(c, 1.1);
        if (e.broken)
            pen.setStyle(Qt::DashLine);
        arrow->setPen(pen);
        arrow->setToolTip(QStringLiteral("%1-%2: %3").arg(e.from).arg(e.entry).arg(e.label));
        tag(arrow, EdgeItem, e.from, e.entry);
        m_scene->addItem(arrow);

        // The label fills the place the layout kept free for it and no
        // more, whatever the font's own widths: labels never cover each
        // other or a box.
        if (!e.labelRect.isNull())
            arrow->setLabel(e.label, edgeFont, e.broken ? colours.broken : colours.label, e.labelRect);
    }

    for (const ScenarioMap::Node &n : std::as_const(m_map.nodes)) {
        QPainterPath box;
        box.addRoundedRect(n.rect(), 7, 7);
        QColor fill = n.unreachable ? colours.unreachableFill : colours.fill;
        QPen pen(n.unreachable ? colours.unreachableLine : colours.line, n.scenario == 0 ? 2 : 1.2);
        if (n.hidden)
            pen = QPen(colours.hidden, 2.5);
        if (n.empty) {
            fill = colours.background;
            pen = QPen(colours.broken, 1.2, Qt::DashLine);
        }
        auto *item = m_scene->addPath(box, pen, QBrush(fill));
        item->setToolTip(n.label);
        tag(item, NodeItem, n.scenario);
        auto *text = new QGraphicsSimpleTextItem(n.label, item);
        text->setFont(nodeFont);
        text->setBrush(n.empty ? colours.broken : colours.text);
        const QRectF r = text->boundingRect();
        text->setPos(n.centre - QPointF(r.width() / 2, r.height() / 2));
        tag(text, NodeItem, n.scenario);
    }
    // Questions beside loops may stand out of the layout's box.
    m_scene->setSceneRect(m_scene->itemsBoundingRect().united(m_map.bounds).adjusted(-12, -12, 12, 12));
}

void frmSinarioMap::fitAll()
{
    view->fitInView(m_scene->sceneRect(), Qt::KeepAspectRatio);
}

void frmSinarioMap::showScenario(int scenario)
{
    showEntry(scenario, 0);
}

void frmSinarioMap::showEntry(int scenario, int entry)
{
    if (!m_chain.openEntry(scenario, entry))
        m_services.ShowStatusMessage(QStringLiteral("シナリオ%1は会話の編集で開けません・・・").arg(scenario));
}
