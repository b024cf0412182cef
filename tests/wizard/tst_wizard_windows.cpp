/*
 * Tests the chain of setting windows: walking it with the "次へ" and "戻る" buttons, the status
 * message each step posts, how the sample project first fills the windows, how box edits reach the
 * project and come back out through undo, file pickers that copy into the application folder,
 * accessible names, tab order against the on-screen layout, and where windows open beside the main
 * editor. Each test gets a fresh Wizard fixture: a temporary application folder, scripted dialogs
 * and a recording shell behind EditorServices, one MascotDocument, and a SettingChain over them.
 * Names the chain has no real window for get StandIn widgets, so the walk stays complete. Tests
 * act only through widgets and the chain, then read project fields and widget texts back.
 */
#include "testsupport.h"
#include "fakes.h"

#include "common/appfolder.h"
#include "editor/findingspanel.h"
#include "editor/frmedit.h"
#include "editor/editorservices.h"
#include "project/mascotdocument.h"
#include "project/fieldplaces.h"
#include "project/mascotjson.h"
#include "project/mascotproject.h"
#include "project/sampleproject.h"
#include "wizard/frmaisatu.h"
#include "wizard/frmgazou.h"
#include "wizard/frmkidougamen.h"
#include "wizard/frmmascot.h"
#include "wizard/frmohanasi.h"
#include "wizard/settingchain.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Builds the exact text the status line should show for a message: the StatusLine prefix, a
// full-width space, then the message decoded as UTF-8. Tests can then compare it whole against
// services.status.text().
QString status(const char *message)
{
    return StatusLine::prefix() + u'　' + QString::fromUtf8(message);
}

