#include "scenariomap.h"

#include "graphvizloader.h"

#include "generator/mascotcheck.h"
#include "project/listends.h"
#include "project/mascotproject.h"

#include <graphviz/gvc.h>

#include <QLineF>
#include <QPoint>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

const char *const ScenarioMap::NormalFill = "#e8f0fe";
const char *const ScenarioMap::NormalLine = "#3c64a0";
const char *const ScenarioMap::UnreachableFill = "#ffe0b2";
const char *const ScenarioMap::UnreachableLine = "#e07800";
const char *const ScenarioMap::BrokenColour = "#d32f2f";
const char *const ScenarioMap::HiddenColour = "#8e24aa";

namespace {

constexpr int NodeChars = 12;   // letters of the first question a node shows
constexpr int EdgeChars = 10;   // letters of a question an arrow shows
constexpr qreal FontSize = 11;  // points
constexpr qreal EdgeFontSize = 9;
constexpr qreal NodeHeight = 30;

bool wide(QChar c)
{
    return c.unicode() >= 0x2e80;
}

// What a text needs in points at the node font: Japanese letters a full
// em, others about half. Fixed so that the layout does not depend on the
// fonts of the machine.
qreal textWidth(const QString &text)
{
    qreal w = 0;
    for (QChar c : text)
        w += wide(c) ? FontSize : FontSize * 0.55;
    return w;
}

QString shortened(const QString &text, int letters)
{
    QString one = text.simplified();
    if (one.size() > letters)
        one = one.left(letters) + u'…';
    return one;
}

QString quoted(const QString &text)
{
    QString q = text;
    q.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\""));
    return u'"' + q + u'"';
}

QString inches(qreal points)
{
    return QString::number(points / 72.0, 'f', 3);
}

QString nodeName(int scenario)
{
    return QStringLiteral("s%1").arg(scenario);
}

QString edgeId(int from, int entry)
{
    return QStringLiteral("e%1_%2").arg(from).arg(entry);
}

// One Graphviz context for the process: it loads its plugins once.
GVC_t *context()
{
    static GVC_t *gvc = [] {
        agseterr(AGMAX);  // warnings would go to stderr; the map reports its own
        return gvContext();
    }();
    return gvc;
}

struct GraphDeleter
{
    void operator()(Agraph_t *g) const
    {
        gvFreeLayout(context(), g);
        agclose(g);
    }
};
using Graph = std::unique_ptr<Agraph_t, GraphDeleter>;

bool laidOut(const QString &dot, Graph &graph, QString *error, const char *engine = "dot")
{
    if (const char *failure = graphvizFailure()) {
        if (error)
            *error = QString::fromUtf8(failure);
        return false;
    }
    const QByteArray text = dot.toUtf8();
    Agraph_t *g = agmemread(text.constData());
    if (!g) {
        if (error)
            *error = QStringLiteral("Graphviz could not read the map");
        return false;
    }
    if (gvLayout(context(), g, engine) != 0) {
        agclose(g);
        if (error)
            *error = QStringLiteral("Graphviz could not lay the map out");
        return false;
    }
    graph.reset(g);
    return true;
}

QPointF bezierPoint(const QList<QPointF> &p, int first, qreal t)
{
    const qreal u = 1 - t;
    return p[first] * (u * u * u) + p[first + 1] * (3 * u * u * t) + p[first + 2] * (3 * u * t * t)
        + p[first + 3] * (t * t * t);
}

// The point at `t` (0 to 1) along a path of cubic segments.
QPointF pointAlong(const QList<QPointF> &path, qreal t)
{
    const int segments = int(path.size() - 1) / 3;
    const qreal at = std::clamp(t, 0.0, 1.0) * segments;
    const int segment = std::min(int(at), segments - 1);
    return bezierPoint(path, 3 * segment, at - segment);
}

