/*
 * Builds the profile window, which binds each profile text box, two editable combo boxes and an
 * environment picker to fields of the MascotProject, and shows the startup picture beside them.
 * The constructor creates the controls first and only then looks them up by object name to lay
 * them out in two columns of equal row height. showProject copies the project back into every
 * control. It depends on m_boxes holding the boxes in the same order as profileBoxes. changeJob
 * keeps its position in the job list in the chain's window state, not in the window.
 */
#include "frmmascot.h"

#include "settingchain.h"
#include "settingcontrols.h"

#include "common/appfolder.h"
#include "project/mascotproject.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <type_traits>

namespace {

// The profile's text boxes: each writes its field on every change.
struct ProfileBox
{
    // Object name of the box. The constructor finds the box again by this name, and it keys the
    // box's label in the constructor's labels hash.
    const char *name;
    // UTF-8 caption, used both as the visible label and as the box's accessible caption.
    const char *label;
    // Pointer to the member of MascotProject that the box edits and that showProject reads back.
    QString MascotProject::*field;
};

// The order here only has to agree with m_boxes, which is filled from this array. The on-screen
// order is set by name in the constructor, so reordering the array does not move any row.
const ProfileBox profileBoxes[] = {
    {"txtName", "マスコット名前", &MascotProject::mascotName},
    {"txtBunrui", "マスコット分類", &MascotProject::mascotBunrui},
    {"txtURL", "マスコットURL", &MascotProject::mascotUrl},
    {"txtBaseURL", "ベースＵＲＬ", &MascotProject::mascotBaseUrl},
    {"txtSeibetu", "性別", &MascotProject::mascotSeibetu},
    {"txtNenrei", "年齢", &MascotProject::mascotNenrei},
    {"txtSintyou", "身長", &MascotProject::mascotSintyou},
    {"txtBasuto", "B", &MascotProject::mascotBasuto},
    {"txtUesuto", "W", &MascotProject::mascotUesuto},
    {"txtHippu", "H", &MascotProject::mascotHippu},
    {"txtSyumi", "趣味", &MascotProject::mascotSyumi},
    {"txtBirthMonth", "誕生日", &MascotProject::mascotBirthMonth},
    {"txtBirthDay", "日", &MascotProject::mascotBirthDay},
    {"txtTokugi", "特技", &MascotProject::mascotTokugi},
    {"txtSakusya", "作者", &MascotProject::mascotSakusya},
    {"txtSaito", "サイト名", &MascotProject::mascotSaito},
    {"txtMail", "Mail", &MascotProject::mascotMail},
    {"txtHP", "ＨＰ", &MascotProject::mascotHp},
    {"txtHitokoto", "一言", &MascotProject::mascotHitokoto},
};

// The two operating environments and the base URL each puts in place.
struct Environment
{
    // Text shown as an item of cmbBaseURL and stored as mascotDousa when picked.
    const char *entry;
    // Text put into txtBaseURL and mascotBaseUrl when this environment is picked.
    const char *baseUrl;
};

// showProject adds these entries to cmbBaseURL in this order after clearing it, so a combo index
// is also an index into this array, and environmentPicked relies on that.
const Environment environments[] = {
    {"インターネット環境バージョン", "http://ここにＨＴＭＬのベースＵＲＬを記入します"},
    {"ローカル環境バージョン", "無し"},
};

// Index into the blinkingMarkers list, counting "Click" as 0. Slot 12 holds "らぶりー！！", which the
// sample replaces.
constexpr int SampleMarkerSlot = 12;
// The preview label is fixed at this size, and showStartupPicture scales the image to fit inside
// it.
constexpr QSize StartupPictureSize(250, 300);

// Turns the narrow literals below into QStrings by reading them as UTF-8, so the Japanese text
// survives the conversion.
QStringList utf8List(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

} // namespace

// Built once on the first call, because it is a function-local static, and returned by reference.
// showProject loads it into cmbKime.
const QStringList &frmMascot::catchPhrases()
{
    static const QStringList phrases = utf8List({
        "・・・ここに記入した文字が台詞の最後に表示されます",
        "・・・オリジナルの決めぜりふで決めてみましょう（笑）",
        "・・・はい、ご用件をうかがいまーーす・・",
        "・・・えっと・・・もっとお話ししませんか？・・・・",
        "・・・せやさかい・・・気になることがあったらゆうてーーな・・・・",
        "・・・おにぎりも仲間に入れてくださいね！！",
        "・・・あ～ん、だめですよぉ、るーちゃまー！！",
        "・・・約束のあの場所で、また逢いましょう・・・",
        "・・・LumipalｆｏｒＤｅｂｅｌｏｐｅｒ公開中～",
        "・・・おまえだな、ジャバうおっく！",
        "・・・俺の足は、まだ生きているぜ！",
        "・・・ぷにぷにぷに",
        "・・・ＤＫ３はまだですか～！",
        "・・・メイドさーーん～",
        "・・・あんたバカぁ？",
        "・・・破邪剣聖・桜花霧生～～",
        "・・・ほわっちゃ～！！",
        "・・・めざせ１０万店舗",
        "・・・愛と勇気と希望の名の下に・・・",
        "・・・さびしいのは、あなただけじゃないわ・・・",
        "・・・あほですな、わたし！！",
        "・・・この変態～（爆）",
    });
    return phrases;
}

// Returns a fresh copy on every call, because the sample variant changes one slot and the shared
// list must stay as it is.
QStringList frmMascot::blinkingMarkers(bool fromSample)
{
    QStringList markers = utf8List({
        "Click", "☆", "▽", "★", "◎", "♪", "（＾＾", "（＾＿＾", "～（￣▽￣～", "（笑）", "（爆）", "（謎）",
        "らぶりー！！", "▲", "■", "◎▲□",
    });
    if (fromSample)
        markers[SampleMarkerSlot] = QStringLiteral("猫");
    return markers;
}

// Built once and shared. changeJob walks it in order and wraps around at the end.
const QStringList &frmMascot::jobs()
{
    static const QStringList list = utf8List({
        "Lumipal学園の生徒会長", "魔法使い", "剣士", "ＨＰアシスタント", "女子高生", "謎", "エイリアン", "宇宙人", "幽霊",
        "メイドさん", "ねこみみ", "ネットサーファー", "検索ナビゲーター", "美少女戦士", "変人", "物体Ｘ", "一般市民",
        "変なオンラインソフト作家",
    });
    return list;
}

frmMascot::frmMascot(MascotDocument &document, EditorServices &services, SettingChain &chain)
    : SettingWindow(document, services, chain, QStringLiteral("Lumipalプロフィール"))
{
    MascotProject &p = project();
    // Labels keyed by box name, so the layout can place a label in the first column or in the
    // middle of a row, as with W, H and the day.
    QHash<QString, QLabel *> labels;
    for (const ProfileBox &box : profileBoxes) {
        // The box is bound to the field's address inside this window's project, p.*box.field.
        QLineEdit *edit = textBox(box.name, QString::fromUtf8(box.label), &(p.*box.field));
        labels.insert(QLatin1String(box.name), labelFor(QString::fromUtf8(box.label), edit));
        m_boxes.append(edit);
    }
    // findChild returns nullptr for a name that no child carries. Every name looked up here comes
    // from profileBoxes, so each lookup runs after the loop above has created the boxes.
    const auto boxNamed = [this](const char *name) { return findChild<QLineEdit *>(QLatin1String(name)); };
    txtName = boxNamed("txtName");
    txtBunrui = boxNamed("txtBunrui");
    txtBaseURL = boxNamed("txtBaseURL");

    cmdTensyoku = button(QStringLiteral("転職"), "cmdTensyoku");
    connect(cmdTensyoku, &QPushButton::clicked, this, &frmMascot::changeJob);

    cmbBaseURL = pickOnlyCombo(*this, "cmbBaseURL", QStringLiteral("動作環境"));
    // activated is emitted only when the user picks an item. Clearing and refilling the list in
    // showProject therefore never calls environmentPicked.
    connect(cmbBaseURL, &QComboBox::activated, this, &frmMascot::environmentPicked);

    const auto editableCombo = [this](const char *name, const QString &label, QString *field) {
        auto *combo = new QComboBox(this);
        combo->setObjectName(QLatin1String(name));
        combo->setEditable(true);
        // NoInsert keeps typed text out of the list, so the list only ever holds the ready-made
        // entries.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // Caps the box's width at about 16 characters, so long phrases do not widen the window.
        // showProject widens the pop-up list instead.
        combo->setMinimumContentsLength(16);
        setAccessibleCaption(combo, label);
        // Typing and picking alike change the text, and the text is the field.
        connect(combo, &QComboBox::editTextChanged, this,
                [this, field, part = ProjectChange::fieldAt(project(), field)](const QString &text) {
                    write(part, [&] { *field = text; });
                });
        return combo;
    };
    cmbKime = editableCombo("cmbKime", QStringLiteral("決め台詞"), &p.mascotKimezerifu);
    cmbTenmetuMark = editableCombo("cmbTenmetuMark", QStringLiteral("点滅マーカー"), &p.mascotTenmetu);

    picMascotKidouCG = new QLabel(this);
    picMascotKidouCG->setObjectName(QStringLiteral("picMascotKidouCG"));
    picMascotKidouCG->setFixedSize(StartupPictureSize);
    picMascotKidouCG->setAlignment(Qt::AlignCenter);
    picMascotKidouCG->setFrameShape(QFrame::Panel);
    picMascotKidouCG->setFrameShadow(QFrame::Sunken);
    setAccessibleCaption(picMascotKidouCG, QStringLiteral("Lumipal起動画面"));
    lblKidouFileName = new QLabel(this);
    lblKidouFileName->setObjectName(QStringLiteral("lblKidouFileName"));
    lblKidouFileName->setAlignment(Qt::AlignCenter);
    // Plain text, so a file name is never read as markup.
    lblKidouFileName->setTextFormat(Qt::PlainText);

    cmdBack = backButton("cmdBack", QStringLiteral("frmMascot"));
    cmdNext = nextButton("cmdNext", QStringLiteral("frmMascot"));

    // The profile in two columns of label and box, in the order of its
    // fields; rows that hold several boxes are built in line. Each column
    // is a widget of its own, so that Tab goes down one column before the
    // other, and the rows of both are equally high, so that they line up.
    auto *profile = new QGroupBox(QStringLiteral("プロフィール"), this);
    // One widget per column, so Tab order runs down a whole column before it moves to the next
    // one.
    QWidget *columns[2] = {new QWidget(profile), new QWidget(profile)};
    QGridLayout *grids[2] = {new QGridLayout(columns[0]), new QGridLayout(columns[1])};
    auto *sideBySide = new QHBoxLayout(profile);
    for (QWidget *column : columns) {
        // Zero margins, so the grids start at the group box's edge and the two columns line up
        // with each other.
        column->layout()->setContentsMargins(0, 0, 0, 0);
        sideBySide->addWidget(column, 1);
    }
    // The trailing stretch keeps narrow boxes at their width on the left instead of spreading them
    // across the cell.
    const auto inLine = [](std::initializer_list<QWidget *> widgets) {
        auto *row = new QHBoxLayout;
        for (QWidget *w : widgets)
            row->addWidget(w);
        row->addStretch(1);
        return row;
    };
    // Caps a box at the width of `digits` letters plus 16 pixels. For "txtBasuto" that is
    // letterWidth(box, 4) + 16.
    const auto narrow = [this](const char *name, int digits) {
        QLineEdit *box = findChild<QLineEdit *>(QLatin1String(name));
        box->setMaximumWidth(letterWidth(box, digits) + 16);
        return box;
    };
    const auto text = [this](const char *s) { return new QLabel(QString::fromUtf8(s), this); };
    int row = 0;
    int column = 0;
    // A generic lambda. if constexpr chooses addWidget for widgets and addLayout for row layouts
    // at compile time. After the eleventh row in the first column it moves to row 0 of the second
    // column. The second column gets 8 rows, so it never switches again.
    const auto addRow = [&](QWidget *label, auto content) {
        QGridLayout *grid = grids[column];
        grid->addWidget(label, row, 0);
        if constexpr (std::is_convertible_v<decltype(content), QWidget *>)
            grid->addWidget(content, row, 1);
        else
            grid->addLayout(content, row, 1);
        if (++row == 11) {
            row = 0;
            column = 1;
        }
    };
    const auto boxRow = [&](const char *name) { addRow(labels.value(QLatin1String(name)), boxNamed(name)); };
    boxRow("txtName");
    addRow(labels.value(QStringLiteral("txtBunrui")), inLine({txtBunrui, cmdTensyoku}));
    txtBunrui->setMinimumWidth(letterWidth(txtBunrui, 24));
    boxRow("txtURL");
    addRow(labelFor(QStringLiteral("動作環境"), cmbBaseURL), cmbBaseURL);
    boxRow("txtBaseURL");
    addRow(labels.value(QStringLiteral("txtSeibetu")), inLine({narrow("txtSeibetu", 6)}));
    addRow(labels.value(QStringLiteral("txtNenrei")), inLine({narrow("txtNenrei", 6)}));
    addRow(labels.value(QStringLiteral("txtSintyou")), inLine({narrow("txtSintyou", 6)}));
    // B, W and H share one row, with the W and H labels placed inside the row after the box before
    // them.
    addRow(labels.value(QStringLiteral("txtBasuto")),
           inLine({narrow("txtBasuto", 4), labels.value(QStringLiteral("txtUesuto")), narrow("txtUesuto", 4),
                   labels.value(QStringLiteral("txtHippu")), narrow("txtHippu", 4)}));
    boxRow("txtSyumi");
    // The month box, "月", the day box and then the day's own label "日", which here follows its
    // box.
    addRow(labels.value(QStringLiteral("txtBirthMonth")),
           inLine({narrow("txtBirthMonth", 3), text("月"), narrow("txtBirthDay", 3), labels.value(QStringLiteral("txtBirthDay"))}));
    addRow(labelFor(QStringLiteral("決め台詞"), cmbKime), cmbKime);
    addRow(labelFor(QStringLiteral("点滅マーカー"), cmbTenmetuMark), cmbTenmetuMark);
    for (const char *name : {"txtTokugi", "txtSakusya", "txtSaito", "txtMail", "txtHP", "txtHitokoto"})
        boxRow(name);
    // Minimum widths of the box column, in letters: 36 for the left column and 44 for the right
    // one.
    const int widths[2] = {letterWidth(txtName, 36), letterWidth(txtName, 44)};
    // Takes the tallest size hint of any cell in either grid, because combo boxes and line edits
    // differ in height.
    int rowHeight = 0;
    for (QGridLayout *grid : grids) {
        for (int r = 0; r < grid->rowCount(); ++r) {
            for (int c = 0; c < grid->columnCount(); ++c) {
                if (QLayoutItem *cell = grid->itemAtPosition(r, c))
                    rowHeight = qMax(rowHeight, cell->sizeHint().height());
            }
        }
    }
    for (int i = 0; i < 2; ++i) {
        grids[i]->setColumnStretch(1, 1);
        grids[i]->setColumnMinimumWidth(1, widths[i]);
        for (int r = 0; r < grids[i]->rowCount(); ++r)
            grids[i]->setRowMinimumHeight(r, rowHeight);
        // A stretch row below the last row takes up any extra height, so the shorter right column
        // stays at the top.
        grids[i]->setRowStretch(grids[i]->rowCount(), 1);
    }

    auto *pictureFrame = new QGroupBox(QStringLiteral("Lumipal起動画面"), this);
    auto *picture = new QVBoxLayout(pictureFrame);
    picture->addWidget(picMascotKidouCG, 0, Qt::AlignHCenter);
    picture->addWidget(lblKidouFileName);
    picture->addStretch(1);

    auto *top = new QHBoxLayout;
    top->addWidget(profile, 1);
    top->addWidget(pictureFrame);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buttonRow(this, {cmdBack, cmdNext}));

