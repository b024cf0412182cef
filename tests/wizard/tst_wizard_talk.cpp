/*
 * Exercises the conversation editor (frmOhanasi), the options window (frmOption) and the scenario
 * map (frmSinarioMap) of the wizard as a person would, through a SettingChain over one
 * MascotDocument. Each TEST_F gets a fresh Wizard fixture: scripted dialogs and a recording shell
 * back the EditorServices, the chain opens windows by name, and every test checks both the widgets
 * and the project entries they write into. Undo is checked through chain.steps(), one stack shared
 * by every window of the chain. Windows are closed through the services and deferred deletes are
 * flushed, so no window outlives the fixture.
 */
#include "testsupport.h"
#include "fakes.h"

#include "editor/editorservices.h"
#include "editor/generationhost.h"
#include "editor/generationrun.h"
#include "project/actionplaceholders.h"
#include "project/mascotjson.h"
#include "project/mascotdocument.h"
#include "project/mascotproject.h"
#include "wizard/actiontemplates.h"
#include "wizard/designcolours.h"
#include "wizard/frmohanasi.h"
#include "wizard/frmoption.h"
#include "wizard/frmsinariomap.h"
#include "wizard/mapcolours.h"
#include "wizard/settingchain.h"
#include "wizard/wizardscreenshots.h"

#include <QAccessible>
#include <QApplication>
#include <QGraphicsSimpleTextItem>
#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <set>