// The rectangles already taken on the map, found by a grid of cells so
// that placing thousands of labels does not compare each with all others.
class Occupied
{
public:
    bool isFree(const QRectF &r) const
    {
        const Span span = spanOf(r);
        for (qint64 x = span.x0; x <= span.x1; ++x) {
            for (qint64 y = span.y0; y <= span.y1; ++y) {
                const auto it = m_cells.constFind(key(x, y));
                if (it == m_cells.cend())
                    continue;
                for (qsizetype i : *it) {
                    if (m_rects[i].intersects(r))
                        return false;
                }
            }
        }
        return true;
    }
    void add(const QRectF &r)
    {
        m_rects.append(r);
        const Span span = spanOf(r);
        for (qint64 x = span.x0; x <= span.x1; ++x) {
            for (qint64 y = span.y0; y <= span.y1; ++y)
                m_cells[key(x, y)].append(m_rects.size() - 1);
        }
    }

private:
    static constexpr qreal Cell = 64;
    struct Span
    {
        qint64 x0, x1, y0, y1;
    };
    static Span spanOf(const QRectF &r)
    {
        return {qint64(std::floor(r.left() / Cell)), qint64(std::floor(r.right() / Cell)), qint64(std::floor(r.top() / Cell)),
                qint64(std::floor(r.bottom() / Cell))};
    }
    static qint64 key(qint64 x, qint64 y) { return (x << 32) ^ (y & 0xffffffff); }

    QList<QRectF> m_rects;
    QHash<qint64, QList<qsizetype>> m_cells;
};

// The box around points (QRectF::united skips rectangles without area).
QRectF boundsOf(const QList<QPointF> &points)
{
    qreal left = points.first().x(), right = left, top = points.first().y(), bottom = top;
    for (const QPointF &p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return {QPointF(left, top), QPointF(right, bottom)};
}

QRectF centredAt(QPointF centre, QSizeF size)
{
    return {centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height()};
}

// Steps (i, j) around a place, ring by ring (a ring holds the steps whose
// larger coordinate is its number), nearest first, below before above.
const std::vector<QPoint> &ringSteps(int rings)
{
    thread_local std::vector<QPoint> steps;
    thread_local int made = -1;
    if (made < rings) {
        const int to = std::max(rings, 2 * made + 1);
        for (int ring = made + 1; ring <= to; ++ring) {
            const auto first = steps.size();
            for (int i = -ring; i <= ring; ++i) {
                for (int j = -ring; j <= ring; ++j) {
                    if (std::max(std::abs(i), std::abs(j)) == ring)
                        steps.emplace_back(i, j);
                }
            }
            std::stable_sort(steps.begin() + qsizetype(first), steps.end(), [](QPoint a, QPoint b) {
                const int da = a.x() * a.x() + a.y() * a.y(), db = b.x() * b.x() + b.y() * b.y();
                return da != db ? da < db : a.y() > b.y();
            });
        }
        made = to;
    }
    return steps;
}

// The nearest place to `start` on rings of steps around it whose box is
// free: ends, since the map is finite and the rings are not.
QPointF nearestFree(const Occupied &taken, QPointF start, QSizeF size, QSizeF step, qreal margin)
{
    for (int done = -1, rings = 16;; done = rings, rings *= 2) {
        for (QPoint d : ringSteps(rings)) {
            const int ring = std::max(std::abs(d.x()), std::abs(d.y()));
            if (ring <= done)
                continue;
            if (ring > rings)
                break;
            const QPointF at = start + QPointF(d.x() * step.width(), d.y() * step.height());
            if (taken.isFree(centredAt(at, size).adjusted(-margin, -margin, margin, margin)))
                return at;
        }
    }
}

// Whether a path runs through a box.
bool crosses(const QList<QPointF> &path, const QRectF &box)
{
    for (int first = 0; first + 3 < path.size(); first += 3) {
        for (int k = 1; k < 16; ++k) {
            if (box.contains(bezierPoint(path, first, k / 16.0)))
                return true;
        }
    }
    return false;
}

qint64 edgeKey(int from, int entry)
{
    return (qint64(from) << 32) | quint32(entry);
}

} // namespace

void ScenarioMap::straighten(Edge &e) const
{
    const int from = nodeIndex(e.from);
    const int to = nodeIndex(e.to);
    if (from < 0 || to < 0)
        return;
    // From border to border of the two boxes, along the line of their centres.
    auto border = [](const Node &n, QPointF towards) {
        const QPointF d = towards - n.centre;
        const qreal sx = d.x() == 0 ? 1e9 : (n.width / 2) / std::abs(d.x());
        const qreal sy = d.y() == 0 ? 1e9 : (n.height / 2) / std::abs(d.y());
        return n.centre + d * std::min({sx, sy, 1.0});
    };
    const QPointF a = border(nodes[from], nodes[to].centre);
    const QPointF tip = border(nodes[to], nodes[from].centre);
    QLineF line(a, tip);
    if (line.length() < 10)
        return;
    line.setLength(line.length() - 7);
    const QPointF b = line.p2();
    e.path = {a, a + (b - a) / 3, a + (b - a) * 2 / 3, b};
    e.hasArrow = true;
    e.arrowTip = tip;
}

