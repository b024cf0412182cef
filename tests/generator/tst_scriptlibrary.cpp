/*
 * Checks the script library section: its standard function blocks appear in a fixed order, each
 * headed by one comment line and closed by a set number of empty lines, with tab-only indentation
 * and a fixed series of status texts. It also checks that the farewell text is the only project
 * value reaching the library, escaped so it cannot leave its single-quoted alert. Both tests run
 * on the shared section fixture, whose host collects the written source and the status texts.
 */
#include "sectionfixture.h"

#include "generator/pagesink.h"
#include "generator/pagebuilder.h"
#include "generator/sections.h"
#include "project/mascotproject.h"

#include <QTemporaryDir>

namespace {

using LibraryFixture = SectionFixture;

} // namespace

TEST_F(LibraryFixture, BlocksComeInPageOrderEachClosedByItsEmptyLines)
{
    // The comment line of every block; the number says how many empty lines
    // close the block.
    const std::pair<const char *, int> blocks[] = {
        {"//作者ＨＰへジャンプする関数", 1},
        {"//フォーム内容を送信する関数", 1},
        {"//レスの内容を表示する関数", 1},
        {"//会話の内容を表示する関数", 1},
        {"//オブジェクトの非表示関数", 1},
        {"//オブジェクトの表示関数", 1},
        {"//マスコットのプロフィールを表示する関数", 1},
        {"//作者へタイトル付きのメールを送信する関数", 1},
        {"//お友達へメールを送信する関数（リンク先を表示）", 1},
        {"//マスコットを最新の情報に更新する関数", 1},
        {"//デスクトップに常駐させる関数（ＩＥ５以降）", 1},
        {"//配信方法について表示する関数", 1},
        {"//アニメーション関数", 1},
        {"//お約束の機能搭載・・・（爆）", 1},
        {"//マスコットの台詞を１文字ずつ表示する関数", 1},
        {"//台詞を表示した後にしばらく間をとる関数", 1},
        {"//マスコットの台詞を初期状態に戻す関数", 1},
        {"//カーソルを点滅させて入力待ちであることを訪問者にお知らせする関数", 1},
        {"//ダウンロード経過表示関数", 2},
        {"//起動時に挨拶する関数", 1},
        {"//画像クリッピング関数", 2},
        {"//Lumipalの返事を表示する関数", 2},
        {"//Lumipalアクション関数", 1},
        {"//時刻をメッセージ表示する関数", 1},
        {"//時刻に応じた返事を取得する関数", 1},
        {"//マスコットのステータスを表示する関数", 1},
        {"//しゃべるスピードを調整する関数", 1},
        {"//お話の内容を初期化する関数", 1},
        {"//画像クリッピング関数（画像サイズをアニメーションで変更）", 1},
        {"//Lumipalのアクション用データを初期化する関数", 1},
        {"//マスコットの表情を変更する関数", 1},
        {"//乱数を取得する関数", 1},
        {"//レイヤーを移動する関数", 1},
        {"//ブラウザー判別関数", 1},
        {"//挨拶でwavファイルを再生する関数(IE)", 1},
        {"//終了時の挨拶とwavファイルを再生する関数", 1},
        {"//触ったときしゃべらせる関数・・・搭載推奨。（爆）", 1},
    };
    // The library must open with its heading and one empty line, so the block scan below starts at
    // index 2.
    const QStringList written = lines(writeLibrary);
    ASSERT_GE(written.size(), 3);
    EXPECT_EQ(written[0], "//Lumipal標準関数ライブラリ");
    EXPECT_EQ(written[1], "");

    // Block comments are the only lines that start with "//".
    QList<int> starts;
    for (int i = 2; i < written.size(); ++i) {
        if (written[i].startsWith("//"))
            starts.append(i);
    }
    // Matching the count of comment lines shows that no block is missing, added or split by a
    // stray comment; the order is then checked pair by pair.
    ASSERT_EQ(starts.size(), int(std::size(blocks)));
    EXPECT_EQ(starts[0], 2);
    for (int b = 0; b < starts.size(); ++b) {
        EXPECT_EQ(written[starts[b]], QString::fromUtf8(blocks[b].first));
        const int end = b + 1 < starts.size() ? starts[b + 1] : written.size();
        int empty = 0;
        while (empty < end && written[end - 1 - empty].isEmpty())
            ++empty;
        EXPECT_EQ(empty, blocks[b].second) << blocks[b].first;
    }

    // Indentation is made of TABs only.
    for (const QString &line : written)
        EXPECT_FALSE(line.startsWith(u' ')) << line.toStdString();

    EXPECT_EQ(host.statuses, QStringList({"プログラムを記述中・・・Lumipal標準ライブラリ・・・", "コメントアウト追加中・・・",
                                          "話題を変更するプログラムを記述中・・・",
                                          "Lumipal標準ライブラリを記述完了しました・・・"}));
}

TEST_F(LibraryFixture, FarewellLineIsTheOnlyProjectValueAndStaysInsideItsLiteral)
{
    // Each case traces the escaping: an apostrophe gets a backslash, CR LF becomes a single \n
    // escape, and the slash of </script> is escaped so the page's script block is not closed
    // early.
    const std::pair<const char *, const char *> cases[] = {
        {"", "\talert('');"},
        {"また来てね♪", "\talert('また来てね♪');"},
        {"It's\r\nover</script>", "\talert('It\\'s\\nover<\\/script>');"},
    };
    for (const auto &[value, expected] : cases) {
        host.source.clear();
        project.strTxtSyuuryouSerifu = QString::fromUtf8(value);
        const QStringList written = lines(writeLibrary);
        const qsizetype at = written.indexOf("function voicePlaySayounara(){");
        ASSERT_GE(at, 0);
        // The alert is only looked for within seven lines of the function header, so a match
        // elsewhere in the library does not count.
        const QStringList body = written.mid(at, 7);
        EXPECT_TRUE(body.contains(QString::fromUtf8(expected))) << value;
    }

    // Nothing else of the project reaches the library.
    host.source.clear();
    project.strTxtSyuuryouSerifu.clear();
    // Output with an empty farewell is the reference; setting the name and catchphrase must leave
    // it unchanged line for line.
    const QString plain = lines(writeLibrary).join('\n');
    project.mascotName = "Mimi";
    project.mascotKimezerifu = "こんにちは";
    host.source.clear();
    EXPECT_EQ(lines(writeLibrary).join('\n'), plain);
}
