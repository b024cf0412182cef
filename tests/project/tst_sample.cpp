/*
 * Checks what loadSampleProject and loadBlankProject put into a project. For the sample, the tests
 * cover that it loads only once and only into empty slots, its fixed texts, the waiting menu built
 * from the date, name and author, and the shape and links of its scenario tree. They also cover
 * its action statements and that every address in it lies under the example domains. For the blank
 * project, they check that it replaces the sample and that a later sample load adds nothing. The
 * Sample fixture loads the sample with the fixed date Day before each test.
 */
#include "testsupport.h"

#include "project/listends.h"
#include "project/mascotjson.h"
#include "project/mascotproject.h"
#include "project/sampleproject.h"

#include <QRegularExpression>
#include <QUrl>
#include <map>
#include <set>

namespace {

// A fixed date keeps the dated line of the waiting menu predictable.
const QDate Day(2003, 4, 5);

struct Sample : ::testing::Test
{
    Sample() { loadSampleProject(p, Day); }
    MascotProject p;
};

} // namespace

TEST_F(Sample, LoadsOnceAndOnlyIntoItsOwnSlots)
{
    // The first load sets defaultsLoaded; after that, a second load must not overwrite the edited
    // name.
    EXPECT_TRUE(p.defaultsLoaded);
    p.mascotName = QStringLiteral("edited");
    loadSampleProject(p, Day);
    EXPECT_EQ(p.mascotName, "edited");

    MascotProject q;
    // The chained assignment puts "kept" into five slots the sample would fill; loading must leave
    // each of them alone.
    q.mascotImage[4].gazouName = q.mascotAisatu[4].aisatu = q.mascotMatiuke[20] = q.entry(10, 0).toi =
        q.entry(1, 13).toi = QStringLiteral("kept");
    loadSampleProject(q, Day);
    EXPECT_EQ(q.mascotImage[4].gazouName, "kept");
    EXPECT_EQ(q.mascotAisatu[4].aisatu, "kept");
    EXPECT_EQ(q.mascotMatiuke[20], "kept");
    EXPECT_EQ(q.entry(10, 0).toi, "kept");
    EXPECT_EQ(q.entry(1, 13).toi, "kept");
}

TEST_F(Sample, FixedValues)
{
    EXPECT_EQ(p.mascotKidouGamen, "mascot_fudan.jpg");
    EXPECT_EQ(p.mascotBgm, "orange.mid");
    EXPECT_EQ(p.mascotHaikeiGamen, "Pipora.jpg");
    EXPECT_EQ(p.mascotBgmCount, 3);
    EXPECT_EQ(p.mascotName, "Mimiruちゃん");
    EXPECT_EQ(p.mascotDousa, "ローカル環境バージョン");
    EXPECT_EQ(p.mascotSyumi, "お料理、格闘技、ＲＰＧゲーム");
    EXPECT_EQ(p.mascotKimezerifu, "はい！ご用件は何ですか？・・・");
    EXPECT_EQ(p.mascotTokugi, "お菓子作り、整体、Mimiruちゃんパンチ");
    EXPECT_EQ(p.mascotHitokoto, "遊んでもらえたら嬉しいです。（＾＾");
    for (const QString *measure : {&p.mascotBasuto, &p.mascotUesuto, &p.mascotHippu})
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[1-9][0-9]$")).match(*measure).hasMatch());

    EXPECT_EQ(p.mascotImage[3], (GazouEntry{"ほよよ", "mascot_hoyoyo.jpg"}));
    // Four named pictures: slots 0..3.
    EXPECT_EQ(ListEnds::imagesByName(p), 4);
    EXPECT_EQ(p.mascotTitle[0], "Lumipal 0.4000.1 for Mimiruちゃんの休日");
    EXPECT_EQ(p.mascotTitle[1], "LumipalMimiruちゃんを起動します☆\\nNowLoading...");

    EXPECT_EQ(p.mascotAisatu[0].aisatu, "・・・ようこそMimiruちゃんの休日へ！！・・・LumipalのMimiruです☆・・・");
    EXPECT_EQ(p.mascotAisatu[0].gazouBangou, 3);
    EXPECT_EQ(p.mascotAisatu[3].gazouName, "笑う");
    EXPECT_EQ(ListEnds::greetings(p), 4);

    EXPECT_EQ(p.strCmbMenuFontColor, "ダークブルー２");
    EXPECT_EQ(p.strTxtMenuFontColor, "#006699");
    EXPECT_EQ(p.strTxtButtonBaseColor, "#cccccc");
    EXPECT_EQ(p.intCmbButtonFontSize, 11);
    EXPECT_EQ(p.varTxtMascotLeft, "0");
    EXPECT_EQ(p.strTxtSyuuryouSerifu, "さようなら、またご訪問してくださいね・・・");

    // Six counter pictures, most significant digit first.
    const QRegularExpression tag(QStringLiteral("<IMG src=\"([^\"]+)\\?keta=([^\"]+)\" height=\"14\" width=\"14\">"));
    QStringList digits;
    for (auto it = tag.globalMatch(p.counterExample); it.hasNext();)
        digits << it.next().captured(2);
    EXPECT_EQ(digits, QStringList({"6+", "5", "4", "3", "2", "1"}));
    // Removing every tag leaves nothing, so the counter is made of these six tags alone.
    EXPECT_TRUE(QString(p.counterExample).remove(tag).isEmpty());
    EXPECT_EQ(p.mascotAcsessCounter, p.counterExample);
}