ScenarioMap ScenarioMap::fromProject(const MascotProject &project)
{
    ScenarioMap map;
    // A node for every scenario whose menu has a first question, also past
    // the end of the page's list (the check calls those hidden).
    for (int s = 0; s < Slots::Scenarios; ++s) {
        const int count = ListEnds::entries(project.scenario(s), ListEnds::PageEntries);
        if (count == 0)
            continue;
        Node node;
        node.scenario = s;
        node.label = QStringLiteral("%1: ").arg(s) + shortened(project.entry(s, 0).toi, NodeChars);
        map.nodes.append(node);
        // Entries that keep their scenario share one loop: two dozen loops
        // on one box hide the box.
        Edge loop;
        loop.entries = 0;
        for (int k = 0; k < count; ++k) {
            const SinarioEntry &e = project.entry(s, k);
            Edge edge;
            edge.from = s;
            edge.entry = k;
            edge.to = e.nextSinarioNo;
            edge.label = shortened(e.toi, EdgeChars);
            if (edge.to != s) {
                map.edges.append(edge);
            } else {
                if (loop.entries == 0)
                    loop = edge, loop.entries = 0;
                ++loop.entries;
            }
        }
        if (loop.entries > 1)
            loop.label = QStringLiteral("↺ %1問").arg(loop.entries);
        if (loop.entries > 0)
            map.edges.append(loop);
    }
    // The findings, from the same check as "kurumi-cli check".
    QSet<int> emptyTargets;
    for (const CheckFinding &f : checkMascot(project)) {
        switch (f.topic) {
        case CheckFinding::Topic::Unreachable:
            if (const int i = map.nodeIndex(f.scenario); i >= 0)
                map.nodes[i].unreachable = true;
            break;
        case CheckFinding::Topic::Hidden:
            if (const int i = map.nodeIndex(f.scenario); i >= 0)
                map.nodes[i].hidden = true;
            break;
        case CheckFinding::Topic::BrokenLink:
            for (Edge &e : map.edges) {
                if (e.from == f.scenario && e.entry == f.entry) {
                    e.broken = true;
                    if (map.nodeIndex(e.to) < 0)
                        emptyTargets.insert(e.to);
                }
            }
            break;
        case CheckFinding::Topic::Other:
            break;
        }
    }
    // A broken arrow ends at a box for the scenario it names.
    QList<int> targets(emptyTargets.begin(), emptyTargets.end());
    std::sort(targets.begin(), targets.end());
    for (int s : targets) {
        Node node;
        node.scenario = s;
        node.label = QStringLiteral("%1: （項目なし）").arg(s);
        node.empty = true;
        map.nodes.append(node);
    }
    // Broken arrows to a scenario whose node exists (it lies after a gap)
    // still end at that node.
    for (Node &node : map.nodes) {
        node.width = textWidth(node.label) + 18;
        node.height = NodeHeight;
    }
    return map;
}

int ScenarioMap::nodeIndex(int scenario) const
{
    for (int i = 0; i < nodes.size(); ++i) {
        if (nodes[i].scenario == scenario)
            return i;
    }
    return -1;
}

QList<ScenarioMap::LegendLine> ScenarioMap::legend()
{
    return {
        {Mark::Unreachable, UnreachableLine, QStringLiteral("0から届かないシナリオ")},
        {Mark::Broken, BrokenColour, QStringLiteral("項目のないシナリオへのリンク")},
        {Mark::Hidden, HiddenColour, QStringLiteral("隙間の後ろに隠れた項目")},
    };
}

QString ScenarioMap::dot(bool labels) const
{
    const QString graph = graphText(labels, nullptr, false);
    if (edges.size() <= DenseEdges)
        return graph;
    // Whoever lays the file out with Graphviz should know why it takes so
    // long and looks unlike the map the window and the pictures show.
    return QStringLiteral("// %1 arrows, more than %2: Kurumi lays such a map out by one arrow into each\n"
                          "// scenario (and the loops) and draws the other arrows straight between the\n"
                          "// boxes. This file holds every arrow; Graphviz's own dot may take many\n"
                          "// minutes over them. kurumi-cli map FILE.mct -o map.svg writes the map as\n"
                          "// Kurumi lays it out.\n")
               .arg(edges.size())
               .arg(DenseEdges)
        + graph;
}