// Finds a button by its visible caption, not its object name, because StandIn buttons have no
// object name. It returns the first match in findChildren order. It returns nullptr when no button
// has the caption, which is how the walk test detects the last window.
QPushButton *buttonCaptioned(QWidget *window, const QString &caption)
{
    const auto buttons = window->findChildren<QPushButton *>();
    for (QPushButton *b : buttons) {
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

// Stands for a window of the chain that this build does not have yet: it
// walks on with "次へ" and "戻る" like the real one.
class StandIn : public QWidget
{
public:
    // The lambdas capture the chain by reference, so the chain must outlive this widget. The
    // fixture destructor deletes all windows in its body, before the chain member is destroyed.
    // The name is captured by value so each button tells the chain which window it was pressed in.
    StandIn(SettingChain &chain, const QString &name)
    {
        // The last window ends the chain with "作成完了" instead.
        if (name != QLatin1String("frmOption")) {
            auto *next = new QPushButton(QStringLiteral("次へ"), this);
            connect(next, &QPushButton::clicked, this, [&chain, name] { chain.next(name); });
        }
        auto *back = new QPushButton(QStringLiteral("戻る"), this);
        // Gives the back button its own row below the next button. The tab-order test then reads
        // "次へ" above "戻る", matching their creation order in the focus chain.
        back->move(0, 40);
        connect(back, &QPushButton::clicked, this, [&chain, name] { chain.back(name); });
    }
};

// The setting windows over one document, the application folder a
// temporary folder, dialogs scripted.
class Wizard : public testing::Test
{
protected:
    // Members initialise in declaration order: appFolder, dialogs, shell, services, document,
    // project, chain. That order puts dialogs and shell before services and document before chain;
    // reordering the member list would hand these constructors unbuilt objects.
    Wizard()
        : services(dialogs, shell)
        , chain(document, services)
    {
        // Points the application folder at the temporary directory, so copied files land there and
        // vanish with it. The destructor sets the path back to empty.
        setAppFolderPath(appFolder.path());
        // Registers the real windows first. The loop then adds a StandIn factory only for names in
        // windowNames() that the chain does not yet know.
        addSettingWindows(chain);
        for (const QString &name : SettingChain::windowNames()) {
            if (!chain.knows(name))
                chain.add(name, [name](MascotDocument &, EditorServices &, SettingChain &c) -> QWidget * {
                    return new StandIn(c, name);
                });
        }
    }

    ~Wizard() override
    {
        // Processes pending deferred deletions, so any window scheduled for deletion is destroyed
        // now, while chain, document and services still exist.
        services.CloseSettingWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setAppFolderPath(QString());
    }

    // Returns nullptr when the chain gives back a widget of another type, such as a StandIn, so
    // callers guard the result with ASSERT_TRUE.
    template <typename Window>
    Window *open(const char *name)
    {
        return qobject_cast<Window *>(chain.open(QLatin1String(name)));
    }
    // The windows of the chain that are open, in chain order.
    QStringList openWindows() const
    {
        QStringList names;
        for (const QString &name : SettingChain::windowNames()) {
            if (QWidget *w = services.settingWindows.find(name); w && w->isVisible())
                names.append(name);
        }
        return names;
    }
    // Used between table cases so each case starts with no setting window open.
    void closeAll()
    {
        services.CloseSettingWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir appFolder;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    EditorServices services;
    MascotDocument document;
    // Bound after document is built, because document is declared before it.
    MascotProject &project = document.project();
    SettingChain chain;
};

} // namespace

// Clicks "次へ" from the first window until a window has none. After each click exactly one window
// may be open, meaning the previous one closed. ASSERT_LE stops a chain that loops back instead of
// ending. The visited names must equal windowNames() exactly.
TEST_F(Wizard, NextWalksTheSixWindowsInOrderLeavingOneOpen)
{
    QWidget *window = chain.open(QStringLiteral("frmKidouGamen"));
    QStringList visited = {QStringLiteral("frmKidouGamen")};
    while (QPushButton *next = buttonCaptioned(window, QStringLiteral("次へ"))) {
        next->click();
        const QStringList open = openWindows();
        ASSERT_EQ(open.size(), 1) << open.join(u' ').toStdString();
        visited.append(open.first());
        window = services.settingWindows.find(open.first());
        ASSERT_LE(visited.size(), 6);
    }
    EXPECT_EQ(visited, SettingChain::windowNames());
}

// Each row is one button press: the starting window, which button, the expected status message,
// and the single window expected open afterwards. A null status means the step posts nothing, so
// the seeded "before" message must still be showing.
TEST_F(Wizard, EachStepShowsItsStatusAndOpensItsWindow)
{
    struct Step
    {
        const char *from;
        bool forward;
        const char *status;
        const char *to;
    };
    const Step steps[] = {
        {"frmKidouGamen", true, "起動時の画面に進みます・・・", "frmMascot"},
        {"frmMascot", true, "Lumipalの画像設定に進みます・・・", "frmGazou"},
        {"frmMascot", false, "起動画面の設定に戻ります・・・", "frmKidouGamen"},
        {"frmGazou", true, "画像ファイルを設定しました・・・", "frmAisatu"},
        {"frmGazou", false, "プロフィールの設定に戻ります・・・", "frmMascot"},
        {"frmAisatu", true, "会話データの編集に進みます・・・", "frmOhanasi"},
        {"frmAisatu", false, nullptr, "frmGazou"},
        {"frmOhanasi", true, "オプション設定画面に進みます・・・", "frmOption"},
        {"frmOhanasi", false, nullptr, "frmAisatu"},
        {"frmOption", false, nullptr, "frmOhanasi"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(std::string(step.from) + (step.forward ? " 次へ" : " 戻る"));
        closeAll();
        chain.open(QLatin1String(step.from));
        // Seeds a known message so a step that posts nothing is told apart from one that posts the
        // wrong text.
        services.ShowStatusMessage(QStringLiteral("before"));
        QWidget *from = services.settingWindows.find(QLatin1String(step.from));
        buttonCaptioned(from, step.forward ? QStringLiteral("次へ") : QStringLiteral("戻る"))->click();
        EXPECT_EQ(openWindows(), QStringList{QLatin1String(step.to)});
        EXPECT_EQ(services.status.text(), step.status ? status(step.status) : status("before"));
    }
}

// The spy counts edited signals from the start. Filling the sample into the project when the first
// window opens must not emit any, and neither must showing the profile window.
TEST_F(Wizard, FirstOpeningFillsTheSampleWithoutWritingAndReopeningKeepsAnEdit)
{
    QSignalSpy written(&document, &MascotDocument::edited);
    auto *startup = open<frmKidouGamen>("frmKidouGamen");
    ASSERT_TRUE(startup);
    // The first opening loads the sample defaults into the project. The boxes then mirror sample
    // values, including the counter example text, which must not be empty.
    EXPECT_TRUE(project.defaultsLoaded);
    EXPECT_EQ(startup->txtCG_Syozai->text(), "mascot_fudan.jpg");
    EXPECT_EQ(startup->txtHaikeiSyozai->text(), "Pipora.jpg");
    EXPECT_EQ(startup->txtBGM->text(), "orange.mid");
    EXPECT_EQ(startup->txtCount->text(), "3");
    EXPECT_EQ(startup->txtCounter->toPlainText(), project.counterExample);
    EXPECT_FALSE(project.counterExample.isEmpty());

    startup->Command3->click();
    auto *profile = qobject_cast<frmMascot *>(services.settingWindows.find(QStringLiteral("frmMascot")));
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->txtName->text(), "Mimiruちゃん");
    EXPECT_EQ(profile->cmbTenmetuMark->currentText(), "click!");
    EXPECT_EQ(profile->cmbKime->count(), 22);
    EXPECT_EQ(profile->cmbTenmetuMark->count(), 16);
    EXPECT_EQ(profile->cmbTenmetuMark->itemText(12), "らぶりー！！");
    EXPECT_EQ(profile->cmbBaseURL->count(), 2);
    EXPECT_EQ(profile->lblKidouFileName->text(), "mascot_fudan.jpg");
    EXPECT_EQ(written.count(), 0) << "showing the project wrote into it";

    // Setting the text writes straight into project.mascotName. Closing and reopening must show
    // the edit, not reload the sample over it.
    profile->txtName->setText(QStringLiteral("Kuroちゃん"));
    EXPECT_EQ(project.mascotName, "Kuroちゃん");
    closeAll();
    profile = open<frmMascot>("frmMascot");
    EXPECT_EQ(profile->txtName->text(), "Kuroちゃん");
    EXPECT_EQ(project.mascotName, "Kuroちゃん");
}

// The repeat count keeps the author's keys: clearing the box and typing
// "7" gives 7; while the text is no number a hint shows beside the box and
// the project keeps the last valid count.
TEST_F(Wizard, RepeatCountTakesNumbersOnly)
{
    // Clearing shows the hint while the project keeps 3. Typing "7" stores 7 and hides the hint.
    // Appending "a" leaves "7a" in the box, shows the hint again and keeps 7. " 40000" is not
    // taken either, while "12" is.
    auto *startup = open<frmKidouGamen>("frmKidouGamen");
    startup->txtCount->clear();
    EXPECT_EQ(startup->txtCount->text(), "");
    EXPECT_TRUE(startup->lblCountHint->isVisibleTo(startup));
    EXPECT_EQ(project.mascotBgmCount, 3);
    QTest::keyClicks(startup->txtCount, QStringLiteral("7"));
    EXPECT_EQ(startup->txtCount->text(), "7");
    EXPECT_EQ(project.mascotBgmCount, 7);
    EXPECT_FALSE(startup->lblCountHint->isVisibleTo(startup));
    QTest::keyClicks(startup->txtCount, QStringLiteral("a"));
    EXPECT_EQ(startup->txtCount->text(), "7a");
    EXPECT_TRUE(startup->lblCountHint->isVisibleTo(startup));
    EXPECT_EQ(project.mascotBgmCount, 7);
    startup->txtCount->setText(QStringLiteral(" 40000"));
    EXPECT_EQ(project.mascotBgmCount, 7);
    startup->txtCount->setText(QStringLiteral("12"));
    EXPECT_EQ(project.mascotBgmCount, 12);
}

// Command1 empties the counter in the project. cmdReloadCounter restores the remembered example to
// both the project and the box.
TEST_F(Wizard, CounterIsEmptiedAndTheExampleRestored)
{
    auto *startup = open<frmKidouGamen>("frmKidouGamen");
    const QString example = project.counterExample;
    startup->Command1->click();
    EXPECT_TRUE(project.mascotAcsessCounter.isEmpty());
    startup->cmdReloadCounter->click();
    EXPECT_EQ(project.mascotAcsessCounter, example);
    EXPECT_EQ(startup->txtCounter->toPlainText(), example);
}

// Each row names a picker button, the box it fills, and the project field it writes. The field is
// a pointer to member, or null for frmGazou, whose path goes into mascotImage[2]: the row selected
// before clicking. Filters are "description|pattern|" pairs as passed to the dialog.
TEST_F(Wizard, FilePickersFillTheirBoxWithTheBareNameAndCopyTheFile)
{
    struct Pick
    {
        const char *window;
        const char *button;
        const char *box;
        QString MascotProject::*field;
        const char *filter;
        const char *status;
    };
    const char *pictures = "画像ファイル (*.jpg *.jpeg *.png *.gif)|*.jpg;*.jpeg;*.png;*.gif|"
                           "ＪＰＧ形式 (*.jpg)|*.jpg|ＰＮＧ形式 (*.png)|*.png|";
    const Pick picks[] = {
        {"frmKidouGamen", "cmdCGsyozai", "txtCG_Syozai", &MascotProject::mascotKidouGamen, pictures,
         "画像の所在を設定しました・・・"},
        {"frmKidouGamen", "cmdHaikeiSyozai", "txtHaikeiSyozai", &MascotProject::mascotHaikeiGamen, pictures,
         "背景画像の所在を設定しました・・・"},
        {"frmKidouGamen", "cmdBGMsyozai", "txtBGM", &MascotProject::mascotBgm,
         "ＭＩＤＩ形式 (*.mid)|*.mid|ＷＡＶ形式 (*.wav)|*.wav|", "ＢＧＭを設定しました・・・"},
        {"frmGazou", "cmdCGsyozai", "txtGazouSyozai", nullptr, pictures, nullptr},
    };
    // Source files live in a second temporary directory, one per button, so each copy into the
    // application folder is seen separately.
    QTemporaryDir elsewhere;
    for (const Pick &pick : picks) {
        SCOPED_TRACE(std::string(pick.window) + " " + pick.button);
        const QString name = QLatin1String(pick.button) + QStringLiteral(".dat");
        const QString source = elsewhere.filePath(name);
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("picked");
        file.close();

        QWidget *window = chain.open(QLatin1String(pick.window));
        if (auto *images = qobject_cast<frmGazou *>(window))
            images->lstGazouSettei->setCurrentItem(images->lstGazouSettei->topLevelItem(2));
        auto *button = window->findChild<QPushButton *>(QLatin1String(pick.button));
        auto *box = window->findChild<QLineEdit *>(QLatin1String(pick.box));
        const QString before = box->text();

        // A single empty file name scripts a cancelled dialog; the box must keep its text.
        dialogs.files = {QString()};
        button->click();
        EXPECT_EQ(box->text(), before) << "a cancelled dialog changed the box";

        services.ShowStatusMessage(QStringLiteral("before"));
        dialogs.files = {source};
        button->click();
        // The last recorded dialog call must have used this picker's filter, and its recorded name
        // argument must be empty.
        EXPECT_EQ(dialogs.filters.last(), QString::fromUtf8(pick.filter));
        EXPECT_TRUE(dialogs.names.last().isEmpty());
        // Only the bare file name goes into the box and the project, never the full source path.
        // For example, ".../cmdBGMsyozai.dat" becomes "cmdBGMsyozai.dat".
        EXPECT_EQ(box->text(), name);
        const QString &field = pick.field ? project.*pick.field : project.mascotImage[2].gazouSyozai;
        EXPECT_EQ(field, name);
        EXPECT_EQ(services.status.text(), pick.status ? status(pick.status) : status("before"));
        // Runs the copy step directly instead of waiting for it. The picked file must then exist
        // under its bare name in the application folder.
        services.fileImport.tmrCopyTick();
        EXPECT_TRUE(QFile::exists(QDir(appFolder.path()).filePath(name)));
        closeAll();
    }
}

TEST_F(Wizard, ProfileListsAndEnvironment)
{
    auto *profile = open<frmMascot>("frmMascot");
    EXPECT_EQ(profile->cmbKime->itemText(0), "・・・ここに記入した文字が台詞の最後に表示されます");
    EXPECT_EQ(profile->cmbKime->itemText(21), "・・・この変態～（爆）");
    EXPECT_EQ(profile->cmbTenmetuMark->itemText(15), "◎▲□");

    // QComboBox emits activated only on user interaction, not on setCurrentIndex, so the test
    // emits it by hand. Choosing entry 0 sets both the environment text and the placeholder base
    // URL. Later base URL edits leave the environment as it is.
    profile->cmbBaseURL->setCurrentIndex(0);
    Q_EMIT profile->cmbBaseURL->activated(0);
    EXPECT_EQ(project.mascotDousa, "インターネット環境バージョン");
    EXPECT_EQ(project.mascotBaseUrl, "http://ここにＨＴＭＬのベースＵＲＬを記入します");
    profile->txtBaseURL->setText(QStringLiteral("http://example.com/"));
    EXPECT_EQ(project.mascotBaseUrl, "http://example.com/");
    EXPECT_EQ(project.mascotDousa, "インターネット環境バージョン");

    profile->cmbKime->setEditText(QStringLiteral("・・・手で書いた台詞"));
    EXPECT_EQ(project.mascotKimezerifu, "・・・手で書いた台詞");
    profile->cmbTenmetuMark->setCurrentIndex(3);
    EXPECT_EQ(project.mascotTenmetu, "★");

    // The sample fills the marker list its own way when it loads under an
    // open profile window.
    document.clear();
    document.loadSample();
    EXPECT_EQ(profile->cmbTenmetuMark->itemText(12), "猫");
    EXPECT_EQ(profile->cmbTenmetuMark->currentText(), "click!");
    closeAll();
    profile = open<frmMascot>("frmMascot");
    EXPECT_EQ(profile->cmbTenmetuMark->itemText(12), "らぶりー！！");
}

// Nineteen clicks over eighteen jobs: the last click wraps back to the first job. Reopening the
// window after seven clicks must continue the cycle rather than restart it. Each click also writes
// the shown job into mascotBunrui.
TEST_F(Wizard, JobChangeCyclesNineteenTimesAcrossAReopen)
{
    auto *profile = open<frmMascot>("frmMascot");
    QStringList shown;
    for (int i = 0; i < 19; ++i) {
        if (i == 7) {
            closeAll();
            profile = open<frmMascot>("frmMascot");
        }
        profile->cmdTensyoku->click();
        shown.append(profile->txtBunrui->text());
        EXPECT_EQ(project.mascotBunrui, shown.last());
    }
    QStringList expected = frmMascot::jobs();
    ASSERT_EQ(expected.size(), 18);
    EXPECT_EQ(expected.at(9), "メイドさん");
    EXPECT_EQ(expected.at(17), "変なオンラインソフト作家");
    expected.append(expected.first());
    EXPECT_EQ(shown, expected);
}

TEST_F(Wizard, ImageRowsKeepTheirLabelAndAnEmptyNameEndsThePickers)
{
    // Row labels pad the slot to two digits: slot 9 gives "MascotImage[09]:" and slot 29 gives
    // "MascotImage[29]:".
    for (const auto &[slot, label] : {std::pair{0, "MascotImage[00]:"}, std::pair{9, "MascotImage[09]:"},
                                      std::pair{10, "MascotImage[10]:"}, std::pair{29, "MascotImage[29]:"}})
        EXPECT_EQ(frmGazou::rowLabel(slot), label);

    auto *images = open<frmGazou>("frmGazou");
    auto *greetings = open<frmAisatu>("frmAisatu");
    ASSERT_TRUE(images && greetings);
    QTreeWidget *rows = images->lstGazouSettei;
    EXPECT_EQ(rows->topLevelItemCount(), 30);
    EXPECT_EQ(rows->currentItem(), rows->topLevelItem(0));
    // The image window offers all 30 slots. The greeting window lists only the leading named
    // images, 4 in the sample, because its list stops at the first empty name.
    EXPECT_EQ(images->cmbGazouName->count(), 30);
    EXPECT_EQ(greetings->cmbGazouName->count(), 4);

    rows->setCurrentItem(rows->topLevelItem(9));
    images->cmbGazouName->setEditText(QStringLiteral("泣く"));
    images->txtGazouSyozai->setText(QStringLiteral("naku.jpg"));
    // Editing the name and path writes both into the selected slot. The visible label stays the
    // slot label, while the accessible text joins label, name, a tab and path.
    EXPECT_EQ(project.mascotImage[9], (GazouEntry{QStringLiteral("泣く"), QStringLiteral("naku.jpg")}));
    EXPECT_EQ(rows->topLevelItem(9)->text(0), "MascotImage[09]:");
    EXPECT_EQ(rows->topLevelItem(9)->data(0, Qt::AccessibleTextRole).toString(), "MascotImage[09]:泣く\tnaku.jpg");

    rows->setCurrentItem(rows->topLevelItem(2));
    EXPECT_EQ(images->txtGazouSyozai->text(), "mascot_gokigennaname.jpg");
    // Clearing slot 2's name cuts the greeting list to slots 0 and 1, giving 2 entries. Choosing
    // name 1 for slot 2 fills the gap, so the list is back to 4 with that name at position 2.
    images->cmbGazouName->setEditText(QString());
    EXPECT_EQ(greetings->cmbGazouName->count(), 2);
    images->cmbGazouName->setCurrentIndex(1);
    EXPECT_EQ(project.mascotImage[2].gazouName, "笑う");
    EXPECT_EQ(greetings->cmbGazouName->count(), 4);
    EXPECT_EQ(greetings->cmbGazouName->itemText(2), "笑う");
}

TEST_F(Wizard, GreetingImagePickClearAndExampleLines)
{
    auto *greetings = open<frmAisatu>("frmAisatu");
    // Each list starts on row 0, and list items read "index." plus the text, e.g. "1." followed by
    // greeting 1.
    EXPECT_EQ(greetings->lstKidouWindow->currentRow(), 0);
    EXPECT_EQ(greetings->lstMatiukeWindow->currentRow(), 0);
    EXPECT_EQ(greetings->lstAisatuWindow->currentRow(), 0);
    EXPECT_EQ(greetings->txtKidouziAisatu->toPlainText(), project.mascotAisatu[0].aisatu);
    EXPECT_EQ(greetings->lstAisatuWindow->item(1)->text(), "1." + project.mascotAisatu[1].aisatu);
    EXPECT_EQ(greetings->lblGazouSyozai->text(), "mascot_hoyoyo.jpg");

    greetings->lstAisatuWindow->setCurrentRow(1);
    EXPECT_EQ(greetings->currentGreeting(), 1);
    // Emitted by hand because setCurrentIndex does not emit activated. Picking image 2 copies its
    // number, name and path into the current greeting, and the label shows the path.
    greetings->cmbGazouName->setCurrentIndex(2);
    Q_EMIT greetings->cmbGazouName->activated(2);
    EXPECT_EQ(project.mascotAisatu[1].gazouBangou, 2);
    EXPECT_EQ(project.mascotAisatu[1].gazouName, "ご機嫌斜め");
    EXPECT_EQ(project.mascotAisatu[1].gazouSyozai, "mascot_gokigennaname.jpg");
    EXPECT_EQ(greetings->lblGazouSyozai->text(), "mascot_gokigennaname.jpg");

    // Command1 resets the current greeting to a default AisatuEntry. Its list item becomes just
    // "1." and the image label and name clear.
    greetings->Command1->click();
    EXPECT_EQ(project.mascotAisatu[1], AisatuEntry());
    EXPECT_EQ(greetings->lstAisatuWindow->item(1)->text(), "1.");
    EXPECT_TRUE(greetings->lblGazouSyozai->text().isEmpty());
    EXPECT_TRUE(greetings->cmbGazouName->currentText().isEmpty());

    greetings->lstKidouWindow->setCurrentRow(1);
    greetings->txtKidouWindowSerifu->setText(QStringLiteral("変えた行"));
    EXPECT_EQ(project.mascotTitle[1], "変えた行");
    EXPECT_EQ(greetings->lstKidouWindow->item(1)->text(), "1.変えた行");
    // Command3 rebuilds the title lines from mascotSaito and the mascot name. This overwrites the
    // line typed into slot 1, selects row 0 and shows its text.
    project.mascotSaito = QStringLiteral("猫の家");
    greetings->Command3->click();
    EXPECT_EQ(project.mascotTitle[0], "Lumipal 0.4000.1 for 猫の家");
    EXPECT_EQ(project.mascotTitle[1], "LumipalMimiruちゃんを起動します☆\\nNowLoading...");
    EXPECT_EQ(greetings->lstKidouWindow->currentRow(), 0);
    EXPECT_EQ(greetings->txtKidouWindowSerifu->text(), project.mascotTitle[0]);
}

TEST_F(Wizard, RenewingTheDateRewritesWaitingMenuSlotsZeroToNineteenOnly)
{
    auto *greetings = open<frmAisatu>("frmAisatu");
    // Types a distinct line into all 30 waiting-menu slots, so the check can tell rewritten slots
    // from kept ones.
    for (int i = 0; i < 30; ++i) {
        greetings->lstMatiukeWindow->setCurrentRow(i);
        greetings->txtmatiukeMenu->setText(QStringLiteral("行%1").arg(i));
    }
    project.mascotName = QStringLiteral("Kuro");
    greetings->Command2->click();

    // Builds the expected menu on a separate project that has only the same name and author, using
    // the same makeWaitingMenu. After Command2, slots 0 to 19 must equal that menu and slots 20 to
    // 29 keep "行20" to "行29".
    MascotProject expected;
    expected.mascotName = project.mascotName;
    expected.mascotSakusya = project.mascotSakusya;
    makeWaitingMenu(expected);
    for (int i = 0; i < 30; ++i) {
        const QString slot = i < 20 ? expected.mascotMatiuke[i] : QStringLiteral("行%1").arg(i);
        EXPECT_EQ(project.mascotMatiuke[i], slot) << i;
        EXPECT_EQ(greetings->lstMatiukeWindow->item(i)->text(), QString::number(i) + u'.' + slot) << i;
    }
    EXPECT_EQ(project.mascotMatiuke[3], "　マスコット名前　Kuro");
    EXPECT_EQ(greetings->lstMatiukeWindow->currentRow(), 0);
    EXPECT_EQ(greetings->txtmatiukeMenu->text(), project.mascotMatiuke[0]);
}

TEST_F(Wizard, AMascotFileReadRefreshesEveryOpenWindow)
{
    auto *profile = open<frmMascot>("frmMascot");
    auto *images = open<frmGazou>("frmGazou");
    auto *greetings = open<frmAisatu>("frmAisatu");
    // Moves selections off row 0 first, so the test can see the file read reset them.
    images->lstGazouSettei->setCurrentItem(images->lstGazouSettei->topLevelItem(3));
    greetings->lstAisatuWindow->setCurrentRow(2);
    greetings->lstKidouWindow->setCurrentRow(1);

    const QStringList file = {
        QStringLiteral("mascotName=Kuro"),
        QStringLiteral("mascotKidouGamen=kuro.jpg"),
        QStringLiteral("mascotImage[0]=泣く@@naku.jpg$$"),
        QStringLiteral("mascotTitle[0]=こんにちは"),
        QStringLiteral("mascotAisatu[0]=やあ##泣く@@naku.jpg%%0$$"),
    };
    // Reading a file must not count as an edit. The open windows must still show the new values:
    // unset fields empty, selections back on row 0, and a greeting list of 1 because only image 0
    // has a name.
    QSignalSpy written(&document, &MascotDocument::edited);
    ASSERT_TRUE(document.openLines(file, QStringLiteral("kuro.mct")));
    EXPECT_EQ(written.count(), 0);

    EXPECT_EQ(profile->txtName->text(), "Kuro");
    EXPECT_EQ(profile->lblKidouFileName->text(), "kuro.jpg");
    EXPECT_EQ(images->lstGazouSettei->currentItem(), images->lstGazouSettei->topLevelItem(0));
    EXPECT_EQ(images->lstGazouSettei->topLevelItem(0)->text(1), "泣く");
    EXPECT_EQ(images->lstGazouSettei->topLevelItem(1)->text(1), "");
    EXPECT_EQ(images->cmbGazouName->currentText(), "泣く");
    EXPECT_EQ(images->txtGazouSyozai->text(), "naku.jpg");
    EXPECT_EQ(greetings->lstKidouWindow->item(0)->text(), "0.こんにちは");
    EXPECT_EQ(greetings->lstKidouWindow->currentRow(), 0);
    EXPECT_EQ(greetings->txtKidouWindowSerifu->text(), "こんにちは");
    EXPECT_EQ(greetings->lstAisatuWindow->currentRow(), 0);
    EXPECT_EQ(greetings->currentGreeting(), 0);
    EXPECT_EQ(greetings->txtKidouziAisatu->toPlainText(), "やあ");
    EXPECT_EQ(greetings->lblGazouSyozai->text(), "naku.jpg");
    EXPECT_EQ(greetings->cmbGazouName->count(), 1);
    EXPECT_EQ(greetings->lstMatiukeWindow->item(0)->text(), "0.");
}

// Messages name a field by its window and label, and a jump to it focuses
// its control: every profile and option field has a row, and the row's
// control is in that window and is named (for a screen reader) by the label
// the messages use, or the last words of it where two boxes share a label.
TEST_F(Wizard, EveryFieldIsNamedAsItsWindowShowsIt)
{
    // For every profile and option key, FieldPlaces gives the window, control name and label. The
    // control must exist in that window, and its accessible name must be non-empty and a tail of
    // the label, so a label ending in a shared suffix still matches.
    for (const auto fields : {profileFields(), optionFields()}) {
        for (const ScalarField &f : fields) {
            const FieldPlaces::Field *row = FieldPlaces::field(QString::fromLatin1(f.key));
            ASSERT_NE(row, nullptr) << f.key;
            QWidget *window = chain.open(QLatin1String(row->window));
            ASSERT_NE(window, nullptr) << row->window;
            auto *control = window->findChild<QWidget *>(QLatin1String(row->control));
            ASSERT_NE(control, nullptr) << f.key << " " << row->control;
            const QString name = control->accessibleName();
            EXPECT_FALSE(name.isEmpty()) << row->control;
            EXPECT_TRUE(QString::fromUtf8(row->label).endsWith(name)) << f.key << ": " << name.toStdString();
        }
    }
}

// The catch phrases show whole in the open list, not cut in the middle.
// A finding opens the window of its part at the slot, scenario and entry,
// with the control in the focus; F8 in any setting window asks for the list.
TEST_F(Wizard, ATargetOpensItsWindowAtItsSlotWithTheControlFocused)
{
    struct Case
    {
        ProjectChange part;
        const char *field;
        const char *window;
        const char *control;
    };
    // Each case gives a project part plus field name and the window and control the jump must
    // reach. An empty field name is used for a plain scalar field.
    const Case cases[] = {
        {ProjectChange::entry(3, 2), "actionCode", "frmOhanasi", "txtActionCode"},
        {ProjectChange::greeting(2), "gazouBangou", "frmAisatu", "cmbGazouName"},
        {ProjectChange::image(1), "gazouSyozai", "frmGazou", "txtGazouSyozai"},
        {ProjectChange::field(QStringLiteral("mascotHitokoto")), "", "frmMascot", "txtHitokoto"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        closeAll();
        services.showTarget(FieldPlaces::target(c.part, QString::fromLatin1(c.field)));
        QWidget *window = services.settingWindows.find(QLatin1String(c.window));
        ASSERT_NE(window, nullptr);
        // Focus is reported only for the active window, so the window is activated before
        // checking. Either the control or a child of it, such as a combo's line edit, may hold the
        // focus.
        QApplication::setActiveWindow(window);
        QWidget *control = window->findChild<QWidget *>(QLatin1String(c.control));
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()));
    }
    // Jumps again without closing, to check the slot chosen in each window: entry 2 of scenario 3,
    // greeting row 2, image row 1.
    services.showTarget(FieldPlaces::target(ProjectChange::entry(3, 2), u"actionCode"));
    auto *talk = qobject_cast<frmOhanasi *>(services.settingWindows.find(QStringLiteral("frmOhanasi")));
    ASSERT_NE(talk, nullptr);
    EXPECT_EQ(talk->editPlace().scenario, 3);
    EXPECT_EQ(talk->editPlace().entry, 2);
    services.showTarget(FieldPlaces::target(ProjectChange::greeting(2), u"aisatu"));
    auto *greetings = services.settingWindows.find(QStringLiteral("frmAisatu"))->findChild<QListWidget *>(QStringLiteral("lstAisatuWindow"));
    EXPECT_EQ(greetings->currentRow(), 2);
    services.showTarget(FieldPlaces::target(ProjectChange::image(1), u"gazouSyozai"));
    auto *images = services.settingWindows.find(QStringLiteral("frmGazou"))->findChild<QTreeWidget *>(QStringLiteral("lstGazouSettei"));
    EXPECT_EQ(images->currentIndex().row(), 1);

    int asked = 0;
    // Replaces the findings callback with a counter. Triggering the window's action must call it
    // exactly once, and the action's shortcut must be F8.
    services.showFindings = [&] { ++asked; };
    QWidget *window = services.settingWindows.find(QStringLiteral("frmGazou"));
    window->findChild<QAction *>(QStringLiteral("actFindings"))->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(window->findChild<QAction *>(QStringLiteral("actFindings"))->shortcut(), QKeySequence(Qt::Key_F8));
}

TEST_F(Wizard, CatchPhraseListIsWideEnoughForItsPhrases)
{
    auto *profile = open<frmMascot>("frmMascot");
    // The popup view's minimum width must cover the pixel advance of every phrase in the view's
    // own font, so no phrase is cut.
    QAbstractItemView *list = profile->cmbKime->view();
    ASSERT_GT(profile->cmbKime->count(), 1);
    for (int i = 0; i < profile->cmbKime->count(); ++i) {
        const QString phrase = profile->cmbKime->itemText(i);
        EXPECT_GE(list->minimumWidth(), list->fontMetrics().horizontalAdvance(phrase)) << phrase.toStdString();
    }
}

TEST_F(Wizard, EveryControlHasAnAccessibleName)
{
    for (const char *name : {"frmKidouGamen", "frmMascot", "frmGazou", "frmAisatu"}) {
        QWidget *window = chain.open(QLatin1String(name));
        const auto widgets = window->findChildren<QWidget *>();
        for (QWidget *w : widgets) {
            // Counts as a control any button, line edit, text edit, combo box or item view.
            const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)
                || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QComboBox *>(w)
                || qobject_cast<QAbstractItemView *>(w);
            // A combo box's own popup list belongs to the combo box.
            bool inPopup = false;
            // Walks up to the window; an item view anywhere under a combo box is that combo's
            // popup and is skipped. Hidden widgets are skipped too.
            for (QWidget *up = w->parentWidget(); up && up != window; up = up->parentWidget())
                inPopup = inPopup || (qobject_cast<QComboBox *>(up) && qobject_cast<QAbstractItemView *>(w));
            if (!control || inPopup || !w->isVisibleTo(window))
                continue;
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(w);
            ASSERT_TRUE(accessible);
            // The name is trimmed, so a name of only spaces fails too.
            EXPECT_FALSE(accessible->text(QAccessible::Name).trimmed().isEmpty())
                << name << " " << w->metaObject()->className() << " " << w->objectName().toStdString();
        }
    }
}

