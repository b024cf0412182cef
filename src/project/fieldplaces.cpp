#include "fieldplaces.h"

#include "mascotfile.h"

#include <iterator>

namespace FieldPlaces {

namespace {

struct Window
{
    const char *name;
    const char *caption;
};

constexpr Window Windows[] = {
    {"frmKidouGamen", "起動画面設定"},
    {"frmMascot", "Lumipalプロフィール"},
    {"frmGazou", "マスコットの画像設定"},
    {"frmAisatu", "起動のウインドウと挨拶の設定"},
    {"frmOhanasi", "会話の編集"},
    {"frmOption", "オプション設定・作成完了"},
};

// clang-format off
constexpr Field Fields[] = {
    {"mascotName", "frmMascot", "マスコット名前", "txtName"},
    {"mascotBunrui", "frmMascot", "マスコット分類", "txtBunrui"},
    {"mascotUrl", "frmMascot", "マスコットURL", "txtURL"},
    {"mascotDousa", "frmMascot", "動作環境", "cmbBaseURL"},
    {"mascotBaseUrl", "frmMascot", "ベースＵＲＬ", "txtBaseURL"},
    {"mascotSeibetu", "frmMascot", "性別", "txtSeibetu"},
    {"mascotNenrei", "frmMascot", "年齢", "txtNenrei"},
    {"mascotSintyou", "frmMascot", "身長", "txtSintyou"},
    {"mascotBasuto", "frmMascot", "B", "txtBasuto"},
    {"mascotUesuto", "frmMascot", "W", "txtUesuto"},
    {"mascotHippu", "frmMascot", "H", "txtHippu"},
    {"mascotSyumi", "frmMascot", "趣味", "txtSyumi"},
    {"mascotBirthMonth", "frmMascot", "誕生日", "txtBirthMonth"},
    {"mascotBirthDay", "frmMascot", "日", "txtBirthDay"},
    {"mascotKimezerifu", "frmMascot", "決め台詞", "cmbKime"},
    {"mascotTenmetu", "frmMascot", "点滅マーカー", "cmbTenmetuMark"},
    {"mascotTokugi", "frmMascot", "特技", "txtTokugi"},
    {"mascotSakusya", "frmMascot", "作者", "txtSakusya"},
    {"mascotSaito", "frmMascot", "サイト名", "txtSaito"},
    {"mascotMail", "frmMascot", "Mail", "txtMail"},
    {"mascotHp", "frmMascot", "ＨＰ", "txtHP"},
    {"mascotHitokoto", "frmMascot", "一言", "txtHitokoto"},
    {"mascotKidouGamen", "frmKidouGamen", "起動画面の画像の所在", "txtCG_Syozai"},
    {"mascotHaikeiGamen", "frmKidouGamen", "背景の画像の所在", "txtHaikeiSyozai"},
    {"mascotBgm", "frmKidouGamen", "ＢＧＭ等の所在", "txtBGM"},
    {"mascotBgmCount", "frmKidouGamen", "繰り返し数", "txtCount"},
    {"mascotAcsessCounter", "frmKidouGamen", "カウンターの所在", "txtCounter"},
    {"strCmbNakamiColor", "frmOption", "デザインカラー ベース色", "cmbNakamiColor"},
    {"strCmbWakuColor", "frmOption", "デザインカラー 枠の色", "cmbWakuColor"},
    {"strTxtNakamiColor", "frmOption", "デザインカラー ベース色のコード", "txtNakamiColor"},
    {"strTxtWakuColor", "frmOption", "デザインカラー 枠の色のコード", "txtWakuColor"},
    {"intCmbBaloonFontSize", "frmOption", "台詞（バルーン） ﾌｫﾝﾄｻｲｽﾞ", "cmbBaloonFontSize"},
    {"strCmbBaloonBaseColor", "frmOption", "台詞（バルーン） ベース色", "cmbBaloonBaseColor"},
    {"strCmbBaloonFontColor", "frmOption", "台詞（バルーン） フォント色", "cmbBaloonFontColor"},
    {"strTxtBaloonBaseColor", "frmOption", "台詞（バルーン） ベース色のコード", "txtBaloonBaseColor"},
    {"strTxtBaloonFontColor", "frmOption", "台詞（バルーン） フォント色のコード", "txtBaloonFontColor"},
    {"intCmbMenuFontSize", "frmOption", "会話メニュー ﾌｫﾝﾄｻｲｽﾞ", "cmbMenuFontSize"},
    {"strCmbMenuFontColor", "frmOption", "会話メニュー フォント色", "cmbMenuFontColor"},
    {"strTxtMenuFontColor", "frmOption", "会話メニュー フォント色のコード", "txtMenuFontColor"},
    {"intCmbButtonFontSize", "frmOption", "ボタン ﾌｫﾝﾄｻｲｽﾞ", "cmbButtonFontSize"},
    {"strCmbButtonBaseColor", "frmOption", "ボタン ベース色", "cmbButtonBaseColor"},
    {"strCmbButtonFontColor", "frmOption", "ボタン フォント色", "cmbButtonFontColor"},
    {"strTxtButtonBaseColor", "frmOption", "ボタン ベース色のコード", "txtButtonBaseColor"},
    {"strTxtButtonFontColor", "frmOption", "ボタン フォント色のコード", "txtButtonFontColor"},
    {"varTxtMascotTop", "frmOption", "ＴＯＰ (0～200)", "txtMascotTop"},
    {"varTxtMascotLeft", "frmOption", "ＬＥＦＴ(0～300)", "txtMascotLeft"},
    {"strTxtSyuuryouSerifu", "frmOption", "終了時の台詞", "txtSyuuryouSerifu"},
};
// clang-format on

QString caption(const char *window)
{
    return windowCaption(QString::fromLatin1(window));
}

} // namespace

const Field *field(QStringView key)
{
    for (const Field &f : Fields) {
        if (key == QLatin1String(f.key))
            return &f;
    }
    return nullptr;
}

QString windowCaption(QStringView window)
{
    for (const Window &w : Windows) {
        if (window == QLatin1String(w.name))
            return QString::fromUtf8(w.caption);
    }
    return window.toString();
}

QString fieldName(QStringView key)
{
    const Field *f = field(key);
    if (!f)
        return key.toString();
    return caption(f->window) + QStringLiteral("「") + QString::fromUtf8(f->label) + QStringLiteral("」");
}

QString imageName(int image)
{
    return caption("frmGazou") + QStringLiteral(" 画像%1").arg(image);
}

QString startupLineName(int line)
{
    return caption("frmAisatu") + QStringLiteral(" 起動時のウインドウ%1行目").arg(line);
}

QString waitingMenuLineName(int line)
{
    return caption("frmAisatu") + QStringLiteral(" 待ち受けメニュー%1行目").arg(line);
}

QString greetingName(int greeting)
{
    return caption("frmAisatu") + QStringLiteral(" 挨拶%1").arg(greeting);
}

QString scenarioName(int scenario)
{
    return caption("frmOhanasi") + QStringLiteral(" シナリオ%1").arg(scenario);
}

QString entryName(int scenario, int entry)
{
    return caption("frmOhanasi") + QStringLiteral(" シナリオ%1の%2行目").arg(scenario).arg(entry);
}

QString notKeptText(const NotKeptValue &value)
{
    using Where = NotKeptValue::Where;
    QString place;
    switch (value.where) {
    case Where::Profile:
    case Where::Option:
        place = fieldName(value.field);
        break;
    case Where::Image:
        place = imageName(value.index);
        break;
    case Where::StartupLine:
        place = startupLineName(value.index);
        break;
    case Where::WaitingMenuLine:
        place = waitingMenuLineName(value.index);
        break;
    case Where::Greeting:
        place = greetingName(value.index);
        break;
    case Where::Entry:
        place = value.index < 0 ? scenarioName(value.scenario) : entryName(value.scenario, value.index);
        break;
    }
    if (!value.label.isEmpty())
        place += QStringLiteral("「") + value.label + QStringLiteral("」");
    return place + QStringLiteral("：") + value.what;
}

} // namespace FieldPlaces