QString ScenarioMap::graphText(bool labels, const std::vector<bool> *keep, bool pinned, const char *splines) const
{
    QString legendHtml;
    for (const LegendLine &line : legend())
        legendHtml += QStringLiteral("<font color=\"%1\">■ %2</font>  ").arg(QLatin1String(line.colour), line.text);
    QStringList out;
    out << QStringLiteral("digraph scenarios {")
        << QStringLiteral("  graph [rankdir=TB, nodesep=0.5, ranksep=1.1, fontname=\"Noto Sans CJK JP\", "
                          "fontsize=10, labelloc=t, label=<%1>];").arg(legendHtml.trimmed())
        << QStringLiteral("  node [shape=box, style=\"rounded,filled\", fixedsize=true, height=%1, "
                          "fontname=\"Noto Sans CJK JP\", fontsize=%2, fillcolor=\"%3\", color=\"%4\"];")
               .arg(inches(NodeHeight)).arg(FontSize).arg(QLatin1String(NormalFill), QLatin1String(NormalLine))
        << QStringLiteral("  edge [fontname=\"Noto Sans CJK JP\", fontsize=8, color=\"#5a6478\", arrowsize=0.7];");
    if (pinned)
        out << QStringLiteral("  graph [splines=%1];").arg(QLatin1String(splines));
    for (const Node &n : nodes) {
        QStringList attrs = {QStringLiteral("label=") + quoted(n.label), QStringLiteral("width=") + inches(n.width)};
        if (pinned)
            attrs << QStringLiteral("pos=\"%1,%2!\"").arg(n.centre.x(), 0, 'f', 2).arg(-n.centre.y(), 0, 'f', 2);
        if (n.empty)
            attrs << QStringLiteral("style=\"rounded,dashed\"") << QStringLiteral("color=\"%1\"").arg(QLatin1String(BrokenColour))
                  << QStringLiteral("fontcolor=\"%1\"").arg(QLatin1String(BrokenColour));
        if (n.unreachable)
            attrs << QStringLiteral("fillcolor=\"%1\"").arg(QLatin1String(UnreachableFill))
                  << QStringLiteral("color=\"%1\"").arg(QLatin1String(UnreachableLine));
        if (n.hidden)
            attrs << QStringLiteral("color=\"%1\"").arg(QLatin1String(HiddenColour)) << QStringLiteral("penwidth=2.5");
        if (n.scenario == 0)
            attrs << QStringLiteral("penwidth=2");
        out << QStringLiteral("  %1 [%2];").arg(nodeName(n.scenario), attrs.join(QLatin1String(", ")));
    }
    for (qsizetype i = 0; i < edges.size(); ++i) {
        const Edge &e = edges[i];
        if (keep && !(*keep)[size_t(i)])
            continue;
        QStringList attrs = {QStringLiteral("id=") + quoted(edgeId(e.from, e.entry)),
                             QStringLiteral("tooltip=") + quoted(QStringLiteral("%1-%2: ").arg(e.from).arg(e.entry) + e.label)};
        if (labels)
            attrs << QStringLiteral("xlabel=") + quoted(e.label);
        if (e.broken)
            attrs << QStringLiteral("color=\"%1\"").arg(QLatin1String(BrokenColour)) << QStringLiteral("style=dashed")
                  << QStringLiteral("fontcolor=\"%1\"").arg(QLatin1String(BrokenColour));
        out << QStringLiteral("  %1 -> %2 [%3];").arg(nodeName(e.from), nodeName(e.to), attrs.join(QLatin1String(", ")));
    }
    out << QStringLiteral("}") << QString();
    return out.join(u'\n');
}

QSizeF ScenarioMap::labelSize(const QString &label)
{
    return {textWidth(label) * EdgeFontSize / FontSize + 2, EdgeFontSize * 1.5};
}