// Every write names the parts of the project it touches, and undo keeps
// only those: a write that touched a part it did not name would survive
// its undo. So a letter typed into every box of every window, then every
// step undone, must give back the project exactly.
TEST_F(Wizard, EveryBoxNamesWhatItWritesSoUndoPutsItAllBack)
{
    QList<QWidget *> windows;
    // Opens every window over the same document. processEvents lets queued setup finish before the
    // snapshot.
    for (const QString &name : SettingChain::windowNames())
        windows.append(chain.open(name));
    QCoreApplication::processEvents();
    // The whole project, every slot and entry, as text.
    const QByteArray before = MascotJson::toText(project);
    QSignalSpy edited(&document, &MascotDocument::edited);
    int boxes = 0;
    for (QWidget *window : windows) {
        // Inserts at the cursor instead of replacing, so each enabled editable box really changes.
        // Read-only or disabled boxes write nothing and are skipped.
        for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
            if (box->isReadOnly() || !box->isEnabled())
                continue;
            box->insert(QStringLiteral("x"));
            ++boxes;
        }
        for (QPlainTextEdit *box : window->findChildren<QPlainTextEdit *>()) {
            if (box->isReadOnly() || !box->isEnabled())
                continue;
            box->insertPlainText(QStringLiteral("x"));
            ++boxes;
        }
    }
    // Flushes the chain's steps before the checks and the undo loop below.
    chain.steps().flush();
    // More than 20 boxes must have been typed into, and the project must differ from the snapshot,
    // or the undo check would pass on nothing.
    ASSERT_GT(boxes, 20);
    ASSERT_NE(MascotJson::toText(project), before);
    // The first argument of each edited signal lists the parts written. A write naming Everything
    // would hide which part it touched.
    for (const QList<QVariant> &args : edited) {
        for (const ProjectChange &part : args.at(0).value<ProjectChanges>())
            EXPECT_NE(part.part, ProjectChange::Part::Everything) << "a box wrote without naming its part";
    }
    // Undoes until the stack is empty; the project text must then equal the snapshot byte for
    // byte.
    while (chain.steps().stack().canUndo())
        chain.steps().undo();
    EXPECT_EQ(MascotJson::toText(project), before);
}

