#include "scenariomap.h"

#include "generator/mascotcheck.h"
#include "project/listends.h"
#include "project/mascotproject.h"

#include <graphviz/gvc.h>

#include <QLineF>
#include <QSet>

#include <algorithm>
#include <memory>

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

// Each question goes at the middle of its arrow, or slides along it until
// it covers no question placed before it: arrows that run side by side
// would otherwise stack their questions on one spot.
// Returns the box the questions cover.
QRectF placeLabels(QList<ScenarioMap::Edge> &edges)
{
    static const qreal tries[] = {0.5, 0.38, 0.62, 0.26, 0.74, 0.15, 0.85};
    QList<QRectF> placed;
    placed.reserve(edges.size());
    for (ScenarioMap::Edge &e : edges) {
        if (e.path.size() < 4)
            continue;
        const QSizeF size(textWidth(e.label) * EdgeFontSize / FontSize, EdgeFontSize * 1.3);
        auto rectAt = [&](qreal t) {
            const QPointF c = pointAlong(e.path, t);
            return QRectF(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(), size.height());
        };
        if (e.from == e.to) {
            // A loop's count stands beside the loop, clear of its curve.
            QPointF outer = e.path.first();
            for (const QPointF &p : std::as_const(e.path))
                outer = p.x() > outer.x() ? p : outer;
            e.labelAt = outer + QPointF(size.width() / 2 + 3, 0);
            placed.append(QRectF(e.labelAt - QPointF(size.width() / 2, size.height() / 2), size));
            continue;
        }
        QRectF chosen = rectAt(tries[0]);
        for (qreal t : tries) {
            const QRectF r = rectAt(t);
            if (std::none_of(placed.cbegin(), placed.cend(), [&r](const QRectF &p) { return p.intersects(r); })) {
                chosen = r;
                break;
            }
        }
        placed.append(chosen);
        e.labelAt = chosen.center();
    }
    QRectF covered;
    for (const QRectF &r : std::as_const(placed))
        covered = covered.united(r);
    return covered;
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
        {UnreachableLine, QStringLiteral("0から届かないシナリオ")},
        {BrokenColour, QStringLiteral("項目のないシナリオへのリンク")},
        {HiddenColour, QStringLiteral("隙間の後ろに隠れた項目")},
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

QString ScenarioMap::graphText(bool labels, const std::vector<bool> *keep, bool pinned) const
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
        out << QStringLiteral("  graph [splines=line];");
    for (const Node &n : nodes) {
        QStringList attrs = {QStringLiteral("label=") + quoted(n.label), QStringLiteral("width=") + inches(n.width)};
        if (pinned)
            attrs << QStringLiteral("pos=\"%1,%2!\"").arg(n.centre.x(), 0, 'f', 1).arg(bounds.height() - n.centre.y(), 0, 'f', 1);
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

bool ScenarioMap::layout(QString *error)
{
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
    auto point = [&bb](pointf p) { return QPointF(p.x - bb.LL.x, bb.UR.y - p.y); };
    bounds = QRectF(0, 0, bb.UR.x - bb.LL.x, bb.UR.y - bb.LL.y);
    for (Node &n : nodes) {
        Agnode_t *gn = agnode(g, nodeName(n.scenario).toUtf8().data(), 0);
        if (gn)
            n.centre = point(ND_coord(gn));
    }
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
                e->path.append(point(bz.list[i]));
            e->hasArrow = bz.eflag != 0;
            if (e->hasArrow)
                e->arrowTip = point(bz.ep);
        }
    }
    if (dense) {
        for (qsizetype i = 0; i < edges.size(); ++i) {
            if (!keep[size_t(i)])
                straighten(edges[i]);
        }
    }
    // The map's box holds the questions beside the loops too.
    bounds = bounds.united(placeLabels(edges));
    return true;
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