bool ScenarioMap::layout(QString *error, const ScenarioMap *previous)
{
    // When most boxes are new (another project, a scenario list replaced)
    // there is little to hold still, and "dot" places them better.
    if (previous) {
        const auto known = std::count_if(nodes.cbegin(), nodes.cend(), [previous](const Node &n) { return previous->nodeIndex(n.scenario) >= 0; });
        if (known > 0 && 2 * known >= nodes.size())
            return relayout(*previous, error);
    }
    // "dot" takes minutes over thousands of arrows that cross many ranks.
    // A large map is laid out by one arrow into each scenario (and the
    // loops); the other arrows are drawn straight between the boxes.
    std::vector<bool> keep(size_t(edges.size()), true);
    const bool dense = edges.size() > DenseEdges;
    if (dense) {
        QSet<int> entered;
        for (qsizetype i = 0; i < edges.size(); ++i) {
            const Edge &e = edges[i];
            keep[size_t(i)] = e.from == e.to || (!entered.contains(e.to) && (entered.insert(e.to), true));
        }
    }
    Graph graph;
    if (!laidOut(graphText(false, &keep, false), graph, error))
        return false;
    Agraph_t *g = graph.get();
    const boxf bb = GD_bb(g);
    // Graphviz counts y upwards.
    auto point = [&bb](qreal x, qreal y) { return QPointF(x - bb.LL.x, bb.UR.y - y); };
    bounds = QRectF(0, 0, bb.UR.x - bb.LL.x, bb.UR.y - bb.LL.y);
    for (Node &n : nodes) {
        Agnode_t *gn = agnode(g, nodeName(n.scenario).toUtf8().data(), 0);
        if (gn)
            n.centre = point(ND_coord(gn).x, ND_coord(gn).y);
    }
    takePaths(g, point);
    if (dense) {
        for (qsizetype i = 0; i < edges.size(); ++i) {
            if (!keep[size_t(i)])
                straighten(edges[i]);
        }
    }
    placeLabels(nullptr, std::vector<bool>(size_t(edges.size()), false));
    // The map's box holds the questions beside the loops too.
    bounds = bounds.united(contents());
    return true;
}