namespace {

// Picks a row of a list as a person does: the box shows it and the list
// reports the pick.
void pick(QComboBox *box, int index)
{
    // findText gives -1 for a caption the list does not hold, so a misspelt caption stops here
    // instead of clearing the box; the ASSERT returns from this helper only, not from the calling
    // test.
    ASSERT_GE(index, 0);
    // setCurrentIndex alone does not emit activated, and the windows store a value only on a real
    // pick (typed text stores nothing, as later tests show), so activated is emitted by hand after
    // the box shows the row.
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

// Looks the row up by its shown text and picks it; an unknown text fails in the index overload.
void pick(QComboBox *box, const QString &text)
{
    pick(box, box->findText(text));
}

// The conversation editor and the options window in the chain, over one
// document with the built-in sample.
class Wizard : public testing::Test
{
protected:
    // Members are built in declaration order: dialogs and shell before services, document before
    // project (a reference into it) and chain last, which needs both document and services.
    Wizard()
        : services(dialogs, shell)
        , chain(document, services)
    {
        // Fills the chain with its windows before any test opens one, and routes the services'
        // open-by-name request back into this same chain.
        addSettingWindows(chain);
        services.openSettingWindow = [this](const QString &name) { chain.open(name); };
    }

    // Closing windows and flushing DeferredDelete here destroys every window while the chain,
    // services and document it uses still exist; the members are destroyed only after this body.
    ~Wizard() override
    {
        services.CloseSettingWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // qobject_cast gives nullptr when the chain returns no window or one of another type, which
    // the tests assert on.
    frmOhanasi *talk() { return qobject_cast<frmOhanasi *>(chain.open(QStringLiteral("frmOhanasi"))); }
    frmOption *options() { return qobject_cast<frmOption *>(chain.open(QStringLiteral("frmOption"))); }
    // The same teardown as the destructor, used mid-test to show that state survives closing and
    // reopening a window.
    void closeAll()
    {
        services.CloseSettingWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Searches every descendant of the window by object name; nullptr when no child of that type
    // has the name.
    template <typename T>
    T *control(QWidget *window, const char *name)
    {
        return window->findChild<T *>(QLatin1String(name));
    }

    ScriptedDialogs dialogs;
    RecordingShell shell;
    EditorServices services;
    MascotDocument document;
    // Bound to the document's project once at construction, so it stays the project every window
    // edits, even after the document loads a file.
    MascotProject &project = document.project();
    SettingChain chain;
};

// Builds the dress code a template is expected to write: count statements joined with no
// separator, e.g. count 2 gives "AnimeImage [0].src = \"f\";AnimeImage [1].src = \"f\";".
QString dressLine(int count, const QString &file)
{
    QString line;
    for (int i = 0; i < count; ++i)
        line += QStringLiteral("AnimeImage [%1].src = \"%2\";").arg(i).arg(file);
    return line;
}

// The name a screen reader speaks for a control: its accessible name, and
// for a list box (whose name is its value on this platform) the label that
// names it.
QString spokenName(QWidget *control)
{
    // No accessible interface means no spoken name, which the tests report as a failure.
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(control);
    if (!a)
        return {};
    // Any control other than a combo box is named by its own accessible Name.
    if (!qobject_cast<QComboBox *>(control))
        return a->text(QAccessible::Name);
    // For a combo box only a QLabel related as its Label counts; the first such label's name is
    // returned, and none gives an empty string.
    for (const auto &relation : a->relations(QAccessible::Label)) {
        if (qobject_cast<QLabel *>(relation.first->object()))
            return relation.first->text(QAccessible::Name);
    }
    return {};
}

// Names slots 0 .. count-1 and clears every other slot; with count 2 slots 0 and 1 get a name, and
// a count at or above Slots::Images names them all.
void nameImages(MascotProject &p, int count)
{
    for (int i = 0; i < Slots::Images; ++i)
        p.mascotImage[i].gazouName = i < count ? QStringLiteral("表情%1").arg(i) : QString();
}

} // namespace

TEST(ActionTemplateTable, OffersThirtyOneActionsWhoseInstructionsAreTheOnesTheCheckLooksFor)
{
    // The template table on its own, outside any window.
    const auto actions = ActionTemplates::actions();
    // size() is unsigned, hence the 31u.
    ASSERT_EQ(actions.size(), 31u);
    EXPECT_STREQ(actions.front().caption, "無し");
    EXPECT_STREQ(actions[4].caption, "現在時刻をしゃべらせます");
    EXPECT_STREQ(actions.back().caption, "背景色を指定色に変更します");

    // Every "ここに…" text a template leaves for the author is one the check
    // of a project warns about, and the check knows no other.
    static const QRegularExpression instruction(QStringLiteral("ここに[^\";]*"));
    // A set drops texts that repeat across templates and makes the comparison ignore order.
    std::set<QString> fromTemplates;
    for (const auto &a : actions) {
        // Both texts of each template are searched; a null pointer is read as an empty string.
        for (const char *text : {a.operation, a.codeValue}) {
            // Each match runs from the instruction prefix up to, but not including, the next quote
            // or semicolon, so "= ここにスクロールさせる数を半角数字で書きます;" yields the text without the ";".
            auto it = instruction.globalMatch(QString::fromUtf8(text ? text : ""));
            while (it.hasNext())
                fromTemplates.insert(it.next().captured());
        }
    }
    const QStringList &known = actionPlaceholders();
    // Equality checks both ways: every template instruction is known to the check, and every known
    // placeholder comes from some template.
    EXPECT_EQ(fromTemplates, std::set<QString>(known.begin(), known.end()));
}

TEST_F(Wizard, ConversationEditorOpensOnTheSampleWithItsListsFilled)
{
    frmOhanasi *w = talk();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "会話の編集");
    // Scenarios 0 to 99, so the last row reads "99".
    EXPECT_EQ(w->cmbNowSinarioNo->count(), 100);
    EXPECT_EQ(w->cmbNextSinarioNo->itemText(99), "99");
    // One row per entry of the template table checked above.
    EXPECT_EQ(w->cmbAction->count(), 31);
    EXPECT_EQ(w->cmbHyouziGazou->count(), 4);
    // Thirty entry rows, each shown as "number.question" and just "number." when empty.
    EXPECT_EQ(w->lstOhanasiMenyu->count(), 30);
    EXPECT_EQ(w->lstOhanasiMenyu->item(0)->text(), "0.Lumipal新機能ガイド");
    EXPECT_EQ(w->lstOhanasiMenyu->item(29)->text(), "29.");
    EXPECT_EQ(w->cmbNowSinarioNo->currentText(), "0");
    EXPECT_EQ(w->txtToi->text(), "Lumipal新機能ガイド");
    // Taken from the sample's entry 0 of scenario 0, not a default.
    EXPECT_EQ(w->cmbNextSinarioNo->currentText(), "7");
    EXPECT_EQ(w->lblGyousuu->text(), "0");
    EXPECT_TRUE(w->txtActionMode->isReadOnly());
    // Showing the sample wrote nothing back into it.
    EXPECT_EQ(project.entry(0, 0).toi, "Lumipal新機能ガイド");
}

TEST_F(Wizard, ChoosingAnActionFillsItsTemplateForTheCurrentEntry)
{
    // One action pick on entry 3 of scenario 0 and the three texts it should leave in the boxes
    // and in the entry.
    struct Case
    {
        const char *caption;
        int images; // image names in slots 0 .. images-1
        const char *mode;
        QString operation;
        QString code;
    };
    // The placeholder each dress statement carries in place of an image file.
    const QString dressFile = QStringLiteral("ここに変更後の画像ファイル所在を書きます");
    const Case cases[] = {
        {"メニューを指定した数だけスクロールさせます", 4, "strMode[3] = \"MenuScroll\";",
         QStringLiteral("strAction[3] = ここにスクロールさせる数を半角数字で書きます;"), QString()},
        {"マスコットをパターン(2)に着替えさせます", 5, "strMode[3] = \"ChgUniform2\";",
         QStringLiteral("strAction[3] = 2;//（変更の必要ありません）"), dressLine(5, dressFile)},
        {"マスコットをパターン(2)に着替えさせます", 0, "strMode[3] = \"ChgUniform2\";",
         QStringLiteral("strAction[3] = 2;//（変更の必要ありません）"), dressLine(2, dressFile)},
        // With every slot named the whole wardrobe is dressed, not image 0 alone.
        {"マスコットを元の服装に戻します", 31, "strMode[3] = \"ChgUniform0\";",
         QStringLiteral("strAction[3] = 0;//（変更の必要ありません）"), dressLine(31, dressFile)},
        {"最初の台詞を終えた後、続けて台詞を表示します", 4, "strMode[3] = \"TalkContinue\";",
         QStringLiteral("strAction[3] = \"ここに後半続けて話す台詞を書きます\";"),
         QStringLiteral("strOption[3] = ここに後半の表情の画像番号を半角数字で書きます;")},
        {"無し", 4, "", QString(), QString()},
    };
    // Each case opens the editor afresh and closes it at the end; the project is shared across
    // cases, so nameImages sets the slots anew each time.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        frmOhanasi *w = talk();
        nameImages(project, c.images);
        // Row 3 is why every expected text indexes [3].
        w->lstOhanasiMenyu->setCurrentRow(3);
        // Text typed beforehand shows that a template fill replaces the code box rather than
        // appending to it.
        w->txtActionCode->setPlainText(QStringLiteral("typed before"));
        pick(w->cmbAction, QString::fromUtf8(c.caption));
        EXPECT_EQ(w->txtActionMode->text(), QString::fromUtf8(c.mode));
        EXPECT_EQ(w->txtActionOperation->text(), c.operation);
        EXPECT_EQ(w->txtActionCode->toPlainText(), c.code);
        // Scenario 0, entry 3: the row picked above in the scenario the editor opens on.
        const SinarioEntry &e = project.entry(0, 3);
        EXPECT_EQ(e.action, QString::fromUtf8(c.caption));
        EXPECT_EQ(e.actionMode, QString::fromUtf8(c.mode));
        EXPECT_EQ(e.actionOperation, c.operation);
        EXPECT_EQ(e.actionCode, c.code);
        closeAll();
    }
}

TEST_F(Wizard, WorkedExamplesFillTheirTextsAndNothingForNoAction)
{
    // Entry 2, so the worked examples index [2].
    frmOhanasi *w = talk();
    w->lstOhanasiMenyu->setCurrentRow(2);
    const struct
    {
        const char *caption;
        const char *operation;
        const char *code;
    } cases[] = {
        {"最初の台詞を終えた後、続けて台詞を表示します", "strAction[2] = \"・・・・というわけなんですよ～！！\";",
         "strOption[2] = 1;//数字の部分へ画像の番号を記入"},
        {"指定した文字でＹＡＨＯＯ！を検索します", "strAction[2] = \"ねこみみ　メイド\";", ""},
        {"テキストを指定色に変更します", "strAction[2] = \"red\";//blue,red,black,white...etc.", ""},
    };
    for (const auto &c : cases) {
        // Here the action box only gets edit text and no pick; Command4 reads that text and writes
        // the worked example into the boxes and the entry.
        w->cmbAction->setEditText(QString::fromUtf8(c.caption));
        w->Command4->click();
        EXPECT_EQ(w->txtActionOperation->text(), QString::fromUtf8(c.operation));
        EXPECT_EQ(project.entry(0, 2).actionOperation, QString::fromUtf8(c.operation));
        EXPECT_EQ(project.entry(0, 2).actionCode, QString::fromUtf8(c.code));
    }

    // "無し": the boxes tell the author there is nothing to write, the entry
    // keeps nothing, and a saved mascot file holds empty action texts.
    w->cmbAction->setEditText(QStringLiteral("無し"));
    // For "無し" the boxes show a notice while the entry itself stays empty, and the save and reread
    // below show the notice never reaches the file.
    w->Command4->click();
    const QString nothing = QStringLiteral("//記入する必要ありません");
    EXPECT_EQ(w->txtActionMode->text(), nothing);
    EXPECT_EQ(w->txtActionOperation->text(), nothing);
    EXPECT_EQ(w->txtActionCode->toPlainText(), nothing);
    const SinarioEntry &e = project.entry(0, 2);
    EXPECT_EQ(e.action, "無し");
    EXPECT_TRUE(e.actionMode.isEmpty());
    EXPECT_TRUE(e.actionOperation.isEmpty());
    EXPECT_TRUE(e.actionCode.isEmpty());
    QTemporaryDir dir;
    // Saved to a copy and read back into a second document, so the check sees what the file holds
    // rather than the open project.
    ASSERT_TRUE(document.saveCopy(dir.filePath("m.mct")));
    MascotDocument reread;
    ASSERT_TRUE(reread.open(dir.filePath("m.mct")));
    EXPECT_TRUE(reread.project().entry(0, 2).actionCode.isEmpty());
    EXPECT_TRUE(reread.project().entry(0, 2).actionOperation.isEmpty());
}

TEST_F(Wizard, ClockActionRewritesQuestionReplyAndRowAndItsExampleChangesNothing)
{
    frmOhanasi *w = talk();
    w->lstOhanasiMenyu->setCurrentRow(1);
    // Row 1 of scenario 0 gets the clock action, which rewrites the question and the reply instead
    // of filling the action boxes.
    pick(w->cmbAction, QStringLiteral("現在時刻をしゃべらせます"));
    // A copy, so later edits do not change what is checked here.
    const SinarioEntry e = project.entry(0, 1);
    EXPECT_EQ(e.toi, "現在の時刻は？（一例）");
    EXPECT_EQ(e.henzi, "Clock();//ここは変更する必要はありません。");
    EXPECT_EQ(w->lstOhanasiMenyu->item(1)->text(), "1.現在の時刻は？（一例）");
    EXPECT_TRUE(e.actionMode.isEmpty() && e.actionOperation.isEmpty() && e.actionCode.isEmpty());
    EXPECT_EQ(e.action, "現在時刻をしゃべらせます");

    // The reply is changed by hand first and the snapshot is taken after it, so the equality shows
    // Command4 neither refills nor reverts anything for this action.
    w->txtHenzi->setPlainText(QStringLiteral("自分の言葉で"));
    const SinarioEntry before = project.entry(0, 1);
    w->Command4->click();
    EXPECT_EQ(project.entry(0, 1), before);
}

TEST_F(Wizard, EditsGoIntoTheCurrentEntryAndClearEmptiesIt)
{
    frmOhanasi *w = talk();
    // Typed text does switch the scenario box, unlike the next-scenario and image boxes below.
    w->cmbNowSinarioNo->setEditText(QStringLiteral("7"));
    w->lstOhanasiMenyu->setCurrentRow(4);
    w->txtToi->setText(QStringLiteral("問"));
    // The menu row follows each change of the question, not only the final one.
    EXPECT_EQ(w->lstOhanasiMenyu->item(4)->text(), "4.問");
    w->txtToi->setText(QStringLiteral("問い合わせ"));
    EXPECT_EQ(w->lstOhanasiMenyu->item(4)->text(), "4.問い合わせ");
    // Picking image 2 of the sample stores its name, its number and its file in the entry and
    // shows the file in the label.
    pick(w->cmbHyouziGazou, 2);
    pick(w->cmbNextSinarioNo, 7);
    // A reference into the project, so the checks after the clear see the entry as it is then.
    SinarioEntry &e = project.entry(7, 4);
    EXPECT_EQ(e.toi, "問い合わせ");
    EXPECT_EQ(e.gazouName, "ご機嫌斜め");
    EXPECT_EQ(e.gazouBangou, 2);
    EXPECT_EQ(e.gazouSyozai, "mascot_gokigennaname.jpg");
    EXPECT_EQ(w->lblGazouSyozai->text(), "mascot_gokigennaname.jpg");
    EXPECT_EQ(e.nextSinarioNo, 7);
    // Typing into a list without picking stores nothing.
    w->cmbNextSinarioNo->setEditText(QStringLiteral("3"));
    // Typed text in these two boxes is no pick, so the stored next scenario and image number stay
    // as picked.
    w->cmbHyouziGazou->setEditText(QStringLiteral("笑う"));
    EXPECT_EQ(e.nextSinarioNo, 7);
    EXPECT_EQ(e.gazouBangou, 2);

    // Clear resets the entry to a default SinarioEntry and the boxes to their empty values.
    w->cmdClear->click();
    EXPECT_EQ(e, SinarioEntry());
    EXPECT_EQ(w->lstOhanasiMenyu->item(4)->text(), "4.");
    EXPECT_EQ(w->cmbNextSinarioNo->currentText(), "0");
    EXPECT_EQ(w->lblGazouBangou->text(), "0");
    EXPECT_TRUE(w->txtToi->text().isEmpty());
}

TEST_F(Wizard, ScenarioBoxStaysWithinTheMenusAndTheScenarioOutlivesTheWindow)
{
    frmOhanasi *w = talk();
    project.entry(99, 0).toi = QStringLiteral("最後のメニュー");
    // A number beyond the last scenario is held at 99.
    w->cmbNowSinarioNo->setEditText(QStringLiteral("150"));
    EXPECT_EQ(w->cmbNowSinarioNo->currentText(), "99");
    EXPECT_EQ(w->currentScenario(), 99);
    EXPECT_EQ(w->txtToi->text(), "最後のメニュー");
    // Command3 on the last scenario stays there; it does not wrap to 0.
    w->Command3->click();
    EXPECT_EQ(w->currentScenario(), 99);

    // Text that is no scenario number leaves the current scenario alone, and
    // edits still reach a scenario between 0 and 99.
    for (const char *text : {"", "-", "-3", "abc", "1e9"}) {
        // Empty, a lone sign, a negative number, letters and exponent notation are all ignored
        // rather than clamped.
        w->cmbNowSinarioNo->setEditText(QString::fromUtf8(text));
        EXPECT_EQ(w->currentScenario(), 99) << text;
    }
    w->txtHenzi->setPlainText(QStringLiteral("返事"));
    EXPECT_EQ(project.entry(99, 0).henzi, "返事");

    // Back to 0, where Command2 has no earlier scenario and stays; Command3 then steps to 1 and
    // the menu list shows scenario 1's rows.
    w->cmbNowSinarioNo->setEditText(QStringLiteral("0"));
    w->Command2->click();
    EXPECT_EQ(w->currentScenario(), 0);
    w->Command3->click();
    EXPECT_EQ(w->currentScenario(), 1);
    EXPECT_EQ(w->lstOhanasiMenyu->item(0)->text(), "0." + project.entry(1, 0).toi);

    // "次のシナリオへ進む >>" follows the entry's next scenario.
    w->lstOhanasiMenyu->setCurrentRow(12);
    // Entry 12 of scenario 1 is linked to scenario 12, and Command1 follows that link.
    pick(w->cmbNextSinarioNo, 12);
    w->Command1->click();
    EXPECT_EQ(w->currentScenario(), 12);
    EXPECT_EQ(w->cmbNowSinarioNo->currentText(), "12");

    // Closing and reopening the editor keeps scenario 12 and entry 0.
    closeAll();
    w = talk();
    EXPECT_EQ(w->currentScenario(), 12);
    EXPECT_EQ(w->currentEntry(), 0);
    EXPECT_EQ(w->cmbNowSinarioNo->currentText(), "12");
}

TEST_F(Wizard, MascotFileReadWhileTheEditorIsOpenShowsItsFirstMenuAndImages)
{
    frmOhanasi *w = talk();
    w->cmbNowSinarioNo->setEditText(QStringLiteral("7"));
    w->lstOhanasiMenyu->setCurrentRow(3);
    // The lines are a mascot file read while the editor sits at scenario 7, entry 3.
    ASSERT_TRUE(document.openLines({QStringLiteral("mascotImage[0]=ねこ@@neko.jpg$$"),
                                    QStringLiteral("[mascotDictionary,SinarioNo=0]"),
                                    QStringLiteral("List[0]=にゃー##ごろごろ@@ねこ%%neko.jpg\\\\0&&無し**{{}}$$0^^")},
                                   QStringLiteral("cat.mct")));
    // Reading a file moves the editor to scenario 0, entry 0 wherever it was before.
    EXPECT_EQ(w->currentScenario(), 0);
    EXPECT_EQ(w->currentEntry(), 0);
    EXPECT_EQ(w->cmbNowSinarioNo->currentText(), "0");
    EXPECT_EQ(w->lstOhanasiMenyu->item(0)->text(), "0.にゃー");
    EXPECT_EQ(w->lstOhanasiMenyu->item(1)->text(), "1.");
    EXPECT_EQ(w->txtHenzi->toPlainText(), "ごろごろ");
    // The image list is rebuilt from the file, which names one image.
    ASSERT_EQ(w->cmbHyouziGazou->count(), 1);
    EXPECT_EQ(w->cmbHyouziGazou->itemText(0), "ねこ");
    // Showing the file wrote nothing back.
    EXPECT_EQ(project.entry(0, 0).toi, "にゃー");
    // The position held before the read got nothing written into it.
    EXPECT_EQ(project.entry(7, 3).toi, QString());
}

TEST_F(Wizard, ColourPicksSetTheirCodeInEverySevenPickers)
{
    frmOption *w = options();
    ASSERT_NE(w, nullptr);
    // Each picker pair by object name, with the project fields it should write reached through
    // member pointers.
    struct Pair
    {
        const char *list;
        const char *code;
        QString MascotProject::*nameField;
        QString MascotProject::*codeField;
    };
    using P = MascotProject;
    // Seven pairs, each checked the same way in the loop.
    const Pair pairs[] = {
        {"cmbNakamiColor", "txtNakamiColor", &P::strCmbNakamiColor, &P::strTxtNakamiColor},
        {"cmbWakuColor", "txtWakuColor", &P::strCmbWakuColor, &P::strTxtWakuColor},
        {"cmbBaloonBaseColor", "txtBaloonBaseColor", &P::strCmbBaloonBaseColor, &P::strTxtBaloonBaseColor},
        {"cmbBaloonFontColor", "txtBaloonFontColor", &P::strCmbBaloonFontColor, &P::strTxtBaloonFontColor},
        {"cmbMenuFontColor", "txtMenuFontColor", &P::strCmbMenuFontColor, &P::strTxtMenuFontColor},
        {"cmbButtonBaseColor", "txtButtonBaseColor", &P::strCmbButtonBaseColor, &P::strTxtButtonBaseColor},
        {"cmbButtonFontColor", "txtButtonFontColor", &P::strCmbButtonFontColor, &P::strTxtButtonFontColor},
    };
    for (const Pair &p : pairs) {
        SCOPED_TRACE(p.list);
        auto *list = control<QComboBox>(w, p.list);
        auto *code = control<QLineEdit>(w, p.code);
        ASSERT_TRUE(list && code);
        // Every picker offers the same 31 colours.
        ASSERT_EQ(list->count(), 31);
        // A pick writes the colour's code into the code box and both the name and the code into
        // the project.
        pick(list, QStringLiteral("ホワイト"));
        EXPECT_EQ(code->text(), "#ffffff");
        EXPECT_EQ(project.*p.codeField, "#ffffff");
        EXPECT_EQ(project.*p.nameField, "ホワイト");
        pick(list, QStringLiteral("パステルグリーン１"));
        EXPECT_EQ(project.*p.codeField, "#99ffff");

        // A code typed by hand stays until the next pick; a typed name is no pick.
        code->setText(QStringLiteral("#123456"));
        list->setEditText(QStringLiteral("レッド１"));
        EXPECT_EQ(project.*p.codeField, "#123456");
        EXPECT_EQ(project.*p.nameField, "パステルグリーン１");
    }
    // A name outside the colour table has no code; the optional is empty.
    EXPECT_FALSE(DesignColours::code(QStringLiteral("ほわいと")).has_value());

    // The font size is stored as a number, the top position as the text typed.
    pick(control<QComboBox>(w, "cmbMenuFontSize"), QStringLiteral("15"));
    EXPECT_EQ(project.intCmbMenuFontSize, 15);
    w->txtMascotTop->setText(QStringLiteral("250"));
    EXPECT_EQ(project.varTxtMascotTop, "250");
    // The reset button puts both top and left back to "0".
    w->cmdSyokiIchi->click();
    EXPECT_EQ(project.varTxtMascotTop, "0");
    EXPECT_EQ(project.varTxtMascotLeft, "0");
}

TEST_F(Wizard, EmptyOptionsTakeTheirFallbacksWhenTheWindowLoadsAndWhenAFileIsRead)
{
    // The sample with three font sizes set to 0 and three texts emptied, which the options window
    // should replace with its fallbacks on opening.
    document.loadSample();
    project.intCmbBaloonFontSize = 0;
    project.intCmbMenuFontSize = 0;
    project.intCmbButtonFontSize = 0;
    project.strTxtSyuuryouSerifu.clear();
    project.strCmbWakuColor.clear();
    project.strTxtWakuColor.clear();
    frmOption *w = options();
    // Each font size of 0 becomes 11 in the box and in the project.
    for (const char *name : {"cmbBaloonFontSize", "cmbMenuFontSize", "cmbButtonFontSize"})
        EXPECT_EQ(control<QComboBox>(w, name)->currentText(), "11") << name;
    EXPECT_EQ(project.intCmbBaloonFontSize, 11);
    EXPECT_EQ(project.intCmbMenuFontSize, 11);
    EXPECT_EQ(project.intCmbButtonFontSize, 11);
    EXPECT_EQ(w->txtSyuuryouSerifu->text(), "さようなら、またご訪問してくださいね・・・");
    EXPECT_EQ(project.strTxtSyuuryouSerifu, "さようなら、またご訪問してくださいね・・・");
    // An empty frame colour becomes the named colour and its code.
    EXPECT_EQ(control<QComboBox>(w, "cmbWakuColor")->currentText(), "ブラック");
    EXPECT_EQ(project.strTxtWakuColor, "#000000");
    closeAll();

    // A mascot file without options, read while no window is open.
    ASSERT_TRUE(document.openLines({QStringLiteral("mascotName=ねこ"), QStringLiteral("Option-intCmbMenuFontSize=0"),
                                    QStringLiteral("Option-strTxtMenuFontColor=")},
                                   QStringLiteral("cat.mct")));
    // The same fallbacks are applied by reading a file with no window open, so they do not depend
    // on the options window.
    EXPECT_EQ(project.intCmbMenuFontSize, 11);
    EXPECT_EQ(project.strTxtMenuFontColor, "#006699");
}

TEST_F(Wizard, ScreenReadersNameEveryControlByItsCaptionOrLabel)
{
    // Both windows of the chain, every child widget of each.
    for (QWidget *w : {static_cast<QWidget *>(talk()), static_cast<QWidget *>(options())}) {
        for (QWidget *child : w->findChildren<QWidget *>()) {
            // Only controls a person can reach are checked; a line edit inside a combo box is its
            // editor, already covered by the combo box itself.
            const bool control = qobject_cast<QComboBox *>(child) || qobject_cast<QPushButton *>(child)
                || qobject_cast<QListWidget *>(child) || qobject_cast<QPlainTextEdit *>(child)
                || (qobject_cast<QLineEdit *>(child) && !qobject_cast<QComboBox *>(child->parentWidget()));
            if (!control)
                continue;
            // The object name tells which control lacks a spoken name.
            EXPECT_FALSE(spokenName(child).isEmpty()) << child->objectName().toStdString();
        }
    }
    // A few controls and the exact name they must speak, taken from their caption or label.
    frmOhanasi *w = talk();
    const struct
    {
        QWidget *control;
        const char *name;
    } named[] = {
        {w->txtToi, "問い"},
        {w->txtHenzi, "返事"},
        {w->cmbAction, "返事後のアクション"},
        {w->cmbNowSinarioNo, "現在のシナリオ番号"},
        {w->Command2, "<<　戻る"},
        {w->lstOhanasiMenyu, "メニュー"},
        {options()->txtMascotTop, "ＴＯＰ (0～200)"},
        {options()->txtSyuuryouSerifu, "終了時の台詞"},
    };
    // Combo boxes use their label's name through spokenName, every other control its own name.
    for (const auto &n : named)
        EXPECT_EQ(spokenName(n.control), QString::fromUtf8(n.name));
}

// The whole chain ends in a page: a change in each window shows in it.
TEST_F(Wizard, FinishingTheOptionsGeneratesAPageWithEveryChange)
{
    // The generation writes into this folder, and the host keeps the page source it is given.
    QTemporaryDir dir;
    PlainGenerationHost host;
    // The run gets the folder with a trailing slash, a callback returning the folder, and a file
    // path inside it.
    GenerationRun run(document, host, {dir.path() + u'/', [&dir] { return dir.path(); }, dir.filePath("AddProgram.txt")});
    int generations = 0;
    // Counts generations and runs each one at once, so host.source holds the page as soon as the
    // finish button returns.
    services.startGeneration = [&] {
        ++generations;
        run.runGeneration();
    };

    // The first four windows through the project they edit.
    document.loadSample();
    // Changes set straight in the project stand for the edits of the first four windows of the
    // chain.
    project.mascotKidouGamen = QStringLiteral("kidou_test.jpg");
    project.mascotName = QStringLiteral("Testちゃん");
    project.mascotImage[1].gazouSyozai = QStringLiteral("egao_test.jpg");
    project.mascotAisatu[0].aisatu = QStringLiteral("テストの挨拶です");
    // One text from each window's edits; each must show in the finished page.
    const char *const changes[] = {"kidou_test.jpg", "Testちゃん", "egao_test.jpg", "テストの挨拶です", "テストの問い",
                                   "テストの返事", "strMode[1] = \"DisplayAlert\";", "#990000", "またテストしてね"};
    // None of them is in the page the sample makes by itself.
    {
        // A separate sample document is generated first; none of the changes may appear in its
        // page, or the later checks would prove nothing.
        MascotDocument sample;
        sample.loadSample();
        PlainGenerationHost sampleHost;
        GenerationRun sampleRun(sample, sampleHost, {dir.path() + u'/', [&dir] { return dir.path(); }, QString()});
        sampleRun.runGeneration();
        ASSERT_FALSE(sampleHost.source.isEmpty());
        for (const char *change : changes)
            EXPECT_FALSE(sampleHost.source.contains(QString::fromUtf8(change))) << change;
    }

    frmOhanasi *t = talk();
    // Scenario 5, entry 1, so the action mode carries [1] as in the change list.
    t->cmbNowSinarioNo->setEditText(QStringLiteral("5"));
    t->lstOhanasiMenyu->setCurrentRow(1);
    t->txtToi->setText(QStringLiteral("テストの問い"));
    t->txtHenzi->setPlainText(QStringLiteral("テストの返事"));
    pick(t->cmbAction, QStringLiteral("指定した文字をアラート表示します"));
    // cmdNext closes the editor and opens the options window; the flush lets the closed editor be
    // deleted so the chain no longer finds it.
    t->cmdNext->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    frmOption *o = qobject_cast<frmOption *>(chain.find(QStringLiteral("frmOption")));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(chain.find(QStringLiteral("frmOhanasi")), nullptr);
    // A balloon font colour and a farewell text: the two option changes in the list.
    pick(control<QComboBox>(o, "cmbBaloonFontColor"), QStringLiteral("ブラウン２"));
    o->txtSyuuryouSerifu->setText(QStringLiteral("またテストしてね"));
    // Finishing generates exactly once, closes the options window and reports completion on the
    // status line.
    o->cmdSyuuryou->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(generations, 1);
    EXPECT_EQ(chain.find(QStringLiteral("frmOption")), nullptr);
    EXPECT_TRUE(services.status.text().endsWith(QStringLiteral("全ての設定を完了しました・・・")));
    const QString page = host.source;
    for (const char *change : changes)
        EXPECT_TRUE(page.contains(QString::fromUtf8(change))) << change;
}

// The map opens from the conversation editor, jumps back into it and
// follows its edits.
TEST_F(Wizard, ScenarioMapJumpsIntoTheEditorAndFollowsItsEdits)
{
    // The map opened by the editor's button is looked up among the services' setting windows.
    frmOhanasi *talkWindow = talk();
    talkWindow->cmdMap->click();
    auto *map = qobject_cast<frmSinarioMap *>(services.settingWindows.find(QStringLiteral("frmSinarioMap")));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->windowTitle(), "シナリオマップ");
    // The sample makes ten nodes.
    EXPECT_EQ(map->map().nodes.size(), 10);
    // The window must be exposed before mouse events are sent to its viewport.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(map));

