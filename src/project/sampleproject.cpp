/*
 * Fills a project either with a complete sample mascot or with a nearly empty starting mascot,
 * using the static tables of faces, profile values, greetings, talks and actions below.
 * loadSampleProject runs at most once per project, guarded by defaultsLoaded, and writes only the
 * slots its tables reach, leaving every other slot as it was. Scenario entries are first written
 * from the talk tables, then the action table is laid over chosen entries, so an action always
 * replaces the base values of its entry. loadBlankProject resets the whole project before putting
 * in placeholders, and both loaders end with the same design defaults from setDesign.
 */
#include "sampleproject.h"

#include "actionstatements.h"
#include "mascotproject.h"
#include "updatestamp.h"

#include "common/version.h"

#include <iterator>

namespace {

// The sample's author lives under the example domains; nothing it names
// points at a real site.
const char CounterScript[] = "http://www.example.jp/cgi-bin/counter.cgi";
// Shared by the profile's home-page field and the main-menu action that leads to the author's
// page, so both always name the same address.
const char AuthorHome[] = "http://www.example.jp/~aoi/";

// The four expressions, in image-number order.
enum Face { Fudan, Warau, Naname, Hoyoyo };

// Order matters here: a face's position is its image number, stored in gazouBangou, and the slot
// it fills in mascotImage. So Fudan is image 0 and Hoyoyo is image 3, matching the Face enum.
const GazouEntry faces[] = {
    {QStringLiteral("普段の表情"), QStringLiteral("mascot_fudan.jpg")},
    {QStringLiteral("笑う"), QStringLiteral("mascot_warau.jpg")},
    {QStringLiteral("ご機嫌斜め"), QStringLiteral("mascot_gokigennaname.jpg")},
    {QStringLiteral("ほよよ"), QStringLiteral("mascot_hoyoyo.jpg")},
};

// Pairs a text member of the project with its UTF-8 value, so that setValues can assign a whole
// table in one loop.
struct ProfileValue
{
    QString MascotProject::*field;
    const char *value;
};

// The 22 text fields of the profile. Age, sizes and birthday are text fields too, so they are
// given as strings. The startup-screen fields are set directly in loadSampleProject.
const ProfileValue profile[] = {
    {&MascotProject::mascotName, "Mimiruちゃん"},
    {&MascotProject::mascotBunrui, "Lumipal"},
    {&MascotProject::mascotUrl, "http://www.example.jp/~aoi/mimiru.htm"},
    {&MascotProject::mascotDousa, "ローカル環境バージョン"},
    {&MascotProject::mascotBaseUrl, "無し"},
    {&MascotProject::mascotSeibetu, "女"},
    {&MascotProject::mascotNenrei, "16"},
    {&MascotProject::mascotSintyou, "155"},
    {&MascotProject::mascotBasuto, "78"},
    {&MascotProject::mascotUesuto, "56"},
    {&MascotProject::mascotHippu, "80"},
    {&MascotProject::mascotSyumi, "お料理、格闘技、ＲＰＧゲーム"},
    {&MascotProject::mascotBirthMonth, "7"},
    {&MascotProject::mascotBirthDay, "7"},
    {&MascotProject::mascotKimezerifu, "はい！ご用件は何ですか？・・・"},
    {&MascotProject::mascotTenmetu, "click!"},
    {&MascotProject::mascotTokugi, "お菓子作り、整体、Mimiruちゃんパンチ"},
    {&MascotProject::mascotSakusya, "あおい"},
    {&MascotProject::mascotSaito, "Mimiruちゃんの休日"},
    {&MascotProject::mascotMail, "aoi@example.jp"},
    {&MascotProject::mascotHp, AuthorHome},
    {&MascotProject::mascotHitokoto, "遊んでもらえたら嬉しいです。（＾＾"},
};

// Each colour appears twice, as the name its picker shows and as its hex value. The three font
// sizes are numbers and are set by setDesign itself.
const ProfileValue options[] = {
    {&MascotProject::strCmbNakamiColor, "ブラック"},
    {&MascotProject::strTxtNakamiColor, "#000000"},
    {&MascotProject::strCmbWakuColor, "ブラック"},
    {&MascotProject::strTxtWakuColor, "#000000"},
    {&MascotProject::strCmbBaloonBaseColor, "ブラック"},
    {&MascotProject::strTxtBaloonBaseColor, "#000000"},
    {&MascotProject::strCmbBaloonFontColor, "ホワイト"},
    {&MascotProject::strTxtBaloonFontColor, "#ffffff"},
    {&MascotProject::strCmbMenuFontColor, "ダークブルー２"},
    {&MascotProject::strTxtMenuFontColor, "#006699"},
    {&MascotProject::strCmbButtonBaseColor, "グレー"},
    {&MascotProject::strTxtButtonBaseColor, "#cccccc"},
    {&MascotProject::strCmbButtonFontColor, "ホワイト"},
    {&MascotProject::strTxtButtonFontColor, "#ffffff"},
    {&MascotProject::varTxtMascotTop, "0"},
    {&MascotProject::varTxtMascotLeft, "0"},
    {&MascotProject::strTxtSyuuryouSerifu, "さようなら、またご訪問してくださいね・・・"},
};

struct Greeting
{
    // A null text means the greeting is made at load time from mascotSaito and mascotBunrui, so
    // the profile has to be set before the greetings.
    const char *aisatu; // null: built from the profile
    Face face;
};

// Greeting i goes into mascotAisatu slot i. Only the first one is built from the profile.
const Greeting greetings[] = {
    {nullptr, Hoyoyo},
    {"・・・いつもご訪問いただきまして有り難うございます・・・このホームページは作者の描いたＣＧや、"
     "ソフトウエアの公開などを行っています・・・", Fudan},
    {"・・・作者はいつも「明日から本気出す」って言っています・・・その明日は、まだ来ていないみたいです（＾＾；", Naname},
    {"・・・・ええと、それではしばらくしてマーカーが点滅したら、会話したい内容をお話メニューから"
     "選択してくださいね・・・・", Warau},
};

// One menu question of a scenario: the question, the reply, the face
// shown with it and the scenario that follows.
struct Talk
{
    const char *toi;
    const char *henzi;
    Face face;
    // next is the scenario number the entry leads to after its reply. 0 goes back to the main
    // menu, and a scenario pointing at its own number keeps the visitor in that scenario.
    int next;
};

// The closing entry shared by most sub-scenarios. Its next is 0, which leads back to the main
// menu.
const char BackToStart[] = "最初のお話に戻る";
const char BackToStartReply[] = "はい、最初のメニューに戻りますね・・・";

// Scenario 0. The action table refers to its entries by position: 1 is the gift-picture entry, 15
// the author's home page, and 18 to 20 the keyword search, the link page and the distribution
// page. Reordering these rows would move actions onto the wrong questions.
const Talk mainMenu[] = {
    {"Lumipal新機能ガイド", "そうですね～、じゃあ、こんな感じです・・・", Warau, 7},
    {"頂き物ＣＧを見せて！", "はい、お友達からいただいた素敵なＣＧです・・・新しいウインドウで開きますね（＾＾", Warau, 0},
    {"近所の喫茶店の大盛り抹茶アイス", "・・・あのお店の抹茶アイス、山盛りなんですよ～！！・・・思い出したら食べたくなってきました（＾＾", Warau, 5},
    {"このサイトには何があるの？", "ええと、このサイトの中身をご案内しますね・・・", Fudan, 4},
    {"他のLumipalを紹介して！", "はい、お友達のLumipalをご紹介します・・・みんな可愛いですよ～（＾＾", Warau, 6},
    {"インターネットで検索したい", "お任せください・・・検索のメニューを出しますね☆", Fudan, 8},
    {"Mimiruちゃんのプロフィール", "・・・Mimiruです。１６歳、趣味はお料理と格闘技とＲＰＧゲームです・・・よろしくお願いしますね（＾＾", Warau, 0},
    {"今日のお天気は？", "・・・ええと、窓の外を見てみますね・・・ほよよ？・・・ここからだと空が見えませんでした・・・", Hoyoyo, 0},
    {"好きな食べ物は？", "甘いものなら何でも大好きです・・・特にお団子には目がありません（＾＾", Warau, 0},
    {"休日は何をしているの？", "お菓子を焼いたり、道場で練習したり・・・あとは、ゲームで夜更かしです（＾＾；", Warau, 0},
    {"Mimiruちゃんパンチって？", "・・・それは秘密です！！・・・試してみたいなら、覚悟してくださいね（笑）", Naname, 0},
    {"最近ハマっていることは？", "整体の勉強です・・・肩こりに効くツボ、教えてあげましょうか？", Fudan, 0},
    {"Lumipalって何ですか？", "Lumipalは、ホームページに住んでお客様とお話しするマスコットです・・・わたしもその一人なんですよ☆", Fudan, 0},
    {"マスコットを作るには？", "作成ツールで名前や画像、会話を設定するだけです・・・とっても簡単ですよ（＾＾", Warau, 0},
    {"Lumipalはフリーソフト？", "はい、フリーウエアです・・・どなたでも自由に使っていただけます☆", Fudan, 0},
    {"作者のホームページへ", "作者のホームページにご案内しますね・・・また戻ってきてくださいね～", Warau, 0},
    {"Lumipalに関する問い合わせ", "お問い合わせの内容を選んでくださいね・・・", Fudan, 9},
    {"作者ってどんな人？", "・・・作者はいつも眠そうにしています・・・でも、絵を描くときだけは真剣なんですよ", Hoyoyo, 0},
    {"キーワードで検索する（ＹＡＨＯＯ！）", "調べたい言葉を入力してくださいね・・・", Fudan, 0},
    {"リンク集へ", "素敵なサイトがいっぱいのリンク集です・・・行ってらっしゃい（＾＾／", Warau, 0},
    {"Lumipal配布ページへ", "配布ページにご案内します・・・あなただけのマスコットを作ってみてくださいね☆", Warau, 0},
    {"ちょっと休憩しよう", "・・・ふぅ、お茶でもいかがですか？・・・お菓子もありますよ（＾＾", Fudan, 0},
    {"おすすめの曲は？", "いま流れている曲がお気に入りです・・・作者の手作りなんですよ☆", Warau, 0},
    {"またね！", "はい、またいつでも遊びに来てくださいね・・・お待ちしています（＾＾／", Warau, 0},
};

// Scenario 1. Every entry loops back to 1 except the last, which returns to 0.
const Talk basics[] = {
    {"基本的な会話", "わたしが出来ることをご紹介しますね・・・知りたいことを選んでください（＾＾", Fudan, 1},
    {"挨拶が出来るの？", "はい、曜日や時間に合わせてご挨拶します・・・おはようございます、こんばんは、ってね☆", Warau, 1},
    {"リンクが出来るの？", "お話の後で、好きなページにご案内することが出来ます・・・", Fudan, 1},
    {"メールが出来るの？", "作者へのメールも、わたしにお任せください・・・タイトルも付けられますよ", Fudan, 1},
    {"挨拶を飛ばせるの？", "お急ぎのときは、わたしをクリックすると挨拶を飛ばせます・・・ちょっと寂しいですけど（＾＾；", Naname, 1},
    {"しゃべる速さは変えられる？", "はい、一文字ずつの速さを変えられます・・・早口も得意なんですよ～", Warau, 1},
    {"更新のお知らせは？", "更新日は待ち受けメニューでお知らせします・・・こまめに見に来てくださいね", Fudan, 1},
    {"声でしゃべれるの？", "ＷＡＶファイルを用意すれば、声でご挨拶も出来ますよ・・・ちょっと照れますね", Hoyoyo, 1},
    {"ＢＧＭは流せるの？", "はい、ＭＩＤＩやＷＡＶのＢＧＭを流せます・・・繰り返す回数も決められます☆", Warau, 1},
    {"アニメーションは？", "お話の内容に合わせて、表情がくるくる変わります・・・ほら、こんな風に！", Warau, 1},
    {"毎日服が変わるって本当？", "曜日ごとに着替えることも出来るんです・・・おしゃれでしょう？（＾＾", Warau, 1},
    {"乱数って何に使うの？", "・・・サイコロみたいに、お話をランダムに選ぶときに使います・・・何が出るかはお楽しみです", Hoyoyo, 1},
    {BackToStart, BackToStartReply, Fudan, 0},
};

// Scenario 2, which scenarios 3 and 5 also lead into.
const Talk foods[] = {
    {"激安おにぎり", "駅前のお店のおにぎりは、なんと一個５０円なんです・・・お財布にやさしいですよね（＾＾", Warau, 2},
    {"好きな具は？", "やっぱり鮭です・・・梅干しは、ちょっと酸っぱくて苦手です・・・", Naname, 2},
    {"甘いものは好き？", "大好きです！！・・・ケーキもお団子も、いくらでも入っちゃいます（＾＾", Warau, 2},
    {"得意な料理は？", "オムライスです・・・ケチャップで絵を描くのが得意なんですよ☆", Warau, 2},
    {"苦手な食べ物は？", "・・・ピーマンです・・・内緒ですよ？", Hoyoyo, 2},
    {BackToStart, BackToStartReply, Fudan, 0},
};

// Scenario 3. Its next-to-last entry crosses over to scenario 2 instead of staying in 3.
const Talk authorsInterests[] = {
    {"ＤＳＬ", "作者は最近、ＤＳＬでインターネットにつなぎ始めたんです・・・とっても速くて驚いていました", Fudan, 3},
    {"作者の趣味は？", "絵を描くことと、プログラムを作ることです・・・わたしも作者の作品なんですよ☆", Warau, 3},
    {"最近のパソコン事情", "作者は新しいパソコンが欲しいって、いつも言っています・・・", Hoyoyo, 3},
    {"ゲームの話", "作者とわたしは、ＲＰＧの腕前を競っているんです・・・今のところ、わたしの勝ちです（＾＾", Warau, 3},
    {"デジカメの話", "作者はデジカメで猫ばかり撮っています・・・たまにはわたしも撮って欲しいです", Naname, 3},
    {"音楽の話", "作者は夜中にＭＩＤＩを作っています・・・眠そうなのはそのせいですね", Hoyoyo, 3},
    {"お絵かきの話", "作者のＣＧは、サイトのギャラリーで見られます・・・ぜひ見てあげてくださいね", Fudan, 3},
    {"激安おにぎりの話", "あっ、おにぎりの話ですね・・・食べ物のお話に移りましょう（＾＾", Warau, 2},
    {BackToStart, BackToStartReply, Fudan, 0},
};

// Scenario 4, reached from the main menu's site-contents question.
const Talk siteContents[] = {
    {"このサイトの内容", "このサイトでは、作者の描いたＣＧやソフトウエアを公開しています・・・", Fudan, 4},
    {"ＣＧギャラリー", "作者が描いたイラストが並んでいます・・・わたしの絵もありますよ☆", Warau, 4},
    {"ソフトウエア", "作者が作ったフリーソフトを公開しています・・・", Fudan, 4},
    {"日記", "作者の日記です・・・三日坊主にならないように、見張っていてくださいね（笑）", Warau, 4},
    {"掲示板", "掲示板にお気軽に書き込んでくださいね・・・作者がとっても喜びます", Warau, 4},
    {"更新履歴", "最近の更新は、待ち受けメニューの日付で確認できます・・・", Fudan, 4},
    {"リンク", "作者のお友達のサイトをご紹介しています・・・", Fudan, 4},
    {"このサイトについて", "このサイトはリンクフリーです・・・バナーもご自由にお使いください（＾＾", Warau, 4},
    {BackToStart, BackToStartReply, Fudan, 0},
};

// Scenario 5. It has no back-to-start entry; its last entry leads to scenario 2.
const Talk iceCream[] = {
    {"お値段", "ええと、確か４５０円です・・・", Fudan, 5},
    {"どのくらい大盛り？", "・・・どんぶりくらいの大きさです・・・一人で食べきれたことはありません（＾＾；", Hoyoyo, 5},
    {"おすすめのトッピング", "白玉と小豆です・・・抹茶との相性がばっちりなんですよ☆", Warau, 5},
    {"ほかの食べ物の話", "はい、食べ物のお話をしましょう・・・", Warau, 2},
};

// Scenario 6. Every entry except entries 6 and 9 gets an action that hands over to another mascot
// page.
const Talk otherMascots[] = {
    {"Kokonaちゃん", "ピアノが得意なKokonaちゃんです・・・バトンタッチしますね（＾＾／", Warau, 6},
    {"Sorairoくん", "空の写真が大好きなSorairoくんです・・・行ってらっしゃい☆", Warau, 6},
    {"Mochiちゃん", "お餅屋さんの看板娘、Mochiちゃんです・・・おいしいお話を聞かせてくれますよ", Fudan, 6},
    {"Hanabiちゃん", "夏が大好きなHanabiちゃんです・・・元気いっぱいですよ", Warau, 6},
    {"Kuroneko先生", "物知りな猫の先生です・・・何でも教えてくれますよ", Fudan, 6},
    {"Peppeくん", "旅をしているPeppeくんです・・・今はどこにいるのかな？", Hoyoyo, 6},
    {"Lumipalを作ってみたい", "あなたもLumipalを作って、お友達になってくださいね・・・待っています（＾＾", Warau, 6},
    {"Yukimiちゃん", "雪国に住んでいるYukimiちゃんです・・・あったかくして行ってくださいね", Fudan, 6},
    {"Rinkaちゃん", "剣道部のRinkaちゃんです・・・わたしのライバルなんです！！", Naname, 6},
    {BackToStart, BackToStartReply, Fudan, 0},
};

// The reply of the time question is code text for the page rather than a spoken line.
const char ClockReply[] = "Clock();//ここは変更する必要はありません。";

// Scenario 7. Entries 0, 1, 2 and 5 to 11 carry actions; entry 4 moves on to the mail scenario 9.
const Talk newActions[] = {
    {"インターネット対応検索機能・・・", "検索のメニューを出しますね・・・メニューも少し動かしてみます☆", Warau, 8},
    {"着替えてみて！", "はい、ちょっと待っててくださいね・・・じゃーん、どうですか？", Warau, 7},
    {"元の服に戻って", "はい、いつもの服に戻りますね・・・", Fudan, 7},
    {"今、何時？", ClockReply, Fudan, 7},
    {"タイトル付きメール", "作者へのメールのメニューに移りますね・・・", Fudan, 9},
    {"メニューを戻して", "メニューを上に戻しますね・・・", Fudan, 7},
    {"しゃべる速さを変えて", "しゃべる速さを変えてみますね・・・どうですか？", Hoyoyo, 7},
    {"お話の後の顔を変えて", "お話の後の表情を変えてみますね・・・ぷんぷん！", Naname, 7},
    {"アラートを出して", "アラートを表示しますね・・・びっくりしないでくださいね", Fudan, 7},
    {"決め台詞を変えて", "決め台詞を変えてみますね・・・", Warau, 7},
    {"点滅マーカーを変えて", "点滅マーカーを変えますね・・・なんだか物騒です・・・", Hoyoyo, 7},
    {"続けてしゃべって", "はい、最初の台詞はここまでです・・・", Fudan, 7},
    {BackToStart, BackToStartReply, Fudan, 0},
};

// Scenario 8. Entries 0 to 5 get search actions; the rest are plain talk.
const Talk searches[] = {
    {"＜ねこみみ＞で検索する（ＹＡＨＯＯ！）", "ＹＡＨＯＯ！で「ねこみみ」を探してきますね・・・", Warau, 8},
    {"＜抹茶アイス＞で検索する（ｉｎｆｏｓｅｅｋ）", "infoseekで「抹茶アイス」を探しますね・・・", Fudan, 8},
    {"＜おにぎり＞で検索する（Ｅｘｃｉｔｅ）", "Exciteで「おにぎり」を探しますね・・・", Fudan, 8},
    {"キーワードで検索する（ＹＡＨＯＯ！）", "調べたい言葉を入力してくださいね・・・", Fudan, 8},
    {"キーワードで検索する（ｉｎｆｏｓｅｅｋ）", "調べたい言葉を入力してくださいね・・・", Fudan, 8},
    {"キーワードで検索する（Ｅｘｃｉｔｅ）", "調べたい言葉を入力してくださいね・・・", Fudan, 8},
    {"検索のコツは？", "言葉を二つ、全角の空白で区切って入れると、ぐっと絞り込めますよ☆", Warau, 8},
    {"どの検索がおすすめ？", "・・・うーん、その日の気分で選んでいます（＾＾；", Hoyoyo, 8},
    {"検索って難しい？", "いいえ、言葉を入れるだけです・・・わたしにお任せくださいね", Fudan, 8},
    {BackToStart, BackToStartReply, Fudan, 0},
};

// Scenario 9. Entries 0 to 7 each send a mail whose subject is the entry's own question.
const Talk mails[] = {
    {"Lumipalに関する問い合わせ", "作者にメールを書きますね・・・タイトルはもう入れておきました☆", Fudan, 9},
    {"感想を送る", "感想のメールですね・・・作者がとっても喜びます（＾＾", Warau, 9},
    {"不具合の報告", "・・・わたし、何かおかしなことをしましたか？・・・作者に伝えますね", Hoyoyo, 9},
    {"リンクのお願い", "リンクのお願いですね・・・作者に伝えておきます", Fudan, 9},
    {"キリ番ゲットしました！！", "おめでとうございます！！・・・作者に報告してくださいね（＾＾／", Warau, 9},
    {"ＣＧのリクエスト", "ＣＧのリクエストですね・・・わたしの絵もお願いしちゃおうかな", Warau, 9},
    {"Mimiruちゃんへのファンレター", "えっ、わたしにですか？・・・照れちゃいます・・・", Hoyoyo, 9},
    {"その他のお問い合わせ", "その他のお問い合わせですね・・・お気軽にどうぞ", Fudan, 9},
    {"メールのタイトルって？", "メールのタイトルは、選んだお話の言葉が自動で入ります・・・便利でしょう？", Fudan, 9},
    {BackToStart, BackToStartReply, Fudan, 0},
};

// A talk table together with its length, so that scenarios of different sizes can sit in one
// array.
struct Scenario
{
    const Talk *talks;
    int count;
};

// Takes the count from the array's type, so a scenario's length always matches its table.
template <std::size_t N>
constexpr Scenario scenarioOf(const Talk (&talks)[N])
{
    return {talks, int(N)};
}

// A scenario's position in this array is its scenario number, from mainMenu at 0 to mails at 9.
// The next values of the talk tables and the scenario numbers of the actions depend on this order.
const Scenario scenarios[] = {
    scenarioOf(mainMenu), scenarioOf(basics), scenarioOf(foods), scenarioOf(authorsInterests),
    scenarioOf(siteContents), scenarioOf(iceCream), scenarioOf(otherMascots), scenarioOf(newActions),
    scenarioOf(searches), scenarioOf(mails),
};

// What an entry does after its reply. A quoted operand is a text for the
// page; a raw one (numbers, the fixed operands) follows "strAction[k"
// as the conversation editor writes it. A null operand of a mail is the
// entry's own question, which becomes the mail's subject.
enum class Operand { Quoted, Raw };

struct Action
{
    int scenario;
    // The entry must already have been filled by the talk loop of setEntries. Its number is also
    // passed to ActionStatements, which builds the statement text for that index.
    int entry;
    const char *caption;
    const char *mode;
    Operand form;
    // For the keyword-input searches this is an empty quoted text.
    const char *operand;
};

// Captions shared by several actions, so that the same kind of action always carries the same
// caption text.
const char Jump[] = "指定したＵＲＬへジャンプします";
const char BatonTouch[] = "指定したLumipalにバトンタッチします";
const char MailWithTitle[] = "制作者にタイトル付きでメールします";

// Each row points at an entry by scenario and position in the talk tables. For example {0, 15} is
// the sixteenth main-menu talk, the one that goes to the author's page. Rows that appear later
// overwrite rows that appear earlier if they name the same entry.
const Action actions[] = {
    {0, 1, "頂き物ＣＧを展示します", "WindowOpen", Operand::Quoted, "http://www.example.jp/~aoi/cg/present01.jpg"},
    {0, 15, Jump, "url", Operand::Quoted, AuthorHome},
    {0, 18, "キーワード入力形式でＹＡＨＯＯ！を検索します", "SearchYAHOO", Operand::Quoted, ""},
    {0, 19, Jump, "url", Operand::Quoted, "http://www.example.jp/~aoi/link.htm"},
    {0, 20, Jump, "url", Operand::Quoted, "http://www.example.com/lumipal/"},
    {6, 0, BatonTouch, "url", Operand::Quoted, "http://www.example.com/kokona/mascot.htm"},
    {6, 1, BatonTouch, "url", Operand::Quoted, "http://www.example.com/sorairo/mascot.htm"},
    {6, 2, BatonTouch, "url", Operand::Quoted, "http://www.example.jp/mochi/mascot.htm"},
    {6, 3, BatonTouch, "url", Operand::Quoted, "http://www.example.jp/hanabi/mascot.htm"},
    {6, 4, BatonTouch, "url", Operand::Quoted, "http://www.example.com/kuroneko/mascot.htm"},
    {6, 5, BatonTouch, "url", Operand::Quoted, "http://www.example.com/peppe/mascot.htm"},
    {6, 7, BatonTouch, "url", Operand::Quoted, "http://www.example.jp/yukimi/mascot.htm"},
    {6, 8, BatonTouch, "url", Operand::Quoted, "http://www.example.jp/rinka/mascot.htm"},
    {7, 0, "メニューを指定した数だけスクロールさせます", "MenuScroll", Operand::Raw, "] = 6;"},
    {7, 1, "マスコットをパターン(1)に着替えさせます", "ChgUniform1", Operand::Raw, "] = 1;//（変更の必要ありません）"},
    {7, 2, "マスコットを元の服装に戻します", "ChgUniform0", Operand::Raw, "] = 0;//（変更の必要ありません）"},
    {7, 5, "メニューを指定した数だけスクロールさせます", "MenuScroll", Operand::Raw, "] = -3;"},
    {7, 6, "しゃべるスピードを変更します（単位ミリ秒）", "chgTalkSpeed", Operand::Raw, "] = 25;"},
    {7, 7, "話しを終えた後の表情を変更します", "chgLastHyouzyou", Operand::Raw, "] = 2;"},
    {7, 8, "指定した文字をアラート表示します", "DisplayAlert", Operand::Quoted, "Mimiruちゃんからのお知らせです・・・いつも遊んでくれて有り難う（＾＾"},
    {7, 9, "決め台詞を変更します", "chgKimezerifu", Operand::Quoted, "も～～っ、しょうがないから許して、あ・げ・る・・・（笑）"},
    {7, 10, "点滅マーカーを変更します", "chgBlinkMarker", Operand::Quoted, "爆破５秒前！！"},
    {7, 11, "最初の台詞を終えた後、続けて台詞を表示します", "TalkContinue", Operand::Quoted, "・・・そして、これが続きの台詞なんですよ～！！"},
    {8, 0, "指定した文字でＹＡＨＯＯ！を検索します", "SearchYAHOO", Operand::Quoted, "ねこみみ"},
    {8, 1, "指定した文字でＩｎｆｏｓｅｅｋを検索します", "Searchinfoseek", Operand::Quoted, "抹茶アイス"},
    {8, 2, "指定した文字でＥｘｃｉｔｅを検索します", "SearchExcite", Operand::Quoted, "おにぎり"},
    {8, 3, "キーワード入力形式でＹＡＨＯＯ！を検索します", "SearchYAHOO", Operand::Quoted, ""},
    {8, 4, "キーワード入力形式でＩｎｆｏｓｅｅｋを検索します", "Searchinfoseek", Operand::Quoted, ""},
    {8, 5, "キーワード入力形式でＥｘｃｉｔｅを検索します", "SearchExcite", Operand::Quoted, ""},
    {9, 0, MailWithTitle, "mailTitle", Operand::Quoted, nullptr},
    {9, 1, MailWithTitle, "mailTitle", Operand::Quoted, nullptr},
    {9, 2, MailWithTitle, "mailTitle", Operand::Quoted, nullptr},
    {9, 3, MailWithTitle, "mailTitle", Operand::Quoted, nullptr},
    {9, 4, MailWithTitle, "mailTitle", Operand::Quoted, nullptr},
    {9, 5, MailWithTitle, "mailTitle", Operand::Quoted, nullptr},
    {9, 6, MailWithTitle, "mailTitle", Operand::Quoted, nullptr},
    {9, 7, MailWithTitle, "mailTitle", Operand::Quoted, nullptr},
};

// The clothes of pattern 1 are pictures on the author's site; changing back
// puts the four standard pictures in again.
const char UniformFolder[] = "http://www.example.jp/~aoi/mimiru/uniform1/";

// Builds one image statement per face, each pointing at that face's file name under folder. With
// an empty folder the bare file names remain, which is how entry 7,2 puts the standard pictures
// back.
QString dressCode(const QString &folder)
{
    QString code;
    for (int i = 0; i < int(std::size(faces)); ++i)
        code += ActionStatements::imageCode(i, folder + faces[i].gazouSyozai);
    return code;
}

// Writes entry k of scenario n from talk k of scenario n, then lays the action table over the
// entries it names.
void setEntries(MascotProject &p)
{
    for (int n = 0; n < int(std::size(scenarios)); ++n) {
        for (int k = 0; k < scenarios[n].count; ++k) {
            const Talk &t = scenarios[n].talks[k];
            // entry() asserts its indices. These tables stay within 10 scenarios and at most 24
            // entries, well inside the lists.
            SinarioEntry &e = p.entry(n, k);
            e.toi = QString::fromUtf8(t.toi);
            e.henzi = QString::fromUtf8(t.henzi);
            e.gazouName = faces[t.face].gazouName;
            e.gazouSyozai = faces[t.face].gazouSyozai;
            // The Face value doubles as the image number, as the order of faces requires.
            e.gazouBangou = qint16(t.face);
            // Every entry is first given no action and empty action fields, so an entry the action
            // table leaves alone carries nothing over from what its slot held before.
            e.action = QStringLiteral("無し");
            e.actionMode.clear();
            e.actionOperation.clear();
            e.actionCode.clear();
            e.nextSinarioNo = qint16(t.next);
        }
    }
    // This has to run after the talk loop: it overwrites the action fields set there and reads the
    // question already written into e.toi.
    for (const Action &a : actions) {
        SinarioEntry &e = p.entry(a.scenario, a.entry);
        e.action = QString::fromUtf8(a.caption);
        e.actionMode = ActionStatements::mode(a.entry, QString::fromUtf8(a.mode));
        // A null operand falls back to the entry's question, so for example mail entry 9,1 sends
        // its own question text as the subject.
        const QString operand = a.operand ? QString::fromUtf8(a.operand) : e.toi;
        // Quoted operands are built as text for the page; raw ones are appended as they stand, as
        // the comment above the Operand enum describes.
        e.actionOperation = a.form == Operand::Quoted ? ActionStatements::quotedOperation(a.entry, operand)
                                                      : ActionStatements::rawOperation(a.entry, operand);
    }
    // The two clothing entries get their code after the overlay loop, which leaves actionCode
    // alone. Entry 7,1 points at the uniform folder, and 7,2 at the bare file names.
    p.entry(7, 1).actionCode = dressCode(QString::fromUtf8(UniformFolder));
    p.entry(7, 2).actionCode = dressCode(QString());
    // Entry 7,11 also gets an option statement for the continued line, built for index 11.
    p.entry(7, 11).actionCode = ActionStatements::optionCode(11, u"] = 1;");
}

void setValues(MascotProject &p, const ProfileValue *begin, const ProfileValue *end)
{
    // Each value is read as UTF-8, which the Japanese text in the tables needs.
    for (const ProfileValue *v = begin; v != end; ++v)
        p.*v->field = QString::fromUtf8(v->value);
}

// Colours, font sizes, position and the line at parting: the sample's, and
// a blank mascot's until the author picks others.
void setDesign(MascotProject &p)
{
    // Both loaders call this, so a blank mascot and the sample start with the same colours,
    // position and parting line.
    setValues(p, std::begin(options), std::end(options));
    // The three font sizes are the numeric options, which the text table cannot hold.
    p.intCmbBaloonFontSize = 11;
    p.intCmbMenuFontSize = 11;
    p.intCmbButtonFontSize = 11;
}

QString rule()
{
    // A line of 49 hyphens, used as the top and bottom border of the waiting menu's header block.
    return QString(49, u'-');
}

} // namespace