TEST_F(Sample, WaitingMenuFromTheDateNameAndAuthor)
{
    const auto &m = p.mascotMatiuke;
    // The first line is 49 hyphens.
    EXPECT_EQ(m[0], QString(49, u'-'));
    EXPECT_EQ(m[2], "　更新日：2003年4月5日");
    EXPECT_EQ(m[3], "　マスコット名前　Mimiruちゃん");
    EXPECT_EQ(m[4], "　マスコット作者　" + p.mascotSakusya);
    EXPECT_EQ(m[16], "■開発中～（＾＾／");
    EXPECT_EQ(m[19], "■");
    EXPECT_EQ(ListEnds::textLines(m), 20);

    p.mascotName = QStringLiteral("Koemi");
    // Rebuilding rewrites the date and name lines; the date has no zero padding (4月5日, 12月31日).
    makeWaitingMenu(p, QDate(2010, 12, 31));
    EXPECT_EQ(m[2], "　更新日：2010年12月31日");
    EXPECT_EQ(m[3], "　マスコット名前　Koemi");
}

TEST_F(Sample, ScenarioTreeHasItsShapeAndLinks)
{
    // Entries per scenario, summing to 108.
    const int counts[] = {24, 13, 6, 9, 9, 4, 10, 13, 10, 10};
    EXPECT_EQ(ListEnds::scenarios(p, ListEnds::PageScenarios), 10);
    int total = 0;
    for (int n = 0; n < 10; ++n) {
        EXPECT_EQ(ListEnds::entries(p.scenario(n), ListEnds::FileEntries), counts[n]) << "scenario " << n;
        total += counts[n];
    }
    EXPECT_EQ(total, 108);

    // Where an entry leads when it does not stay in its own menu.
    const std::map<std::pair<int, int>, int> links = {
        {{0, 0}, 7}, {{0, 2}, 5}, {{0, 3}, 4}, {{0, 4}, 6}, {{0, 5}, 8}, {{0, 16}, 9},
        {{3, 7}, 2}, {{5, 3}, 2}, {{7, 0}, 8}, {{7, 4}, 9},
    };
    for (int n = 0; n < 10; ++n) {
        for (int k = 0; k < counts[n]; ++k) {
            // Without a listed link, an entry stays in its scenario, and the last one returns to
            // 0, except in scenario 5. For example, (2,5) is the last of 6 entries and leads to 0,
            // while (5,3), the last of scenario 5, is listed and leads to 2.
            const bool last = k == counts[n] - 1 && n != 5;
            const auto link = links.find({n, k});
            const int next = link != links.end() ? link->second : last ? 0 : n;
            EXPECT_EQ(p.entry(n, k).nextSinarioNo, next) << n << "/" << k;
            const SinarioEntry &e = p.entry(n, k);
            // Each entry's picture name and file must match the image slot its number points at.
            EXPECT_EQ(p.mascotImage[e.gazouBangou], (GazouEntry{e.gazouName, e.gazouSyozai})) << n << "/" << k;
        }
    }

    EXPECT_EQ(p.entry(0, 0), (SinarioEntry{"Lumipal新機能ガイド", "そうですね～、じゃあ、こんな感じです・・・", "笑う",
                                           "mascot_warau.jpg", 1, "無し", "", "", "", 7}));
    EXPECT_EQ(p.entry(0, 2).toi, "近所の喫茶店の大盛り抹茶アイス");
    EXPECT_EQ(p.entry(2, 5).toi, "最初のお話に戻る");
    EXPECT_EQ(p.entry(5, 0).toi, "お値段");
    EXPECT_EQ(p.entry(5, 0).henzi, "ええと、確か４５０円です・・・");
    EXPECT_EQ(p.entry(1, 0).toi, "基本的な会話");
    EXPECT_EQ(p.entry(7, 0).toi, "インターネット対応検索機能・・・");
    EXPECT_EQ(p.entry(8, 0).toi, "＜ねこみみ＞で検索する（ＹＡＨＯＯ！）");
    EXPECT_EQ(p.entry(9, 0).toi, "Lumipalに関する問い合わせ");
}