    // Items of the scene carry the scenario and entry they stand for.
    auto itemOf = [map](int kind, int scenario, int entry) -> QGraphicsItem * {
        // data(0) is the kind of item (1 for a node, 2 for an arrow's question in the uses below),
        // data(1) its scenario and data(2) its entry; an entry of -1 matches any, and only items
        // with a tooltip count.
        for (QGraphicsItem *item : map->scene()->items()) {
            if (item->data(0).toInt() == kind && item->data(1).toInt() == scenario
                && (entry < 0 || item->data(2).toInt() == entry) && !item->toolTip().isEmpty())
                return item;
        }
        return nullptr;
    };
    QGraphicsItem *node = itemOf(1, 5, -1);
    ASSERT_NE(node, nullptr);
    // The view is zoomed onto the node of scenario 5 with a margin, and the double click lands
    // just below its centre.
    map->view->fitInView(node->sceneBoundingRect().adjusted(-40, -40, 40, 40), Qt::KeepAspectRatio);
    QTest::mouseDClick(map->view->viewport(), Qt::LeftButton, {},
                       map->view->mapFromScene(node->sceneBoundingRect().center() + QPointF(0, 8)));
    // The double click moved the editor to that scenario and showed its first entry.
    EXPECT_EQ(talkWindow->currentScenario(), 5);
    EXPECT_EQ(talkWindow->txtToi->text(), project.entry(5, 0).toi);