// Meant for a fresh project: it writes only the slots its tables reach and clears nothing else.
void loadSampleProject(MascotProject &p, QDate today)
{
    // A second call does nothing, even after the author has made edits. loadBlankProject also sets
    // this flag, so the sample never overwrites a blank mascot.
    if (p.defaultsLoaded)
        return;
    p.defaultsLoaded = true;

    // Cleared first because the loop below appends to it.
    p.counterExample.clear();
    // Six counter images, each asking the counter script for one digit place, from "6+" down to
    // "1".
    for (const char *digits : {"6+", "5", "4", "3", "2", "1"}) {
        p.counterExample += QStringLiteral("<IMG src=\"%1?keta=%2\" height=\"14\" width=\"14\">")
                                .arg(QLatin1String(CounterScript), QLatin1String(digits));
    }
    p.mascotKidouGamen = QStringLiteral("mascot_fudan.jpg");
    p.mascotBgm = QStringLiteral("orange.mid");
    p.mascotHaikeiGamen = QStringLiteral("Pipora.jpg");
    p.mascotBgmCount = 3;
    // The startup screen's access counter starts as a copy of the example just built.
    p.mascotAcsessCounter = p.counterExample;

    // The profile must come before the greetings and the waiting menu, because both read the site
    // name, class, mascot name and author.
    setValues(p, std::begin(profile), std::end(profile));

    // Only image slots 0 to 3 are written; the rest keep whatever they held.
    for (int i = 0; i < int(std::size(faces)); ++i)
        p.mascotImage[i] = faces[i];

    // The first startup line carries the program's version caption.
    p.mascotTitle[0] = QStringLiteral("Lumipal ") + QLatin1String(KurumiVersion::Caption) + QStringLiteral(" for Mimiruちゃんの休日");
    // The doubled backslash puts a backslash followed by n into the text, not a real line break.
    p.mascotTitle[1] = QStringLiteral("LumipalMimiruちゃんを起動します☆") + QStringLiteral("\\nNowLoading...");
    // Called after the profile, since the waiting menu shows the mascot's name and author.
    makeWaitingMenu(p, today);

    // Only greeting slots 0 to 3 are filled, each with the name, file and number of its face.
    for (int i = 0; i < int(std::size(greetings)); ++i) {
        AisatuEntry &g = p.mascotAisatu[i];
        g.aisatu = greetings[i].aisatu
            ? QString::fromUtf8(greetings[i].aisatu)
            : QStringLiteral("・・・ようこそ") + p.mascotSaito + QStringLiteral("へ！！・・・") + p.mascotBunrui
                + QStringLiteral("のMimiruです☆・・・");
        g.gazouName = faces[greetings[i].face].gazouName;
        g.gazouSyozai = faces[greetings[i].face].gazouSyozai;
        g.gazouBangou = qint16(greetings[i].face);
    }

    setEntries(p);

    setDesign(p);
}