TEST_F(Sample, ActionsAreTheStatementsTheConversationEditorWrites)
{
    struct Expected
    {
        int n, k;
        const char *mode;
        // The operation text is compared in full only for entries that give one.
        const char *operation;   // null: only the form is checked
    };
    const Expected actions[] = {
        {0, 1, "WindowOpen", nullptr},
        {0, 15, "url", nullptr},
        {0, 18, "SearchYAHOO", "strAction[18] = \"\";"},
        {0, 19, "url", nullptr},
        {0, 20, "url", nullptr},
        {6, 0, "url", nullptr}, {6, 1, "url", nullptr}, {6, 2, "url", nullptr}, {6, 3, "url", nullptr},
        {6, 4, "url", nullptr}, {6, 5, "url", nullptr}, {6, 7, "url", nullptr}, {6, 8, "url", nullptr},
        {7, 0, "MenuScroll", "strAction[0] = 6;"},
        {7, 1, "ChgUniform1", "strAction[1] = 1;//（変更の必要ありません）"},
        {7, 2, "ChgUniform0", "strAction[2] = 0;//（変更の必要ありません）"},
        {7, 5, "MenuScroll", "strAction[5] = -3;"},
        {7, 6, "chgTalkSpeed", "strAction[6] = 25;"},
        {7, 7, "chgLastHyouzyou", "strAction[7] = 2;"},
        {7, 8, "DisplayAlert", nullptr},
        {7, 9, "chgKimezerifu", "strAction[9] = \"も～～っ、しょうがないから許して、あ・げ・る・・・（笑）\";"},
        {7, 10, "chgBlinkMarker", "strAction[10] = \"爆破５秒前！！\";"},
        {7, 11, "TalkContinue", nullptr},
        {8, 0, "SearchYAHOO", "strAction[0] = \"ねこみみ\";"},
        {8, 1, "Searchinfoseek", nullptr}, {8, 2, "SearchExcite", nullptr},
        {8, 3, "SearchYAHOO", "strAction[3] = \"\";"},
        {8, 4, "Searchinfoseek", "strAction[4] = \"\";"},
        {8, 5, "SearchExcite", "strAction[5] = \"\";"},
        {9, 0, "mailTitle", "strAction[0] = \"Lumipalに関する問い合わせ\";"},
        {9, 4, "mailTitle", "strAction[4] = \"キリ番ゲットしました！！\";"},
        {9, 1, "mailTitle", nullptr}, {9, 2, "mailTitle", nullptr}, {9, 3, "mailTitle", nullptr},
        {9, 5, "mailTitle", nullptr}, {9, 6, "mailTitle", nullptr}, {9, 7, "mailTitle", nullptr},
    };
    std::set<std::pair<int, int>> withAction;
    for (const Expected &a : actions) {
        SCOPED_TRACE(testing::Message() << a.n << "/" << a.k);
        withAction.insert({a.n, a.k});
        const SinarioEntry &e = p.entry(a.n, a.k);
        // For example, k=7 with MenuScroll must read strMode[7] = "MenuScroll";.
        EXPECT_EQ(e.actionMode, QStringLiteral("strMode[%1] = \"%2\";").arg(a.k).arg(QLatin1String(a.mode)));
        EXPECT_TRUE(e.actionOperation.startsWith(QStringLiteral("strAction[%1] = ").arg(a.k)));
        // An operation may end in a // remark after the semicolon, as the ChgUniform entries do.
        EXPECT_TRUE(e.actionOperation.endsWith(u';') || e.actionOperation.contains(QLatin1String(";//")));
        if (a.operation) {
            EXPECT_EQ(e.actionOperation, QString::fromUtf8(a.operation));
        }
        EXPECT_NE(e.action, "無し");
    }
    EXPECT_EQ(p.entry(7, 9).action, "決め台詞を変更します");
    EXPECT_EQ(p.entry(9, 0).action, "制作者にタイトル付きでメールします");
    EXPECT_EQ(p.entry(6, 0).action, "指定したLumipalにバトンタッチします");
    EXPECT_EQ(p.entry(0, 15).action, "指定したＵＲＬへジャンプします");
    EXPECT_EQ(p.entry(0, 18).action, "キーワード入力形式でＹＡＨＯＯ！を検索します");

    EXPECT_EQ(p.entry(7, 11).actionCode, "strOption[11] = 1;");
    EXPECT_EQ(p.entry(7, 2).actionCode,
              "AnimeImage [0].src = \"mascot_fudan.jpg\";AnimeImage [1].src = \"mascot_warau.jpg\";"
              "AnimeImage [2].src = \"mascot_gokigennaname.jpg\";AnimeImage [3].src = \"mascot_hoyoyo.jpg\";");
    EXPECT_EQ(p.entry(7, 1).actionCode.count(QLatin1String("AnimeImage [")), 4);

    // Every entry not listed above must have no action and empty statement texts.
    for (int n = 0; n < 10; ++n) {
        for (int k = 0; k < ListEnds::entries(p.scenario(n), 31); ++k) {
            const SinarioEntry &e = p.entry(n, k);
            if (withAction.count({n, k}))
                continue;
            EXPECT_EQ(e.action, "無し") << n << "/" << k;
            EXPECT_TRUE(e.actionMode.isEmpty() && e.actionOperation.isEmpty() && e.actionCode.isEmpty());
        }
    }
}