    // A click on the question of an arrow shows its entry.
    map->fitAll();
    // The arrow from scenario 7 for entry 4 and its question's label rectangle.
    const auto &edges = map->map().edges;
    const auto question = std::find_if(edges.begin(), edges.end(),
                                       [](const ScenarioMap::Edge &e) { return e.from == 7 && e.entry == 4; });
    ASSERT_NE(question, edges.end());
    ASSERT_NE(itemOf(2, 7, 4), nullptr);
    // Zoomed onto the label's centre, so the single click lands on the question.
    map->view->fitInView(QRectF(question->labelRect.center(), QSizeF()).adjusted(-60, -60, 60, 60), Qt::KeepAspectRatio);
    QTest::mouseClick(map->view->viewport(), Qt::LeftButton, {}, map->view->mapFromScene(question->labelRect.center()));
    EXPECT_EQ(talkWindow->currentScenario(), 7);
    EXPECT_EQ(talkWindow->currentEntry(), 4);
    // Scenarios and entries the editor does not offer open nothing; the
    // status line says why and the editor stays where it was.
    const struct { int scenario; int entry; } outside[] = {{100, 0}, {120, 0}, {5, 30}, {-1, 0}};
    // Scenarios 100 and 120 are beyond 99, entry 30 beyond the thirty rows, and -1 below both
    // ranges; each is refused with its scenario number in the status line.
    for (const auto &o : outside) {
        map->showEntry(o.scenario, o.entry);
        EXPECT_EQ(talkWindow->currentScenario(), 7) << o.scenario << ' ' << o.entry;
        EXPECT_EQ(talkWindow->currentEntry(), 4) << o.scenario << ' ' << o.entry;
        EXPECT_TRUE(services.status.text().contains(QStringLiteral("シナリオ%1は会話の編集で開けません").arg(o.scenario)));
    }