    refresh();
}

void frmMascot::showProject()
{
    const MascotProject &p = project();
    // The list is cleared and refilled on every show, so its indexes keep matching the
    // environments array.
    cmbBaseURL->clear();
    showStartupPicture();
    for (int i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(p.*profileBoxes[i].field);
    for (const Environment &environment : environments)
        cmbBaseURL->addItem(QString::fromUtf8(environment.entry));
    // A mascot file may hold any text as its environment.
    cmbBaseURL->setEditText(p.mascotDousa);

    cmbKime->clear();
    cmbKime->addItems(catchPhrases());
    // The list opens as wide as its longest phrase, whatever the box's width.
    cmbKime->view()->setMinimumWidth(cmbKime->view()->sizeHintForColumn(0) + 2 * cmbKime->view()->frameWidth()
                                     + cmbKime->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    cmbKime->setEditText(p.mascotKimezerifu);
    cmbTenmetuMark->clear();
    // The sample swaps one marker, so which list is offered depends on whether the filled sample
    // is being shown.
    cmbTenmetuMark->addItems(blinkingMarkers(showingFilledSample()));
    cmbTenmetuMark->setEditText(p.mascotTenmetu);
}

void frmMascot::showStartupPicture()
{
    const QString file = project().mascotKidouGamen;
    lblKidouFileName->setText(file);
    // A picture that is missing or cannot be read leaves the box empty.
    QImageReader reader(AppFolderPath() + file);
    // An empty name gives a null image without reading any file.
    const QImage image = file.isEmpty() ? QImage() : reader.read();
    if (image.isNull()) {
        picMascotKidouCG->clear();
        return;
    }
    // The image is scaled in device pixels and then tagged with the ratio. At a ratio of 1.5 the
    // box is 375×450 pixels, and the pixmap still lays out as 250×300, so it stays sharp. A
    // 1000×600 image at a ratio of 1 becomes 250×150.
    const qreal ratio = picMascotKidouCG->devicePixelRatioF();
    QPixmap pixmap = QPixmap::fromImage(image.scaled(StartupPictureSize * ratio, Qt::KeepAspectRatio,
                                                     Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    picMascotKidouCG->setPixmap(pixmap);
}

void frmMascot::environmentPicked(int index)
{
    // Ignores any index outside the environments array.
    if (index < 0 || index >= int(std::size(environments)))
        return;
    txtBaseURL->setText(QString::fromUtf8(environments[index].baseUrl));
    // One write names both parts, the environment text and the base URL.
    write({ProjectChange::field(&MascotProject::mascotDousa), ProjectChange::field(&MascotProject::mascotBaseUrl)}, [&] {
        project().mascotDousa = cmbBaseURL->itemText(index);
        project().mascotBaseUrl = txtBaseURL->text();
    });
}

void frmMascot::changeJob()
{
    // The cycle goes on where it stopped, even after the window was closed.
    int &jobIndex = chain().windowState(QStringLiteral("jobIndex"));
    // An index out of range, such as one from an earlier state, starts again at the first job.
    if (jobIndex < 0 || jobIndex >= jobs().size())
        jobIndex = 0;
    txtBunrui->setText(jobs().at(jobIndex));
    // Moves to the next job and wraps around. With 18 jobs, index 17 shows the last job and then
    // sets the index back to 0.
    jobIndex = jobIndex + 1 < jobs().size() ? jobIndex + 1 : 0;
}
