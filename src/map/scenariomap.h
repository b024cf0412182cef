#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

class MascotProject;
struct Agraph_s;

// The conversation as a graph: a node for every scenario that has entries,
// an arrow for every entry to another scenario, one loop for the entries
// that stay in their scenario, and the check's findings
// on them. Positions come from Graphviz, in points with y growing
// downwards: the first layout is "dot"'s, later ones keep the boxes that
// were there and place only what is new.
class ScenarioMap
{
public:
    struct Node
    {
        int scenario = 0;
        QString label;        // "3: first question…"
        bool unreachable = false;  // no link from scenario 0 reaches it
        bool hidden = false;       // it or some of its entries lie after a gap
        bool empty = false;        // a link leads here but it has no entries
        QPointF centre;
        qreal width = 0;
        qreal height = 0;
        QRectF rect() const { return {centre.x() - width / 2, centre.y() - height / 2, width, height}; }
    };
    struct Edge
    {
        int from = 0;
        int entry = 0;
        int to = 0;
        QString label;  // the question, shortened
        // The entries the arrow stands for: one, or all the entries of a
        // scenario that lead back to it (one loop, `entry` the first).
        int entries = 1;
        bool broken = false;  // leads to a scenario the page has no menu for
        // Cubic Bézier control points (start, then three per segment), and
        // where the arrow head ends when there is one.
        QList<QPointF> path;
        QPointF arrowTip;
        bool hasArrow = false;
        // Where the question (or a loop's count) stands: clear of every box
        // and every other label.
        QRectF labelRect;
    };

    QList<Node> nodes;
    QList<Edge> edges;
    QRectF bounds;

    // Above this many arrows layout() places the boxes by one arrow into
    // each scenario (and the loops) and draws the other arrows straight:
    // "dot" takes minutes over thousands of arrows. dot() says so in the
    // file it gives for such a map.
    static constexpr qsizetype DenseEdges = 300;

    // The map of a project with the findings of checkMascot.
    static ScenarioMap fromProject(const MascotProject &project);

    // The graph in Graphviz's language; `labels` puts the questions on the
    // arrows (as external labels: laying out thousands of inline labels
    // takes minutes).
    QString dot(bool labels = true) const;
    // Positions every node and arrow. Without `previous` (or when most
    // boxes are new) the "dot" layout places them all. With the map as it was laid out before an edit, a
    // box of a scenario it showed stays where it was (unless it grew into a
    // neighbour), a new box goes to the nearest free place beside a box it
    // is linked with, and only arrows whose ends or course changed are
    // routed again: the author's picture of the map holds while they type.
    // Questions go along their arrows, loop counts beside their loops,
    // neither covering a box or another label.
    [[nodiscard]] bool layout(QString *error = nullptr, const ScenarioMap *previous = nullptr);
    // The size of an arrow's label in points.
    static QSizeF labelSize(const QString &label);
    // Lays the labelled graph out and renders it ("svg", "png").
    bool render(const QString &format, QByteArray &out, QString *error = nullptr) const;

    // Index of a scenario's node, or -1.
    int nodeIndex(int scenario) const;

private:
    // The graph for Graphviz: `keep` picks the arrows laid out (all when
    // null), `pinned` fixes the boxes where they are (Graphviz's y grows
    // upwards, so it gets -y) and routes the arrows as `splines` says.
    QString graphText(bool labels, const std::vector<bool> *keep, bool pinned, const char *splines = "line") const;
    // An arrow drawn straight from box to box.
    void straighten(Edge &e) const;
    // Places the boxes after an edit and routes the arrows that need it.
    bool relayout(const ScenarioMap &previous, QString *error);
    // The paths Graphviz gave the arrows of `g`, `point` turning its
    // coordinates into the map's.
    void takePaths(Agraph_s *g, const std::function<QPointF(qreal, qreal)> &point);
    // Puts every label where it covers no box and no other label, where it
    // was in `previous` when its arrow kept its course.
    void placeLabels(const ScenarioMap *previous, const std::vector<bool> &keptPath);
    // Everything drawn: boxes, arrows, labels.
    QRectF contents() const;

public:
    // Colours of the findings, shared by the window and the files.
    static const char *const NormalFill;
    static const char *const NormalLine;
    static const char *const UnreachableFill;
    static const char *const UnreachableLine;
    static const char *const BrokenColour;
    static const char *const HiddenColour;
    // The legend's lines: colour and text.
    enum class Mark { Unreachable, Broken, Hidden };
    struct LegendLine
    {
        Mark mark;
        const char *colour;
        QString text;
    };
    static QList<LegendLine> legend();
};