    // An edit in the editor reaches the map once the typing pauses, and
    // the boxes stay where the author saw them.
    const ScenarioMap before = map->map();
    // A copy of the map before the edit, to show the layout does not move.
    talkWindow->txtToi->setText(QStringLiteral("メールの話"));
    // qWaitFor polls until the new question shows on the arrow of 7/4, since the map follows the
    // editor only after typing pauses.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const auto &edges = map->map().edges;
        return std::any_of(edges.begin(), edges.end(), [](const ScenarioMap::Edge &e) {
            return e.from == 7 && e.entry == 4 && e.label == "メールの話";
        });
    }));
    // The same nodes at the same centres: the update kept the layout.
    ASSERT_EQ(map->map().nodes.size(), before.nodes.size());
    for (qsizetype i = 0; i < before.nodes.size(); ++i)
        EXPECT_EQ(map->map().nodes[i].centre, before.nodes[i].centre) << before.nodes[i].scenario;
    // A link to a scenario without entries shows as broken at once.
    pick(talkWindow->cmbNextSinarioNo, 42);
    // Entry 4 of scenario 7 now links to 42; rebuild applies it without waiting, and scenario 42's
    // node exists and is flagged empty.
    map->rebuild();
    const int empty = map->map().nodeIndex(42);
    ASSERT_GE(empty, 0);
    EXPECT_TRUE(map->map().nodes[empty].empty);
    map->close();
}