namespace {

// What Tab stops at: a control that takes the focus by Tab, shown and
// enabled, and not a part of another such control (the box inside an
// editable combo box).
bool isTabStop(QWidget *w, QWidget *window)
{
    // Rejects widgets whose top-level window is another one, such as popups, and widgets without
    // Tab focus, hidden or disabled.
    if (w->window() != window || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(window) || !w->isEnabled())
        return false;
    // Any ancestor below the window that takes Tab focus makes this widget part of that control,
    // e.g. the line edit inside an editable combo box.
    for (QWidget *up = w->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (up->focusPolicy() & Qt::TabFocus)
            return false;
    }
    return true;
}

// Follows nextInFocusChain round the ring until it returns to the window, keeping only tab stops
// in that order.
QList<QWidget *> tabWalk(QWidget *window)
{
    QList<QWidget *> stops;
    for (QWidget *w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (isTabStop(w, window))
            stops.append(w);
    }
    return stops;
}

// The stops as the window shows them: rows from top to bottom, a row being
// what overlaps vertically, each row from left to right; a group box or
// another widget that holds stops is one piece of its parent's rows and is
// read whole in its place.
QList<QWidget *> readingOrder(QWidget *container, QWidget *window, const QList<QWidget *> &stops)
{
    struct Piece
    {
        QRect rect;
        QWidget *widget;
    };
    QList<Piece> pieces;
    // Only direct children are pieces. A child counts when it is a stop or holds one; separate
    // windows are left out.
    for (QWidget *child : container->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        const bool holdsStop = std::any_of(stops.begin(), stops.end(), [child](QWidget *stop) {
            return stop == child || child->isAncestorOf(stop);
        });
        if (holdsStop && !child->isWindow())
            pieces.append({QRect(child->mapTo(window, QPoint(0, 0)), child->size()), child});
    }
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece &a, const Piece &b) { return a.rect.top() < b.rect.top(); });
    QList<QWidget *> order;
    // Grows a row from its topmost piece: a later piece joins while its top is at or above the
    // row's lowest bottom so far. E.g. A spans 0–20 and B 10–50, so B joins and the bottom becomes
    // 50; C at top 45 then joins as well.
    for (qsizetype first = 0; first < pieces.size();) {
        qsizetype end = first + 1;
        int bottom = pieces[first].rect.bottom();
        while (end < pieces.size() && pieces[end].rect.top() <= bottom)
            bottom = qMax(bottom, pieces[end++].rect.bottom());
        // Pieces stacked in one column of a row keep their order from the top.
        std::stable_sort(pieces.begin() + first, pieces.begin() + end,
                         [](const Piece &a, const Piece &b) { return a.rect.left() < b.rect.left(); });
        // Stops are taken as they are. A container is read whole by recursion at its place, so a
        // group box's stops stay together.
        for (qsizetype i = first; i < end; ++i) {
            if (stops.contains(pieces[i].widget))
                order.append(pieces[i].widget);
            else
                order += readingOrder(pieces[i].widget, window, stops);
        }
        first = end;
    }
    return order;
}

