/*
 * Turns a place in the project into two things: the words that name it in the editor's windows,
 * and the window, list, row and control that edit it. A place is a named field, a slot of one of
 * the lists, or an entry of a scenario. Fixed tables map field keys to a window, label and
 * control, and window names to captions. partName and target switch on the kind of ProjectChange
 * part, and notKeptText does the same for a NotKeptValue. Lookups scan the small tables in order,
 * and an unknown key falls back to the key itself or to an empty result.
 */
#include "fieldplaces.h"

#include "mascotfile.h"
#include "mascotlines.h"
#include "projectchange.h"

#include <iterator>

namespace FieldPlaces {

namespace {

// A window's name paired with the caption shown as its title. The caption is read with fromUtf8.
struct Window
{
    const char *name;
    const char *caption;
};

// A window name missing from this table keeps its own name as its caption in windowCaption.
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
    // The window names in the tables are plain ASCII, so fromLatin1 reads them as they are.
    return windowCaption(QString::fromLatin1(window));
}

// The control that edits a field of a slot, by the field's model name;
// the first row is the slot's control when no field is named.
struct SlotControl
{
    // Empty in each table's first row. A lookup with no field matches that row, and the same row
    // is also the fallback.
    const char *field;
    const char *control;
};

// clang-format off
constexpr SlotControl ImageControls[] = {
    {"", "lstGazouSettei"}, {"gazouName", "cmbGazouName"}, {"gazouSyozai", "txtGazouSyozai"},
};
// The picture's name, file and number of a greeting all lead to the one combo box cmbGazouName.
constexpr SlotControl GreetingControls[] = {
    {"", "txtKidouziAisatu"}, {"aisatu", "txtKidouziAisatu"}, {"gazouName", "cmbGazouName"},
    {"gazouSyozai", "cmbGazouName"}, {"gazouBangou", "cmbGazouName"},
};
// An entry's picture fields likewise share cmbHyouziGazou. A field not listed falls back to the
// question box txtToi in the first row.
constexpr SlotControl EntryControls[] = {
    {"", "txtToi"}, {"toi", "txtToi"}, {"henzi", "txtHenzi"}, {"gazouName", "cmbHyouziGazou"},
    {"gazouSyozai", "cmbHyouziGazou"}, {"gazouBangou", "cmbHyouziGazou"}, {"action", "cmbAction"},
    {"actionMode", "txtActionMode"}, {"actionOperation", "txtActionOperation"},
    {"actionCode", "txtActionCode"}, {"nextSinarioNo", "cmbNextSinarioNo"},
};
// clang-format on

template <std::size_t N>
QString slotControl(const SlotControl (&controls)[N], QStringView field)
{
    // The first match wins. An empty field matches the first row because that row's field is the
    // empty string.
    for (const SlotControl &c : controls) {
        if (field == QLatin1String(c.field))
            return QLatin1String(c.control);
    }
    // A field that is not listed, for instance a misspelt one, still leads to the slot's main
    // control rather than to nothing.
    return QLatin1String(controls[0].control);
}

// The label a slot's field has in its window ("問い"); empty for none.
template <typename Slot, std::size_t N>
QString slotLabel(const MascotLines::ListField<Slot> (&fields)[N], QStringView field)
{
    for (const MascotLines::ListField<Slot> &f : fields) {
        // Unlike slotControl, an empty field matches nothing here, so a slot with no field named
        // is given no label.
        if (!field.isEmpty() && field == QLatin1String(f.name))
            return QString::fromUtf8(f.label);
    }
    // An empty label makes withLabel leave the place as it is.
    return {};
}

QString withLabel(const QString &place, const QString &label)
{
    // A place P and a label L give P「L」. With an empty label the result is P alone.
    return label.isEmpty() ? place : place + QStringLiteral("「") + label + QStringLiteral("」");
}

} // namespace

// Scans the table in order and returns a pointer into the static array, valid for the whole run,
// or null for an unknown key.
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
    // An unknown window name is shown as it is, so the caller always gets some text.
    return window.toString();
}