// The map takes its colours from the palette: in a light and in a dark
// theme every text stands out from what lies behind it by 4.5 : 1 and
// every line by 3 : 1, and the drawn labels cover no box and no other
// label.
TEST_F(Wizard, ScenarioMapIsReadableInLightAndDarkThemes)
{
    talk()->cmdMap->click();
    auto *map = qobject_cast<frmSinarioMap *>(services.settingWindows.find(QStringLiteral("frmSinarioMap")));
    ASSERT_NE(map, nullptr);
    // The style's standard palette for light and the test support's darkPalette() for dark.
    const struct
    {
        const char *theme;
        QPalette palette;
    } themes[] = {{"light", QApplication::style()->standardPalette()}, {"dark", darkPalette()}};
    for (const auto &theme : themes) {
        SCOPED_TRACE(theme.theme);
        // The map takes the palette, and its scene background must be the palette's Base colour.
        map->setPalette(theme.palette);
        const QColor background = map->scene()->backgroundBrush().color();
        EXPECT_EQ(background, theme.palette.color(QPalette::Base));
        QList<QRectF> boxes, labels;
        int texts = 0, lines = 0;
        for (QGraphicsItem *item : map->scene()->items()) {
            // Text items are measured against their parent box's fill, or the map background for a
            // free label; only free labels join the overlap check.
            if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item)) {
                // A box's text lies on the box, an arrow's on the map.
                auto *box = dynamic_cast<QAbstractGraphicsShapeItem *>(item->parentItem());
                // A text without a shape item as parent lies on the map background.
                const QColor behind = box ? box->brush().color() : background;
                EXPECT_GE(MapColours::contrast(text->brush().color(), behind), 4.5) << text->text().toStdString();
                if (!box)
                    labels.append(item->sceneBoundingRect());
                ++texts;
            } else if (auto *path = dynamic_cast<QGraphicsPathItem *>(item)) {
                // Every line is measured against the map background; path items of kind 1 are the
                // boxes kept for the overlap check.
                EXPECT_GE(MapColours::contrast(path->pen().color(), background), 3.0);
                if (item->data(0).toInt() == 1)
                    boxes.append(item->sceneBoundingRect());
                ++lines;
            }
        }
        // The questions, which the arrows draw.
        for (const frmSinarioMap::DrawnLabel &label : map->drawnLabels()) {
            // The drawn labels are painted by the arrows rather than kept as scene items, so they
            // are listed by the map and checked here.
            EXPECT_GE(MapColours::contrast(label.colour, background), 4.5) << label.text.toStdString();
            labels.append(label.rect);
            ++texts;
        }
        // The counts make sure the checks ran over a filled map rather than passing on an empty
        // scene.
        EXPECT_GT(texts, 30);
        EXPECT_GT(lines, 30);
        // Each label against every box and every later label; the boxes are shrunk by 1.5 so a
        // label touching a box's edge is not counted as covering it.
        for (qsizetype i = 0; i < labels.size(); ++i) {
            for (const QRectF &box : std::as_const(boxes))
                EXPECT_FALSE(labels[i].intersects(box.adjusted(1.5, 1.5, -1.5, -1.5)));
            for (qsizetype j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i].intersects(labels[j]));
        }
        // The legend's marks are the map's colours.
        EXPECT_TRUE(map->lblLegend->text().contains(MapColours::from(theme.palette).broken.name()));
    }
    map->close();
}

