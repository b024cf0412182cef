/*
 * Tests MascotProject's own rules. They check which slots clearMascotLists empties, how ListEnds
 * measures where a list ends, the profile and option key tables, sameContent and reset, and that
 * scenarios are made only when first written.
 */
#include "testsupport.h"

#include "project/listends.h"
#include "project/mascotproject.h"

TEST(MascotProject, ClearListsKeepsProfileOptionsAndSlotsBeyondTheWindows)
{
    MascotProject p;
    p.mascotName = "Mimi";
    p.strTxtSyuuryouSerifu = "bye";
    p.mascotBgmCount = 3;
    // Fills every image slot, so the test shows exactly where clearing stops.
    for (int i = 0; i < Slots::Images; ++i)
        p.mascotImage[i] = {"n", "f.jpg"};
    p.mascotMatiuke[29] = "29";
    p.mascotMatiuke[30] = "30";
    p.mascotMatiuke[35] = "35";
    p.mascotAisatu[30].aisatu = "30";
    // 29 and 30 sit on either side of the boundary: clearing empties slots below 30 and scenarios
    // up to 100, and keeps the rest.
    p.entry(0, 29).toi = "q";
    p.entry(0, 30).toi = "kept";
    p.entry(100, 0).toi = "cleared";
    p.entry(101, 0).toi = "kept";

    p.clearMascotLists();

    EXPECT_EQ(p.mascotName, "Mimi");
    EXPECT_EQ(p.strTxtSyuuryouSerifu, "bye");
    EXPECT_EQ(p.mascotBgmCount, 3);
    EXPECT_TRUE(p.mascotImage[29].gazouName.isEmpty());
    EXPECT_EQ(p.mascotImage[30].gazouName, "n");
    EXPECT_TRUE(p.mascotMatiuke[29].isEmpty());
    EXPECT_EQ(p.mascotMatiuke[30], "30");
    EXPECT_EQ(p.mascotMatiuke[35], "35");
    EXPECT_EQ(p.mascotAisatu[30].aisatu, "30");
    EXPECT_TRUE(p.entry(0, 29).toi.isEmpty());
    EXPECT_EQ(p.entry(0, 30).toi, "kept");
    EXPECT_TRUE(p.entry(100, 0).toi.isEmpty());
    EXPECT_EQ(p.entry(101, 0).toi, "kept");
}

TEST(MascotProject, ListsEndAtTheirFirstEmptySlot)
{
    MascotProject p;
    p.mascotImage[0] = {"a", "a.jpg"};
    p.mascotImage[1] = {"b", ""};
    p.mascotImage[2] = {"c", "c.jpg"};
    // By name the list runs through "c", since b has a name; by file it stops at b, whose file is
    // empty.
    EXPECT_EQ(ListEnds::imagesByName(p), 3);
    EXPECT_EQ(ListEnds::imagesByFile(p), 1);

    p.mascotAisatu[0].aisatu = "hi";
    p.mascotAisatu[2].aisatu = "after a gap";
    EXPECT_EQ(ListEnds::greetings(p), 1);

    for (int k = 0; k < 31; ++k)
        p.entry(0, k).toi = "q";
    p.entry(1, 0).toi = "q";
    p.entry(3, 0).toi = "after a gap";
    // Scenario 0 has 31 entries. Counted for the file, all 31 count; counted for the page, only 30
    // do.
    EXPECT_EQ(ListEnds::entries(p.scenario(0), ListEnds::FileEntries), 31);
    EXPECT_EQ(ListEnds::entries(p.scenario(0), ListEnds::PageEntries), 30);
    // Scenario 2 is empty, so scenario 3 lies past the end and only 0 and 1 count.
    EXPECT_EQ(ListEnds::scenarios(p, ListEnds::PageScenarios), 2);

    p.mascotTitle[0] = "t";
    EXPECT_EQ(ListEnds::textLines(p.mascotTitle), 1);
}

TEST(MascotProject, FieldTablesNameEveryKeyOnce)
{
    // Counts and end keys of the two tables: adding or reordering a key fails here.
    EXPECT_EQ(profileFields().size(), 27u);
    EXPECT_EQ(optionFields().size(), 20u);
    EXPECT_STREQ(profileFields().front().key, "mascotName");
    EXPECT_STREQ(profileFields().back().key, "mascotAcsessCounter");
    EXPECT_STREQ(optionFields().back().key, "strTxtSyuuryouSerifu");

    MascotProject a;
    MascotProject b;
    EXPECT_TRUE(a.sameContent(b));
    b.intCmbMenuFontSize = 11;
    EXPECT_FALSE(a.sameContent(b));
    // reset must bring a changed project back to equal a new one.
    b.reset();
    EXPECT_TRUE(a.sameContent(b));
}

// Scenarios are made when first written: one that was never written must
// read and compare as empty, whichever side made it.
TEST(MascotProject, ScenariosNeverWrittenReadAsEmpty)
{
    MascotProject a;
    const MascotProject &view = a;
    // Reading through a const reference gives an empty entry without making the scenario.
    EXPECT_TRUE(view.entry(120, 100).toi.isEmpty());
    EXPECT_FALSE(a.mascotDictionary.isMade(120));

    MascotProject b;
    b.entry(7, 3).henzi = "r";
    EXPECT_FALSE(a.sameContent(b));
    EXPECT_FALSE(b.sameContent(a));
    b.entry(7, 3).henzi.clear();
    // Clearing the only written value makes the projects equal again, even though b's scenario 7
    // was made.
    EXPECT_TRUE(a.sameContent(b));

    // Reading a file over the project empties what was written, keeps the
    // entries beyond the rows it writes, and makes nothing new.
    b.entry(7, 0).toi = "q";
    // Entry 40 is beyond the rows clearing touches, so it survives.
    b.entry(7, 40).toi = "beyond";
    b.clearMascotLists();
    EXPECT_TRUE(b.entry(7, 0).toi.isEmpty());
    EXPECT_EQ(b.entry(7, 40).toi, QStringLiteral("beyond"));
    EXPECT_FALSE(b.mascotDictionary.isMade(8));

    b.reset();
    EXPECT_FALSE(b.mascotDictionary.isMade(7));
    EXPECT_TRUE(a.sameContent(b));
}
