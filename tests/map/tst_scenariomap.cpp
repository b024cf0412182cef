#include "testsupport.h"

#include "map/scenariomap.h"
#include "project/listends.h"
#include "project/mascotproject.h"
#include "project/sampleproject.h"

#include <QFile>

#include <algorithm>
#include <functional>
#include <set>

namespace {

const ScenarioMap::Edge *findEdge(const ScenarioMap &map, int from, int entry)
{
    for (const ScenarioMap::Edge &e : map.edges) {
        if (e.from == from && e.entry == entry)
            return &e;
    }
    return nullptr;
}

// Three scenarios and each finding once: scenario 0 links to 1, stays
// twice and links to 7, which has no entries; scenario 1 has an entry after
// a gap; nothing links to scenario 2.
MascotProject smallProject()
{
    MascotProject p;
    auto set = [&p](int s, int k, const char *toi, int next) {
        p.entry(s, k).toi = QString::fromUtf8(toi);
        p.entry(s, k).nextSinarioNo = qint16(next);
    };
    set(0, 0, "はじめまして", 1);
    set(0, 1, "もう一度", 0);
    set(0, 2, "天気の話をしよう", 0);
    set(0, 3, "消えた話", 7);
    set(1, 0, "続きの話", 0);
    set(1, 2, "隙間の後ろ", 0);
    set(2, 0, "ひとりぼっち", 0);
    return p;
}

MascotProject sample()
{
    MascotProject p;
    loadSampleProject(p, QDate(2004, 12, 20));
    return p;
}

// Every arrow starts at its scenario's box and ends at the next one's, and
// its label lies inside the map.
void expectArrowsJoinTheirBoxes(const ScenarioMap &map)
{
    const QRectF area = map.bounds.adjusted(-1, -1, 1, 1);
    for (const ScenarioMap::Node &n : map.nodes)
        EXPECT_TRUE(area.contains(n.rect())) << n.scenario;
    for (const ScenarioMap::Edge &e : map.edges) {
        ASSERT_GE(e.path.size(), 4) << e.from << '-' << e.entry;
        EXPECT_EQ((e.path.size() - 1) % 3, 0);
        const QRectF from = map.nodes[map.nodeIndex(e.from)].rect().adjusted(-3, -3, 3, 3);
        const QRectF to = map.nodes[map.nodeIndex(e.to)].rect().adjusted(-12, -12, 12, 12);
        EXPECT_TRUE(from.contains(e.path.first())) << e.from << '-' << e.entry;
        EXPECT_TRUE(to.contains(e.hasArrow ? e.arrowTip : e.path.last())) << e.from << '-' << e.entry;
        EXPECT_TRUE(area.contains(e.labelRect)) << e.from << '-' << e.entry;
    }
}

// No two boxes, no two labels and no label and box share a point.
void expectNothingCovered(const ScenarioMap &map)
{
    for (qsizetype i = 0; i < map.nodes.size(); ++i) {
        for (qsizetype j = i + 1; j < map.nodes.size(); ++j)
            EXPECT_FALSE(map.nodes[i].rect().intersects(map.nodes[j].rect())) << map.nodes[i].scenario << " " << map.nodes[j].scenario;
    }
    QList<QRectF> labels;
    for (const ScenarioMap::Edge &e : map.edges) {
        ASSERT_FALSE(e.labelRect.isEmpty()) << e.from << '-' << e.entry;
        EXPECT_EQ(e.labelRect.size(), ScenarioMap::labelSize(e.label));
        for (const ScenarioMap::Node &n : map.nodes)
            EXPECT_FALSE(e.labelRect.intersects(n.rect())) << e.from << '-' << e.entry << " on box " << n.scenario;
        labels.append(e.labelRect);
    }
    std::sort(labels.begin(), labels.end(), [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
    for (qsizetype i = 0; i < labels.size(); ++i) {
        for (qsizetype j = i + 1; j < labels.size() && labels[j].left() < labels[i].right(); ++j)
            EXPECT_FALSE(labels[i].intersects(labels[j])) << "label at " << labels[i].x() << "," << labels[i].y();
    }
}

// A hundred scenarios whose thirty entries each lead somewhere else.
MascotProject denseProject()
{
    MascotProject p;
    for (int n = 0; n < 100; ++n) {
        for (int k = 0; k < 30; ++k) {
            p.entry(n, k).toi = QStringLiteral("問い%1-%2").arg(n).arg(k);
            p.entry(n, k).nextSinarioNo = qint16((n * 7 + k + 1) % 100);
        }
    }
    return p;
}

} // namespace

TEST(ScenarioMap, SampleHasTenScenariosWithOneAndThreeUnreachable)
{
    MascotProject p;
    loadSampleProject(p, QDate(2004, 12, 20));
    const ScenarioMap map = ScenarioMap::fromProject(p);

    std::set<int> scenarios, unreachable;
    for (const ScenarioMap::Node &n : map.nodes) {
        scenarios.insert(n.scenario);
        if (n.unreachable)
            unreachable.insert(n.scenario);
        EXPECT_FALSE(n.empty || n.hidden) << n.scenario;
    }
    EXPECT_EQ(scenarios, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(unreachable, (std::set<int>{1, 3}));
    EXPECT_EQ(map.nodes.first().label, "0: Lumipal新機能ガイ…");

    // An arrow per entry that leaves its scenario, one loop for those that stay.
    const ScenarioMap::Edge *first = findEdge(map, 0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->to, 7);
    EXPECT_EQ(first->label, "Lumipal新機能…");
    const ScenarioMap::Edge *loop = findEdge(map, 0, 1);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->to, 0);
    EXPECT_EQ(loop->entries, 18);
    EXPECT_EQ(loop->label, "↺ 18問");
    int arrows = 0;
    for (const ScenarioMap::Edge &e : map.edges) {
        EXPECT_FALSE(e.broken);
        arrows += e.entries;
    }
    EXPECT_EQ(arrows, 24 + 13 + 6 + 9 + 9 + 4 + 10 + 13 + 10 + 10);  // every entry of the sample
}

TEST(ScenarioMap, FindingsOfTheCheckAndItsDotText)
{
    const ScenarioMap map = ScenarioMap::fromProject(smallProject());
    auto node = [&map](int s) { return map.nodes.value(map.nodeIndex(s)); };
    EXPECT_TRUE(node(1).hidden);
    EXPECT_TRUE(node(2).unreachable);
    EXPECT_FALSE(node(0).unreachable || node(0).hidden || node(1).unreachable);
    // The broken link ends at a box of its own for the empty scenario.
    ASSERT_GE(map.nodeIndex(7), 0);
    EXPECT_TRUE(node(7).empty);
    EXPECT_EQ(node(7).label, "7: （項目なし）");
    const ScenarioMap::Edge *broken = findEdge(map, 0, 3);
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(broken->broken);
    EXPECT_FALSE(findEdge(map, 0, 0)->broken);
    // The entry after the gap is not on the page, so it has no arrow.
    EXPECT_EQ(findEdge(map, 1, 2), nullptr);

    QFile expected(QStringLiteral(KURUMI_TEST_DATA "/small.dot"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(map.dot(), QString::fromUtf8(expected.readAll()));
}

TEST(ScenarioMap, LayoutPlacesEveryBoxAndArrowInsideTheMap)
{
    ScenarioMap map = ScenarioMap::fromProject(sample());
    QString error;
    ASSERT_TRUE(map.layout(&error)) << error.toStdString();
    expectArrowsJoinTheirBoxes(map);
    expectNothingCovered(map);
}

// The author edits one scenario while the map is open: every other box
// stays exactly where it was, new boxes find a free place, and the map is
// still whole with no label on a box or another label.
TEST(ScenarioMap, AnEditKeepsTheOtherBoxesInPlace)
{
    const struct
    {
        const char *edit;
        std::function<void(MascotProject &)> apply;
        std::set<int> changed;  // scenarios whose box may move
    } cases[] = {
        {"a later question of 5 reworded", [](MascotProject &p) { p.entry(5, 2).toi = QStringLiteral("別の問い"); }, {}},
        {"an arrow of 4 leads to 2 instead",
         [](MascotProject &p) { p.entry(4, 1).nextSinarioNo = 2; }, {}},
        {"the first question of 2 grows long",
         [](MascotProject &p) { p.entry(2, 0).toi = QStringLiteral("とても長い最初の問いになりました"); }, {2}},
        {"a new scenario 12 reached from 0",
         [](MascotProject &p) {
             const int k = int(ListEnds::entries(p.scenario(0), ListEnds::PageEntries));
             p.entry(0, k).toi = QStringLiteral("新しい話");
             p.entry(0, k).nextSinarioNo = 12;
             p.entry(12, 0).toi = QStringLiteral("新しい話の続き");
             p.entry(12, 0).nextSinarioNo = 0;
         },
         {12}},
        {"scenario 9 emptied", [](MascotProject &p) { p.scenario(9) = Sinario(); }, {9}},
    };
    MascotProject project = sample();
    ScenarioMap before = ScenarioMap::fromProject(project);
    QString error;
    ASSERT_TRUE(before.layout(&error)) << error.toStdString();
    // One after the other, as an author's edits come.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edit);
        c.apply(project);
        ScenarioMap after = ScenarioMap::fromProject(project);
        ASSERT_TRUE(after.layout(&error, &before)) << error.toStdString();
        int same = 0;
        for (const ScenarioMap::Node &n : before.nodes) {
            const int i = after.nodeIndex(n.scenario);
            if (i < 0 || c.changed.count(n.scenario))
                continue;
            EXPECT_EQ(after.nodes[i].centre, n.centre) << "scenario " << n.scenario;
            ++same;
        }
        EXPECT_GE(same, 8);
        expectArrowsJoinTheirBoxes(after);
        expectNothingCovered(after);
        before = after;
    }
    // Laid out afresh, the map is "dot"'s own again.
    ScenarioMap afresh = ScenarioMap::fromProject(project);
    ASSERT_TRUE(afresh.layout(&error));
    expectNothingCovered(afresh);
}

TEST(ScenarioMap, RendersSvgWithItsBoxesAndQuestions)
{
    QByteArray svg;
    QString error;
    ASSERT_TRUE(ScenarioMap::fromProject(smallProject()).render(QStringLiteral("svg"), svg, &error))
        << error.toStdString();
    const QString text = QString::fromUtf8(svg);
    EXPECT_TRUE(text.contains(QLatin1String("<svg")));
    for (const char *shown : {"0: はじめまして", "7: （項目なし）", "消えた話", "0から届かないシナリオ"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown;
}

// A hundred scenarios whose thirty entries each lead somewhere else: the
// boxes are placed by one arrow into each, every other arrow runs straight
// from box to box, in well under the minutes "dot" takes over them all.
TEST(ScenarioMap, ADenseMapIsLaidOutWithEveryArrow)
{
    MascotProject p = denseProject();
    ScenarioMap map = ScenarioMap::fromProject(p);
    // No scenario has two entries that stay in it, so each entry is one arrow.
    ASSERT_EQ(map.edges.size(), 3000);
    // The DOT file keeps every arrow and says that Kurumi lays out fewer.
    const QString dot = map.dot();
    EXPECT_TRUE(dot.startsWith(QLatin1String("// 3000 arrows, more than 300: Kurumi lays such a map out")))
        << qPrintable(dot.left(200));
    EXPECT_EQ(dot.count(QLatin1String(" -> ")), 3000);
    QString error;
    ASSERT_TRUE(map.layout(&error)) << error.toStdString();
    const QRectF area = map.bounds.adjusted(-1, -1, 1, 1);
    for (const ScenarioMap::Edge &e : map.edges) {
        ASSERT_GE(e.path.size(), 4) << e.from << '-' << e.entry;
        EXPECT_TRUE(area.contains(e.path.first()) && area.contains(e.path.last()));
    }
    expectNothingCovered(map);

    // An edit of one scenario keeps the other 99 boxes.
    p.entry(40, 3).nextSinarioNo = 41;
    p.entry(40, 3).toi = QStringLiteral("変えた問い");
    ScenarioMap after = ScenarioMap::fromProject(p);
    ASSERT_TRUE(after.layout(&error, &map)) << error.toStdString();
    for (qsizetype i = 0; i < map.nodes.size(); ++i)
        EXPECT_EQ(after.nodes[i].centre, map.nodes[i].centre) << map.nodes[i].scenario;
    expectNothingCovered(after);
}