TEST_F(Wizard, TestFromHereAsksForAPageOfTheCurrentScenario)
{
    QList<int> asked;
    // Records the scenario asked for instead of making a page.
    services.testFromScenario = [&asked](int scenario) { asked.append(scenario); };
    frmOhanasi *w = talk();
    w->cmbNowSinarioNo->setEditText(QStringLiteral("5"));
    // The scenario typed into the box is the one asked for.
    w->cmdTestHere->click();
    EXPECT_EQ(asked, QList<int>({5}));
}

namespace {

// Types into a box as a person does: its window active, the box focused,
// the text an event of its own.
void typeInto(QWidget *box, const QString &letters)
{
    // The window is made active and waited for so that setFocus takes hold before the keys arrive.
    box->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box->window()));
    box->setFocus();
    // Each letter goes to the box as its own key event, and processEvents lets any queued work
    // run.
    QTest::keyClicks(box, letters);
    QCoreApplication::processEvents();
}

} // namespace

// Undo: a template fill is one step that puts its three boxes back, and
// redo fills them again.
TEST_F(Wizard, UndoOfATemplateFillRestoresItsThreeBoxes)
{
    frmOhanasi *w = talk();
    w->lstOhanasiMenyu->setCurrentRow(1);
    const SinarioEntry before = project.entry(0, 1);
    // The entry already holds an operation, so the undo below has something to bring back.
    ASSERT_FALSE(before.actionOperation.isEmpty());
    pick(w->cmbAction, QStringLiteral("メニューを指定した数だけスクロールさせます"));
    EXPECT_EQ(project.entry(0, 1).actionMode, "strMode[1] = \"MenuScroll\";");
    // Lets queued work run before the stack is counted.
    QCoreApplication::processEvents();
    QUndoStack &stack = chain.steps().stack();
    // One step for all three boxes, named after the action box's label.
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.undoText(), "返事後のアクション");

    chain.steps().undo();
    EXPECT_EQ(project.entry(0, 1), before);
    EXPECT_EQ(w->txtActionMode->text(), before.actionMode);
    EXPECT_EQ(w->txtActionOperation->text(), before.actionOperation);
    EXPECT_EQ(w->txtActionCode->toPlainText(), before.actionCode);
    // The undo keeps the editor on the entry it changed.
    EXPECT_EQ(w->currentEntry(), 1);
    chain.steps().redo();
    EXPECT_EQ(w->txtActionMode->text(), "strMode[1] = \"MenuScroll\";");
    EXPECT_EQ(project.entry(0, 1).actionMode, "strMode[1] = \"MenuScroll\";");
}