// No defaultsLoaded guard here: every call starts over from reset(), so nothing from an earlier
// mascot remains.
void loadBlankProject(MascotProject &p)
{
    p.reset();
    // Marks the project as loaded, so a later loadSampleProject call leaves the blank mascot
    // alone.
    p.defaultsLoaded = true;

    // The choices the profile window offers first; what names the mascot
    // and its author stays empty.
    p.mascotBunrui = QStringLiteral("Lumipal");
    p.mascotDousa = QStringLiteral("ローカル環境バージョン");
    p.mascotBaseUrl = QStringLiteral("無し");
    p.mascotTenmetu = QStringLiteral("Click");

    // A single placeholder picture stands in for the startup screen, image slot 0, the greeting
    // and the first entry.
    const GazouEntry placeholder{QStringLiteral("仮の画像"), QLatin1String(PlaceholderPicture)};
    p.mascotKidouGamen = placeholder.gazouSyozai;
    p.mascotImage[0] = placeholder;
    // The page asks its last startup line as a question; an empty one
    // would be an empty box.
    p.mascotTitle[0] = QStringLiteral("マスコットを起動します。");

    // gazouBangou keeps the 0 it got from reset(), which is the placeholder's image slot.
    AisatuEntry &greeting = p.mascotAisatu[0];
    greeting.aisatu = QStringLiteral("こんにちは。");
    greeting.gazouName = placeholder.gazouName;
    greeting.gazouSyozai = placeholder.gazouSyozai;

    // Only entry 0 of scenario 0 is written. Its image number and next scenario keep their reset
    // value of 0, so it leads back to the main menu.
    SinarioEntry &e = p.entry(0, 0);
    e.toi = QStringLiteral("（ここに問いを書きます）");
    e.henzi = QStringLiteral("（ここに返事を書きます）");
    e.gazouName = placeholder.gazouName;
    e.gazouSyozai = placeholder.gazouSyozai;
    e.action = QStringLiteral("無し");

    // Same design defaults as the sample.
    setDesign(p);
}