QString fieldName(QStringView key)
{
    const Field *f = field(key);
    // An unknown key names itself, so a message still says which field it means.
    if (!f)
        return key.toString();
    // The window's caption followed by the field's label in corner brackets. For mascotName this
    // is the caption of frmMascot, then 「 and the label, then 」.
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

// The scenario and entry numbers are written as they are given, with no offset added here.
QString entryName(int scenario, int entry)
{
    return caption("frmOhanasi") + QStringLiteral(" シナリオ%1の%2行目").arg(scenario).arg(entry);
}

// Names the part that a change touched. `field` adds the label of one field of an image, greeting
// or entry slot, and the other kinds ignore it.
QString partName(const ProjectChange &part, QStringView field)
{
    using Part = ProjectChange::Part;
    switch (part.part) {
    case Part::Field:
        return fieldName(part.key);
    case Part::Image:
        return withLabel(imageName(part.index), slotLabel(MascotLines::imageFields, field));
    case Part::StartupLine:
        return startupLineName(part.index);
    case Part::WaitingMenuLine:
        return waitingMenuLineName(part.index);
    case Part::Greeting:
        return withLabel(greetingName(part.index), slotLabel(MascotLines::greetingFields, field));
    case Part::Entry:
        // A negative index stands for the scenario as a whole rather than one of its entries.
        if (part.index < 0)
            return scenarioName(part.scenario);
        return withLabel(entryName(part.scenario, part.index), slotLabel(MascotLines::entryFields, field));
    // Everything has no single place, so it falls through to an empty name.
    case Part::Everything:
        break;
    }
    return {};
}

// Says where the editor should go to show the part. Slot kinds get a window, a list and a row.
// Entries get a scenario and an entry number instead of a list. An unknown field key or Everything
// gives an empty Target.
Target target(const ProjectChange &part, QStringView field)
{
    using Part = ProjectChange::Part;
    // Every list slot has this shape: the window, its list, the slot's index as the row, and the
    // control for the field.
    auto inList = [&](const char *window, const char *list, const QString &control) {
        return Target{QLatin1String(window), QLatin1String(list), part.index, control};
    };
    switch (part.part) {
    case Part::Field:
        if (const Field *f = FieldPlaces::field(part.key))
            return {QLatin1String(f->window), {}, -1, QLatin1String(f->control)};
        return {};
    case Part::Image:
        return inList("frmGazou", "lstGazouSettei", slotControl(ImageControls, field));
    case Part::StartupLine:
        return inList("frmAisatu", "lstKidouWindow", QStringLiteral("txtKidouWindowSerifu"));
    case Part::WaitingMenuLine:
        return inList("frmAisatu", "lstMatiukeWindow", QStringLiteral("txtmatiukeMenu"));
    case Part::Greeting:
        return inList("frmAisatu", "lstAisatuWindow", slotControl(GreetingControls, field));
    case Part::Entry: {
        // A whole scenario (index < 0) points at the scenario menu instead of one field's control.
        const QString control = part.index < 0 ? QStringLiteral("lstOhanasiMenyu") : slotControl(EntryControls, field);
        // std::max keeps the entry from being negative. For example, index -1 in scenario 4 gives
        // scenario 4 with entry 0.
        return {QStringLiteral("frmOhanasi"), {}, -1, control, part.scenario, std::max(part.index, 0)};
    }
    case Part::Everything:
        break;
    }
    return {};
}

// Describes a value that was not kept: its place, an optional label in corner brackets, then
// `what` after a full-width colon.
QString notKeptText(const NotKeptValue &value)
{
    using Where = NotKeptValue::Where;
    QString place;
    switch (value.where) {
    case Where::Profile:
    // Profile and option values both name their field by key, so both go through fieldName, and an
    // unknown key shows as itself.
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
        // The same rule as in partName: a negative index names the whole scenario.
        place = value.index < 0 ? scenarioName(value.scenario) : entryName(value.scenario, value.index);
        break;
    }
    // The label travels with the value here, instead of being looked up in the slot tables as
    // partName does.
    if (!value.label.isEmpty())
        place += QStringLiteral("「") + value.label + QStringLiteral("」");
    // A place P, a label L and a text W give P「L」：W. With no label the result is P：W.
    return place + QStringLiteral("：") + value.what;
}

} // namespace FieldPlaces