// Typing is one step per box; Ctrl+Z in one window undoes an edit made in
// another, which shows the value put back.
TEST_F(Wizard, CtrlZUndoesTypingBoxByBoxAcrossWindows)
{
    frmOption *o = options();
    const QString farewell = project.strTxtSyuuryouSerifu;
    // Three steps in all: the farewell typing, both typings into the question as one step, and the
    // reply.
    typeInto(o->txtSyuuryouSerifu, QStringLiteral("bye"));
    frmOhanasi *w = talk();
    const QString question = project.entry(0, 0).toi;
    const QString reply = project.entry(0, 0).henzi;
    for (const char *letters : {"ab", "cd"})
        typeInto(w->txtToi, QString::fromLatin1(letters));
    typeInto(w->txtHenzi, QStringLiteral("x"));
    QUndoStack &stack = chain.steps().stack();
    EXPECT_EQ(stack.count(), 3);

    // Each Ctrl+Z is pressed in the editor: the first undoes only the reply, the second both
    // question typings together, the third the farewell typed in the options window.
    QTest::keyClick(w->txtToi, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(project.entry(0, 0).henzi, reply);
    EXPECT_EQ(project.entry(0, 0).toi, question + "abcd");
    QTest::keyClick(w->txtToi, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(project.entry(0, 0).toi, question);
    EXPECT_EQ(w->txtToi->text(), question);
    EXPECT_EQ(w->lstOhanasiMenyu->item(0)->text(), "0." + question);
    QTest::keyClick(w->txtToi, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(project.strTxtSyuuryouSerifu, farewell);
    EXPECT_EQ(o->txtSyuuryouSerifu->text(), farewell);
    // Ctrl+Y and Ctrl+Shift+Z redo.
    QTest::keyClick(w->txtToi, Qt::Key_Y, Qt::ControlModifier);
    // Ctrl+Y redoes the farewell, and Ctrl+Shift+Z then redoes the question typing.
    EXPECT_EQ(project.strTxtSyuuryouSerifu, farewell + "bye");
    QTest::keyClick(w->txtToi, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(project.entry(0, 0).toi, question + "abcd");
}

// An undo never changes what the author cannot see: the window of the
// step comes to the front (opened again when it was closed), at its
// scenario and entry, with the control in the focus, and the status line
// says what was undone.
TEST_F(Wizard, AnUndoShowsWhereItsStepWasMade)
{
    frmOption *o = options();
    typeInto(o->txtSyuuryouSerifu, QStringLiteral("bye"));
    // The step's text, kept for the status checks at the end.
    const QString partingStep = chain.steps().stack().undoText();
    frmOhanasi *w = talk();
    // The question is typed at 3/2, then the editor moves to 5/0 and the options window is closed
    // and deleted, so both undos must bring their place back.
    w->showScenarioEntry(3, 2);
    const QString question = project.entry(3, 2).toi;
    typeInto(w->txtToi, QStringLiteral("x"));
    w->showScenarioEntry(5, 0);
    o->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(chain.find("frmOption"), nullptr);

    // The undo takes the editor back to 3/2, puts the focus in the question box and reports the
    // step.
    QTest::keyClick(w->txtToi, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(project.entry(3, 2).toi, question);
    EXPECT_EQ(w->currentScenario(), 3);
    EXPECT_EQ(w->currentEntry(), 2);
    EXPECT_EQ(w->txtToi->text(), question);
    EXPECT_EQ(w->focusWidget(), w->txtToi);
    // The status line is the prefix, a full-width space, then the undo message with the step's
    // name.
    EXPECT_EQ(services.status.text(), StatusLine::prefix() + u'　' + QStringLiteral("元に戻しました：問い"));

    // Undoing the farewell step opens the closed options window again, with its farewell box
    // focused.
    chain.steps().undo();
    auto *reopened = qobject_cast<frmOption *>(chain.find("frmOption"));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->focusWidget(), reopened->txtSyuuryouSerifu);
    EXPECT_TRUE(services.status.text().endsWith(QStringLiteral("元に戻しました：") + partingStep));

    chain.steps().redo();
    EXPECT_TRUE(services.status.text().endsWith(QStringLiteral("やり直しました：") + partingStep));
}

TEST_F(Wizard, ReadingAMascotFileClearsTheSteps)
{
    frmOhanasi *w = talk();
    typeInto(w->txtToi, QStringLiteral("z"));
    // One step from the typing.
    ASSERT_EQ(chain.steps().stack().count(), 1);
    // Reading a file empties the stack, so the undo after it has nothing to undo and the name read
    // stays.
    ASSERT_TRUE(document.openLines({QStringLiteral("mascotName=ねこ")}, QStringLiteral("neko.mct")));
    EXPECT_EQ(chain.steps().stack().count(), 0);
    chain.steps().undo();
    EXPECT_EQ(project.mascotName, "ねこ");
    // Nor does the new mascot's sample become a step.
    document.clear();
    document.loadSample();
    // Clearing and loading the sample for the new mascot pushes no step either.
    EXPECT_EQ(chain.steps().stack().count(), 0);
}

// "このシナリオを消去" and "全シナリオを消去" ask first; No changes
// nothing, Yes empties every entry of the scenario (or of every scenario,
// also those beyond the window's hundred, with their actions and dress
// codes), and one undo brings the whole project back.
TEST_F(Wizard, ClearingScenariosAsksAndIsOneUndoStep)
{
    struct Case
    {
        const char *button;
        Dialogs::Answer answer;
    };
    // Each button answered No and then Yes.
    const Case cases[] = {
        {"cmdClearScenario", Dialogs::No},
        {"cmdClearScenario", Dialogs::Yes},
        {"cmdClearAllScenarios", Dialogs::No},
        {"cmdClearAllScenarios", Dialogs::Yes},
    };
    for (const Case &c : cases) {
        // Whether this case clears every scenario or only the current one.
        const bool all = QByteArray(c.button) == "cmdClearAllScenarios";
        SCOPED_TRACE(std::string(c.button) + (c.answer == Dialogs::Yes ? " yes" : " no"));
        frmOhanasi *w = talk();
        // Scenario 7 holds the sample's dress codes; 40 of its entries lie
        // beyond the rows the window shows, 110 beyond its scenarios.
        project.entry(7, 40).toi = project.entry(110, 0).toi = QStringLiteral("隠れたお話");
        // Two hidden entries are set in slots the window never shows, and the editor is moved to
        // 7/1, whose action code must not be empty before the clear.
        w->showScenarioEntry(7, 1);
        ASSERT_FALSE(project.entry(7, 1).actionCode.isEmpty());
        // The whole project as text, so the No cases and the undo can be checked at once.
        const QByteArray before = MascotJson::toText(project);
        // The index rather than the count, since the earlier Yes case leaves an undone step on the
        // stack.
        const int steps = chain.steps().stack().index();
        // Fresh dialogs with the one answer for this case.
        dialogs = ScriptedDialogs();
        dialogs.answers = {c.answer};

        control<QPushButton>(w, c.button)->click();
        QCoreApplication::processEvents();
        // Exactly one question was asked, naming all scenarios or scenario 7.
        ASSERT_EQ(dialogs.asked.size(), 1);
        EXPECT_TRUE(dialogs.asked[0].contains(all ? QStringLiteral("全シナリオ") : QStringLiteral("シナリオ7")))
            << dialogs.asked[0].toStdString();
        // No leaves the project text and the stack index as they were.
        if (c.answer == Dialogs::No) {
            EXPECT_EQ(MascotJson::toText(project), before);
            EXPECT_EQ(chain.steps().stack().index(), steps);
            continue;
        }
        // Every entry of scenarios 0 .. Slots::Scenarios-1 for the whole clear, or of scenario 7
        // alone.
        for (int n = all ? 0 : 7; n < (all ? Slots::Scenarios : 8); ++n) {
            for (int k = 0; k < Slots::Entries; ++k)
                ASSERT_EQ(project.entry(n, k), SinarioEntry()) << n << "/" << k;
        }
        // A single clear leaves the neighbouring scenario and the hidden scenario 110 alone.
        if (!all) {
            EXPECT_EQ(project.entry(6, 0).toi, "Kokonaちゃん");
            EXPECT_EQ(project.entry(110, 0).toi, "隠れたお話");
        }
        // The whole clear moves the editor to scenario 0; a single clear stays on 7.
        EXPECT_EQ(w->currentScenario(), all ? 0 : 7);
        EXPECT_EQ(w->lstOhanasiMenyu->item(0)->text(), "0.");
        EXPECT_TRUE(w->txtActionCode->toPlainText().isEmpty());
        // One step, named by the button's caption.
        ASSERT_EQ(chain.steps().stack().index(), steps + 1);
        EXPECT_EQ(chain.steps().stack().undoText(), control<QPushButton>(w, c.button)->text());

        // The undo brings back the whole project text, and the editor shows the entry it is on.
        chain.steps().undo();
        EXPECT_EQ(MascotJson::toText(project), before);
        EXPECT_EQ(w->txtToi->text(), project.entry(w->currentScenario(), w->currentEntry()).toi);
        // Redo empties 7/1 again; the last undo leaves the project as it was for the next case.
        chain.steps().redo();
        EXPECT_EQ(project.entry(7, 1), SinarioEntry());
        chain.steps().undo();
    }
}

// A blank start stays blank while the chain opens every window: the
// sample is filled in only over a new mascot.
TEST_F(Wizard, TheChainFillsNoSampleOverABlankStart)
{
    // A position left in the editor before the blank is loaded.
    talk()->showScenarioEntry(7, 3);
    closeAll();
    document.loadBlank();
    // The blank project as text, compared after every window of the chain has opened.
    const QByteArray blank = MascotJson::toText(project);
    for (const QString &name : SettingChain::windowNames())
        ASSERT_NE(chain.open(name), nullptr) << name.toStdString();
    EXPECT_EQ(MascotJson::toText(project), blank);
    // The editor opens the blank at scenario 0 whatever position it held before.
    EXPECT_EQ(talk()->currentScenario(), 0) << "the blank opens on its own first menu";
    EXPECT_EQ(talk()->lstOhanasiMenyu->item(1)->text(), "1.");
    // A clearing with nothing left to clear asks nothing.
    talk()->showScenarioEntry(5, 0);
    // Scenario 5 of the blank is empty, so its clear asks nothing and pushes no step.
    dialogs = ScriptedDialogs();
    talk()->cmdClearScenario->click();
    EXPECT_TRUE(dialogs.asked.isEmpty());
    EXPECT_EQ(chain.steps().stack().count(), 0);
}