bool ScenarioMap::relayout(const ScenarioMap &previous, QString *error)
{
    // Room kept around a box placed anew, and the steps it searches in:
    // about the gaps "dot" leaves between boxes and between ranks.
    constexpr qreal Margin = 14;
    const QSizeF step(36, NodeHeight + 40);

    // Boxes of the same size stay; a box that grew stays unless it now
    // covers a neighbour. `kept` boxes keep their arrows' courses too.
    std::vector<bool> placed(size_t(nodes.size()), false), kept(size_t(nodes.size()), false);
    Occupied taken;
    for (int pass = 0; pass < 2; ++pass) {
        for (qsizetype i = 0; i < nodes.size(); ++i) {
            Node &n = nodes[i];
            const int p = previous.nodeIndex(n.scenario);
            if (p < 0 || placed[size_t(i)])
                continue;
            const Node &old = previous.nodes[p];
            const bool sameSize = old.width == n.width && old.height == n.height;
            if (sameSize != (pass == 0))
                continue;
            const QRectF r = centredAt(old.centre, {n.width, n.height});
            if (!sameSize && !taken.isFree(r.adjusted(-4, -4, 4, 4)))
                continue;
            n.centre = old.centre;
            taken.add(r);
            placed[size_t(i)] = true;
            kept[size_t(i)] = sameSize;
        }
    }
    // A new box goes beside a placed box that links to it (below, where
    // "dot" puts the next rank), else beside one it links to (above), else
    // under the map.
    QRectF all;
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        if (placed[size_t(i)])
            all = all.united(nodes[i].rect());
    }
    QList<QRectF> fresh;
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        if (placed[size_t(i)])
            continue;
        Node &n = nodes[i];
        std::optional<QPointF> start;
        for (const Edge &e : std::as_const(edges)) {
            const int other = e.to == n.scenario ? nodeIndex(e.from) : -1;
            if (other >= 0 && other != i && placed[size_t(other)]) {
                start = nodes[other].centre + QPointF(0, 2 * step.height());
                break;
            }
        }
        for (const Edge &e : std::as_const(edges)) {
            const int other = e.from == n.scenario ? nodeIndex(e.to) : -1;
            if (start || other < 0 || other == i || !placed[size_t(other)])
                continue;
            start = nodes[other].centre - QPointF(0, 2 * step.height());
        }
        if (!start)
            start = all.isNull() ? QPointF(n.width / 2, n.height / 2) : QPointF(all.left() + n.width / 2, all.bottom() + 2 * step.height());
        n.centre = nearestFree(taken, *start, {n.width, n.height}, step, Margin);
        taken.add(n.rect());
        all = all.united(n.rect());
        placed[size_t(i)] = true;
    }

    // An arrow keeps its course when it still leads where it did, between
    // boxes that kept place and size, through no new or grown box.
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        if (!kept[size_t(i)])
            fresh.append(nodes[i].rect().adjusted(-2, -2, 2, 2));
    }
    QHash<qint64, qsizetype> before;
    for (qsizetype i = 0; i < previous.edges.size(); ++i)
        before.insert(edgeKey(previous.edges[i].from, previous.edges[i].entry), i);
    std::vector<bool> keptPath(size_t(edges.size()), false), route(size_t(edges.size()), false);
    const bool dense = edges.size() > DenseEdges;
    bool anyRouted = false;
    for (qsizetype i = 0; i < edges.size(); ++i) {
        Edge &e = edges[i];
        const int from = nodeIndex(e.from), to = nodeIndex(e.to);
        const auto old = before.constFind(edgeKey(e.from, e.entry));
        if (old != before.cend() && from >= 0 && to >= 0 && kept[size_t(from)] && kept[size_t(to)]) {
            const Edge &was = previous.edges[*old];
            if (was.to == e.to && was.path.size() >= 4
                && std::none_of(fresh.cbegin(), fresh.cend(), [&was](const QRectF &r) { return crosses(was.path, r); })) {
                e.path = was.path;
                e.hasArrow = was.hasArrow;
                e.arrowTip = was.arrowTip;
                keptPath[size_t(i)] = true;
                continue;
            }
        }
        // Graphviz routes around the boxes; a dense map's arrows run
        // straight as in its first layout.
        if (dense && e.from != e.to) {
            straighten(e);
        } else {
            route[size_t(i)] = true;
            anyRouted = true;
        }
    }
    if (anyRouted) {
        Graph graph;
        if (!laidOut(graphText(false, &route, true, dense ? "line" : "true"), graph, error, "nop"))
            return false;
        // Graphviz moves the drawing to its origin: the first box tells by
        // how much.
        Agraph_t *g = graph.get();
        QPointF shift;
        if (Agnode_t *gn = agnode(g, nodeName(nodes.first().scenario).toUtf8().data(), 0))
            shift = QPointF(nodes.first().centre.x() - ND_coord(gn).x, nodes.first().centre.y() + ND_coord(gn).y);
        takePaths(g, [shift](qreal x, qreal y) { return QPointF(x + shift.x(), shift.y() - y); });
    }
    placeLabels(&previous, keptPath);
    bounds = contents();
    return true;
}

void ScenarioMap::takePaths(Agraph_s *g, const std::function<QPointF(qreal, qreal)> &point)
{
    QHash<QString, Edge *> byId;
    for (Edge &e : edges)
        byId.insert(edgeId(e.from, e.entry), &e);
    for (Agnode_t *gn = agfstnode(g); gn; gn = agnxtnode(g, gn)) {
        for (Agedge_t *ge = agfstout(g, gn); ge; ge = agnxtout(g, ge)) {
            Edge *e = byId.value(QString::fromUtf8(agget(ge, const_cast<char *>("id"))));
            const splines *spl = ED_spl(ge);
            if (!e || !spl || spl->size == 0)
                continue;
            const bezier &bz = spl->list[0];
            e->path.clear();
            for (int i = 0; i < int(bz.size); ++i)
                e->path.append(point(bz.list[i].x, bz.list[i].y));
            e->hasArrow = bz.eflag != 0;
            if (e->hasArrow)
                e->arrowTip = point(bz.ep.x, bz.ep.y);
        }
    }
}