// Every address the sample names lies under the example domains.
TEST_F(Sample, NamesNoRealSite)
{
    QStringList texts;
    // Only fields with a text member are collected, read through the member pointer.
    for (const auto &fields : {profileFields(), optionFields()})
        for (const ScalarField &f : fields)
            if (f.text)
                texts << p.*f.text;
    for (int n = 0; n < 10; ++n)
        for (const SinarioEntry &e : p.scenario(n))
            texts << e.henzi << e.actionOperation << e.actionCode;
    // Catches both http(s) addresses and name@host forms; the host is taken from the URL or from
    // after the @.
    const QRegularExpression address(QStringLiteral("(https?://[^\"\\s]+)|([\\w.]+@[\\w.]+)"));
    int found = 0;
    for (const QString &t : texts) {
        for (auto it = address.globalMatch(t); it.hasNext();) {
            const auto m = it.next();
            const QString host = m.captured(1).isEmpty() ? m.captured(2).section(u'@', 1) : QUrl(m.captured(1)).host();
            EXPECT_TRUE(host.endsWith(QLatin1String("example.com")) || host.endsWith(QLatin1String("example.jp")))
                << m.captured(0).toStdString();
            ++found;
        }
    }
    // More than 15 matches, so the check cannot pass by finding no addresses at all.
    EXPECT_GT(found, 15);
}

// A blank start replaces whatever the project held (here the sample) with
// one greeting and one entry that show the placeholder picture; it names no
// sample file and leaves the author's own fields empty, and the sample is
// not filled in over it afterwards.
TEST(BlankProject, HoldsOneGreetingOneEntryAndNothingOfTheSample)
{
    MascotProject p;
    loadSampleProject(p, Day);
    // Scenario 110 lies beyond the page's scenarios, yet the blank start still empties it.
    p.entry(110, 3).toi = QStringLiteral("beyond the window's scenarios");
    loadBlankProject(p);

    EXPECT_TRUE(p.defaultsLoaded);
    EXPECT_EQ(ListEnds::greetings(p), 1);
    EXPECT_EQ(ListEnds::imagesByName(p), 1);
    EXPECT_EQ(ListEnds::imagesByFile(p), 1);
    EXPECT_EQ(ListEnds::scenarios(p, ListEnds::PageScenarios), 1);
    EXPECT_EQ(ListEnds::entries(p.scenario(0), ListEnds::PageEntries), 1);
    EXPECT_EQ(p.entry(110, 3), SinarioEntry());
    const GazouEntry placeholder{QStringLiteral("仮の画像"), QStringLiteral("kurumi_placeholder.png")};
    EXPECT_EQ(p.mascotImage[0], placeholder);
    EXPECT_EQ(p.mascotKidouGamen, placeholder.gazouSyozai);
    // The greeting points at the placeholder picture, number 0.
    EXPECT_EQ(p.mascotAisatu[0], (AisatuEntry{"こんにちは。", placeholder.gazouName, placeholder.gazouSyozai, 0}));
    const SinarioEntry &e = p.entry(0, 0);
    EXPECT_FALSE(e.toi.isEmpty());
    EXPECT_FALSE(e.henzi.isEmpty());
    EXPECT_EQ((GazouEntry{e.gazouName, e.gazouSyozai}), placeholder);
    EXPECT_EQ(e.nextSinarioNo, 0);

    for (const QString *own : {&p.mascotName, &p.mascotSakusya, &p.mascotSaito, &p.mascotMail, &p.mascotHp,
                               &p.mascotUrl, &p.mascotHitokoto, &p.mascotBgm, &p.mascotHaikeiGamen,
                               &p.mascotAcsessCounter})
        EXPECT_TRUE(own->isEmpty()) << own->toStdString();

    // Not a trace of the sample anywhere in the project.
    const QByteArray json = MascotJson::toText(p);
    // The JSON text holds every field, so none of these sample fragments may appear anywhere in
    // it.
    for (const char *sample : {"Mimiru", "mascot_", "あおい", "example", "Pipora.jpg", "orange.mid"})
        EXPECT_FALSE(json.contains(sample)) << sample;

    loadSampleProject(p, Day);
    // defaultsLoaded is already set, so loading the sample changes nothing.
    EXPECT_EQ(MascotJson::toText(p), json) << "the sample must not be filled in over a blank start";
}
