#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

class MascotProject;

// The conversation as a graph: a node for every scenario that has entries,
// an arrow for every entry to another scenario, one loop for the entries
// that stay in their scenario, and the check's findings
// on them. Positions come from Graphviz's "dot" layout, in points with y
// growing downwards.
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
        QPointF labelAt;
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
    // Positions every node and arrow with the "dot" layout. Questions are
    // placed along their arrows where they cover no other question; the
    // counts of loops beside them.
    [[nodiscard]] bool layout(QString *error = nullptr);
    // Lays the labelled graph out and renders it ("svg", "png").
    bool render(const QString &format, QByteArray &out, QString *error = nullptr) const;

    // Index of a scenario's node, or -1.
    int nodeIndex(int scenario) const;

private:
    // The graph for Graphviz: `keep` picks the arrows laid out (all when
    // null), `pinned` fixes the boxes where layout() put them.
    QString graphText(bool labels, const std::vector<bool> *keep, bool pinned) const;
    // An arrow drawn straight from box to box.
    void straighten(Edge &e) const;

public:
    // Colours of the findings, shared by the window and the files.
    static const char *const NormalFill;
    static const char *const NormalLine;
    static const char *const UnreachableFill;
    static const char *const UnreachableLine;
    static const char *const BrokenColour;
    static const char *const HiddenColour;
    // The legend's lines: colour and text.
    struct LegendLine
    {
        const char *colour;
        QString text;
    };
    static QList<LegendLine> legend();
};