void ScenarioMap::placeLabels(const ScenarioMap *previous, const std::vector<bool> &keptPath)
{
    Occupied taken;
    for (const Node &n : std::as_const(nodes))
        taken.add(n.rect());
    QHash<qint64, QRectF> before;
    if (previous) {
        for (const Edge &e : previous->edges)
            before.insert(edgeKey(e.from, e.entry), e.labelRect);
    }
    // Loops first: their counts have the fewest good places, right beside
    // their box. Then the arrows whose label was there before, so that an
    // edit moves the labels of what it changed rather than the others'.
    std::vector<qsizetype> order;
    for (int round = 0; round < 3; ++round) {
        for (qsizetype i = 0; i < edges.size(); ++i) {
            const bool loop = edges[i].from == edges[i].to;
            if ((round == 0 && loop) || (round == 1 && !loop && keptPath[size_t(i)]) || (round == 2 && !loop && !keptPath[size_t(i)]))
                order.push_back(i);
        }
    }
    constexpr qreal Gap = 1;  // between two labels
    auto freeAt = [&taken](const QRectF &r) { return taken.isFree(r.adjusted(-Gap, -Gap, Gap, Gap)); };
    static const qreal tries[] = {0.5, 0.38, 0.62, 0.26, 0.74, 0.15, 0.85};
    for (qsizetype i : order) {
        Edge &e = edges[i];
        e.labelRect = QRectF();
        if (e.path.size() < 4)
            continue;
        const QSizeF size = labelSize(e.label);
        QList<QPointF> candidates;
        if (const QRectF was = before.value(edgeKey(e.from, e.entry)); keptPath[size_t(i)] && was.size() == size)
            candidates.append(was.center());
        if (e.from == e.to) {
            // A loop's count stands beside the loop, clear of its curve.
            const QRectF loop = boundsOf(e.path);
            const qreal w = size.width() / 2 + 3, h = size.height() / 2 + 2;
            candidates << QPointF(loop.right() + w, loop.center().y()) << QPointF(loop.left() - w, loop.center().y())
                       << QPointF(loop.center().x(), loop.top() - h) << QPointF(loop.center().x(), loop.bottom() + h)
                       << QPointF(loop.right() + w, loop.top()) << QPointF(loop.right() + w, loop.bottom());
        } else {
            // Along the arrow, then beside it.
            for (qreal t : tries)
                candidates << pointAlong(e.path, t);
            for (qreal t : tries) {
                QLineF tangent(pointAlong(e.path, t - 0.02), pointAlong(e.path, t + 0.02));
                if (tangent.length() == 0)
                    continue;
                const QPointF normal = QPointF(-tangent.dy(), tangent.dx()) / tangent.length();
                const qreal off = std::abs(normal.x()) * size.width() / 2 + std::abs(normal.y()) * size.height() / 2 + 2;
                candidates << pointAlong(e.path, t) + normal * off << pointAlong(e.path, t) - normal * off;
            }
        }
        QRectF chosen;
        for (QPointF c : std::as_const(candidates)) {
            const QRectF r = centredAt(c, size);
            if (freeAt(r)) {
                chosen = r;
                break;
            }
        }
        // Crowded: the nearest free place around its first choice.
        if (chosen.isNull()) {
            chosen = centredAt(nearestFree(taken, candidates.first(), size, {size.width() / 2 + Gap, size.height() + Gap}, Gap), size);
        }
        taken.add(chosen);
        e.labelRect = chosen;
    }
}

QRectF ScenarioMap::contents() const
{
    QRectF all;
    for (const Node &n : nodes)
        all = all.united(n.rect());
    for (const Edge &e : edges) {
        QList<QPointF> points = e.path;
        if (e.hasArrow)
            points.append(e.arrowTip);
        if (!points.isEmpty())
            all = all.united(boundsOf(points).adjusted(-0.5, -0.5, 0.5, 0.5));
        if (!e.labelRect.isNull())
            all = all.united(e.labelRect);
    }
    return all;
}

bool ScenarioMap::render(const QString &format, QByteArray &out, QString *error) const
{
    Graph graph;
    if (edges.size() > DenseEdges) {
        // The boxes where the window puts them, the arrows straight, the
        // questions in the arrows' tooltips: placing thousands of labels
        // takes minutes.
        ScenarioMap placed = *this;
        if (!placed.layout(error) || !laidOut(placed.graphText(false, nullptr, true), graph, error, "nop"))
            return false;
    } else if (!laidOut(dot(true), graph, error)) {
        return false;
    }
    char *data = nullptr;
    unsigned int length = 0;
    if (gvRenderData(context(), graph.get(), format.toLatin1().constData(), &data, &length) != 0) {
        if (error)
            *error = QStringLiteral("Graphviz cannot write %1").arg(format);
        return false;
    }
    out = QByteArray(data, qsizetype(length));
    gvFreeRenderData(data);
    return true;
}