// Fills waiting-menu slots 0 to 19: six header lines, then fourteen notes. Slots 20 and beyond are
// left as they were. It reads the mascot's name and author, so the profile must be set first.
void makeWaitingMenu(MascotProject &p, QDate today)
{
    static const char *const notes[] = {
        "■フリーウエアソフト(JavaScript)",
        "■彼女をお気に入りに登録してね",
        "■彼女のプログラムは・・・",
        "■＜表示＞→＜ソース＞で確認します",
        "■挨拶が終わったら会話したい内容が",
        "■選択出来るようになります",
        "■彼女をクリックする機能は挨拶後",
        "■有効になります・・・",
        "■Lumipalのプログラムは・・・・",
        "■マスコット作者皆様方によって",
        "■開発中～（＾＾／",
        "■",
        "■",
        "■",
    };
    auto &m = p.mascotMatiuke;
    m[0] = rule();
    m[1] = QStringLiteral("　Pipora(Lumipal)");
    // The update line is built from the date the caller passes in.
    m[2] = QStringLiteral("　") + updateStamp(today);
    m[3] = QStringLiteral("　マスコット名前　") + p.mascotName;
    m[4] = QStringLiteral("　マスコット作者　") + p.mascotSakusya;
    m[5] = rule();
    // The notes fill slots 6 to 19, right after the second border line.
    for (int i = 0; i < int(std::size(notes)); ++i)
        m[6 + i] = QString::fromUtf8(notes[i]);
}
