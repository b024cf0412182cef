/*
 * Holds the table of actions an entry can do after its reply, and turns a chosen row into the
 * Mode, Operation and Code texts for entry k. find maps a caption to a row. texts then builds the
 * statements through ActionStatements, reading either the template columns or the worked-example
 * columns. Rows that are not Statements give empty texts. The Images code form repeats one picture
 * statement for each image that dressImageCount counts, so it depends on the project's image
 * names.
 */
#include "actiontemplates.h"

#include "project/actionstatements.h"
#include "project/listends.h"

namespace ActionTemplates {

namespace {

// What a change of clothes puts in for every picture until the author names
// the new files.
const char Placeholder[] = "ここに変更後の画像ファイル所在を書きます";

// Addresses and words of the worked examples, on the reserved example domain.
const char PageAddress[] = "http://www.example.jp/~mascot/xxx.htm";
const char PictureAddress[] = "http://www.example.jp/~mascot/cg/xxx.jpg";
const char WavAddress[] = "http://www.example.jp/~mascot/sound/xxx.wav";
const char MidiAddress[] = "http://www.example.jp/~mascot/sound/xxx.mid";
const char FileAddress[] = "http://www.example.jp/~mascot/file/xxx.txt";
const char ExciteWord[] = "抹茶アイス";
const char InfoseekWord[] = "おにぎり";
const char MailAddress[] = "mascot@example.jp";

// caption, kind, mode name, template operand form and operand, code form and
// value, then the worked example: operand form, operand and code value.
// clang-format off
const Action table[] = {
    {"無し", Kind::None, nullptr, Operand::Quoted, nullptr, Code::None, nullptr, Operand::Quoted, nullptr, nullptr},
    {"点滅マーカーを変更します", Kind::Statement, "chgBlinkMarker", Operand::Quoted, "ここに点滅させたい文字を書きます", Code::None, nullptr, Operand::Quoted, "メニューをクリックしてね！！", nullptr},
    {"決め台詞を変更します", Kind::Statement, "chgKimezerifu", Operand::Quoted, "ここに変更後の決め台詞を書きます", Code::None, nullptr, Operand::Quoted, "お話の続きをしませんか？", nullptr},
    {"話しを終えた後の表情を変更します", Kind::Statement, "chgLastHyouzyou", Operand::Raw, "] = ここに話しが終了した後の画像番号を半角数字で書きます;", Code::None, nullptr, Operand::Raw, "] = 2;//数字の部分へ画像の番号を記入", nullptr},
    {"現在時刻をしゃべらせます", Kind::Clock, nullptr, Operand::Quoted, nullptr, Code::None, nullptr, Operand::Quoted, nullptr, nullptr},
    {"最初の台詞を終えた後、続けて台詞を表示します", Kind::Statement, "TalkContinue", Operand::Quoted, "ここに後半続けて話す台詞を書きます", Code::Option, "] = ここに後半の表情の画像番号を半角数字で書きます;", Operand::Quoted, "・・・・というわけなんですよ～！！", "] = 1;//数字の部分へ画像の番号を記入"},
    {"メニューを指定した数だけスクロールさせます", Kind::Statement, "MenuScroll", Operand::Raw, "] = ここにスクロールさせる数を半角数字で書きます;", Code::None, nullptr, Operand::Raw, "] = -3;//上へスクロールする場合はマイナス", nullptr},
    {"しゃべるスピードを変更します（単位ミリ秒）", Kind::Statement, "chgTalkSpeed", Operand::Raw, "] = ここに単位ミリ秒で設定します（１以上の半角数字）;", Code::None, nullptr, Operand::Raw, "] = 25;//一文字に付き２５ミリ秒で表示します", nullptr},
    {"新しくウインドウを開きます", Kind::Statement, "WindowOpen", Operand::Quoted, "ここにリンク先のＵＲＬを書きます", Code::None, nullptr, Operand::Quoted, PageAddress, nullptr},
    {"頂き物ＣＧを展示します", Kind::Statement, "WindowOpen", Operand::Quoted, "ここにＣＧの所在（ＵＲＬ）を書きます", Code::None, nullptr, Operand::Quoted, PictureAddress, nullptr},
    {"指定したＵＲＬへジャンプします", Kind::Statement, "url", Operand::Quoted, "ここにリンク先のＵＲＬを書きます", Code::None, nullptr, Operand::Quoted, PageAddress, nullptr},
    {"指定したLumipalにバトンタッチします", Kind::Statement, "url", Operand::Quoted, "ここにマスコットのＵＲＬを書きます", Code::None, nullptr, Operand::Quoted, PageAddress, nullptr},
    {"マスコットをパターン(1)に着替えさせます", Kind::Statement, "ChgUniform1", Operand::Raw, "] = 1;//（変更の必要ありません）", Code::Images, Placeholder, Operand::Raw, "] = 1;//（変更の必要ありません）", PictureAddress},
    {"マスコットをパターン(2)に着替えさせます", Kind::Statement, "ChgUniform2", Operand::Raw, "] = 2;//（変更の必要ありません）", Code::Images, Placeholder, Operand::Raw, "] = 2;//（変更の必要ありません）", PictureAddress},
    {"マスコットをパターン(3)に着替えさせます", Kind::Statement, "ChgUniform3", Operand::Raw, "] = 3;//（変更の必要ありません）", Code::Images, Placeholder, Operand::Raw, "] = 3;//（変更の必要ありません）", PictureAddress},
    {"マスコットを元の服装に戻します", Kind::Statement, "ChgUniform0", Operand::Raw, "] = 0;//（変更の必要ありません）", Code::Images, Placeholder, Operand::Raw, "] = 0;//（変更の必要ありません）", PictureAddress},
    {"指定した文字でＹＡＨＯＯ！を検索します", Kind::Statement, "SearchYAHOO", Operand::Quoted, "ここに検索したい文字を書きます", Code::None, nullptr, Operand::Quoted, "ねこみみ　メイド", nullptr},
    {"指定した文字でＥｘｃｉｔｅを検索します", Kind::Statement, "SearchExcite", Operand::Quoted, "ここに検索したい文字を書きます", Code::None, nullptr, Operand::Quoted, ExciteWord, nullptr},
    {"指定した文字でＩｎｆｏｓｅｅｋを検索します", Kind::Statement, "Searchinfoseek", Operand::Quoted, "ここに検索したい文字を書きます", Code::None, nullptr, Operand::Quoted, InfoseekWord, nullptr},
    {"キーワード入力形式でＹＡＨＯＯ！を検索します", Kind::Statement, "SearchYAHOO", Operand::Raw, "] = 0;//（変更の必要ありません）", Code::None, nullptr, Operand::Raw, "] = 0;//（変更の必要ありません）", nullptr},
    {"キーワード入力形式でＥｘｃｉｔｅを検索します", Kind::Statement, "SearchExcite", Operand::Raw, "] = 0;//（変更の必要ありません）", Code::None, nullptr, Operand::Raw, "] = 0;//（変更の必要ありません）", nullptr},
    {"キーワード入力形式でＩｎｆｏｓｅｅｋを検索します", Kind::Statement, "Searchinfoseek", Operand::Raw, "] = 0;//（変更の必要ありません）", Code::None, nullptr, Operand::Raw, "] = 0;//（変更の必要ありません）", nullptr},
    {"指定したアドレスにメールします", Kind::Statement, "mail", Operand::Quoted, "ここにメールアドレスを書きます", Code::None, nullptr, Operand::Quoted, MailAddress, nullptr},
    {"制作者にタイトル付きでメールします", Kind::Statement, "mailTitle", Operand::Quoted, "ここにメールのタイトルを書きます", Code::None, nullptr, Operand::Quoted, "キリ番ゲットしました！！", nullptr},
    {"指定したＷＡＶファイルをダウンロードします", Kind::Statement, "download", Operand::Quoted, "ここにダウンロードするＷＡＶファイル名を書きます", Code::None, nullptr, Operand::Quoted, WavAddress, nullptr},
    {"指定したＭＩＤＩファイルをダウンロードします", Kind::Statement, "download", Operand::Quoted, "ここにダウンロードするＭＩＤＩファイル名を書きます", Code::None, nullptr, Operand::Quoted, MidiAddress, nullptr},
    {"指定したファイルをダウンロードします", Kind::Statement, "download", Operand::Quoted, "ここにダウンロードするファイル名を書きます", Code::None, nullptr, Operand::Quoted, FileAddress, nullptr},
    {"指定した文字をアラート表示します", Kind::Statement, "DisplayAlert", Operand::Quoted, "ここに記入した文字がウインドウに表示されます", Code::None, nullptr, Operand::Quoted, "これがアラート表示です・・・テストしてね！（＾＾", nullptr},
    {"指定した文字をブラウザーのステータスに表示します", Kind::Statement, "DisplayStatus", Operand::Quoted, "ここに記入した文字がブラウザーのステータスに表示されます", Code::None, nullptr, Operand::Quoted, "ほらほら、ここがステータスだよ～！！分かった？？", nullptr},
    {"テキストを指定色に変更します", Kind::Statement, "ChgTxtColor", Operand::Quoted, "ここに変更後のテキスト色を書きます", Code::None, nullptr, Operand::Raw, "] = \"red\";//blue,red,black,white...etc.", nullptr},
    {"背景色を指定色に変更します", Kind::Statement, "ChgBgColor", Operand::Quoted, "ここに変更後の背景色を書きます", Code::None, nullptr, Operand::Raw, "] = \"blue\";//blue,red,black,white...etc.", nullptr},
};
// clang-format on

QString operation(Operand form, int k, const char *value)
{
    // Raw values carry their own closing bracket, assignment and semicolon. For k = 3 and "] =
    // 25;…", the result reads strAction[3] = 25;… with the value's trailing comment kept.
    const QString text = QString::fromUtf8(value);
    return form == Operand::Quoted ? ActionStatements::quotedOperation(k, text)
                                   : ActionStatements::rawOperation(k, text);
}

QString code(Code form, int k, const char *value, const MascotProject &project)
{
    const QString text = QString::fromUtf8(value);
    switch (form) {
    case Code::None:
        return {};
    case Code::Option:
        return ActionStatements::optionCode(k, text);
    // A change of clothes ignores k: it writes the same text once for each image number, from 0 up
    // to the count.
    case Code::Images: {
        QString line;
        // With images 0 to 4 named and slot 5 empty, the count is 5, and the box gets imageCode(0,
        // text) through imageCode(4, text) joined with nothing in between.
        const int count = dressImageCount(project);
        for (int i = 0; i < count; ++i)
            line += ActionStatements::imageCode(i, text);
        return line;
    }
    }
    // The switch returns for all three forms, so this is reached only for a value outside the
    // enumerators.
    return {};
}

} // namespace

std::span<const Action> actions()
{
    // The span covers the whole static array, so its order and count are the table's own, and
    // index 0 is the "無し" row.
    return table;
}

const Action *find(const QString &caption)
{
    // An empty caption goes straight to the no-action row without comparing. A non-empty caption
    // is compared exactly after UTF-8 conversion, and the first matching row wins.
    if (caption.isEmpty())
        return &table[0];
    for (const Action &action : table) {
        if (caption == QString::fromUtf8(action.caption))
            return &action;
    }
    // Captions not in the table give null, which callers must check before dereferencing.
    return nullptr;
}

Texts texts(const Action &action, int k, bool example, const MascotProject &project)
{
    // None and Clock rows give three empty strings; the clock's question comes from clockQuestion
    // instead.
    if (action.kind != Kind::Statement)
        return {};
    Texts t;
    // Mode always comes from the template's mode column; only the operand and the code switch for
    // the example.
    t.mode = ActionStatements::mode(k, QString::fromUtf8(action.mode));
    // The example's operand form can differ from the template's. For the two colour rows the
    // template is Quoted, but the example is Raw with its quotes written inside the value.
    t.operation = example ? operation(action.exampleOperand, k, action.exampleOperation)
                          : operation(action.operand, k, action.operation);
    // Only the code value switches here; the code form stays action.code for both the template and
    // the example.
    t.code = code(action.code, k, example ? action.exampleCode : action.codeValue, project);
    return t;
}

int dressImageCount(const MascotProject &project)
{
    // Counts named images from slot 0 up to the first empty name, within Slots::Images slots. Zero
    // means slot 0 itself has no name.
    const int named = ListEnds::imagesByName(project, Slots::Images);
    // Without any image the page still has two pictures to dress.
    return named == 0 ? 2 : named;
}

QString clockQuestion()
{
    // A fixed sample question, the same for every entry and project.
    return QStringLiteral("現在の時刻は？（一例）");
}

} // namespace ActionTemplates