// Uses the object name, or the accessible name when the object name is empty.
QStringList controlNames(const QList<QWidget *> &controls)
{
    QStringList names;
    for (QWidget *w : controls)
        names.append(w->objectName().isEmpty() ? w->accessibleName() : w->objectName());
    return names;
}

} // namespace

// Tab walks every setting window as it is read: row by row, left to right,
// a group box whole, and a column of boxes down before the next column.
TEST_F(Wizard, TabFollowsWhatTheWindowShows)
{
    // Joined names are compared as strings, so a failure prints both the tab order and the reading
    // order. Each window is closed before the next opens.
    for (const QString &name : SettingChain::windowNames()) {
        QWidget *window = chain.open(name);
        QCoreApplication::processEvents();
        const QList<QWidget *> walked = tabWalk(window);
        ASSERT_GT(walked.size(), 2) << name.toStdString();
        EXPECT_EQ(controlNames(walked).join(u' ').toStdString(),
                  controlNames(readingOrder(window, window, walked)).join(u' ').toStdString())
            << name.toStdString();
        closeAll();
    }
}

// Every setting window opens with its frame at the main window's corner, so
// that windows do not jump between steps, and ends above the main window's
// status line, where the chain's messages appear.
TEST_F(Wizard, WindowsOpenAtTheMainWindowsCornerAboveItsStatusLine)
{
    // The main editor is shown at a fixed place. Status line and findings panel tops are read in
    // global coordinates to compare with each window's frame.
    frmEdit main(document, services);
    main.move(40, 60);
    main.show();
    QCoreApplication::processEvents();
    const int statusTop = main.statusBar()->mapToGlobal(QPoint(0, 0)).y();
    // The check's findings, docked above the status line, stay in sight too.
    const int findingsTop = main.findingsPanel()->mapToGlobal(QPoint(0, 0)).y();
    ASSERT_LT(findingsTop, statusTop);
    for (const QString &name : SettingChain::windowNames()) {
        QWidget *window = chain.open(name);
        QCoreApplication::processEvents();
        // Each window's frame must start at the main frame's corner and end above the findings
        // panel. The failure text gives actual and minimum heights to show whether the layout left
        // room.
        EXPECT_EQ(window->frameGeometry().topLeft(), main.frameGeometry().topLeft()) << name.toStdString();
        EXPECT_LT(window->frameGeometry().bottom(), findingsTop)
            << name.toStdString() << " is " << window->height() << " high, at least " << window->minimumHeight();
        closeAll();
    }
    // The status line must not move after all windows were shown, since that would mean the main
    // window grew.
    EXPECT_EQ(main.statusBar()->mapToGlobal(QPoint(0, 0)).y(), statusTop) << "the main window grew";

    // A window that cannot be that low (a larger font) moves the status
    // line down instead.
    const int room = findingsTop - main.geometry().top();
    chain.add(QStringLiteral("tall"), [room](MascotDocument &, EditorServices &, SettingChain &) -> QWidget * {
        auto *tall = new QWidget;
        tall->setMinimumHeight(room + 20);
        return tall;
    });
    QWidget *tall = chain.open(QStringLiteral("tall"));
    QCoreApplication::processEvents();
    EXPECT_EQ(tall->frameGeometry().topLeft(), main.frameGeometry().topLeft());
    EXPECT_LT(tall->frameGeometry().bottom(), main.statusBar()->mapToGlobal(QPoint(0, 0)).y());
    EXPECT_LT(tall->frameGeometry().bottom(), main.findingsPanel()->mapToGlobal(QPoint(0, 0)).y());
}
