/*
 * Search and caret commands over a SourceEditor. Both searches look for a whole-word match and
 * stretch the selection on to the heading's next blank. The list search reports on the status line
 * and the prompted search in a notice. Releasing Alt+S or Alt+W moves the caret back.
 */
#include "sourcetools.h"

#include "widgets/dialogs.h"
#include "sourceeditor.h"
#include "common/statusline.h"

#include <QKeyEvent>

namespace {

// A heading's selection runs on to the first blank after it; line ends do
// not stop it.
void selectToNextBlank(SourceEditor &editor)
{
    editor.spanForwardUntil(u" ");
}

} // namespace

void searchFromList(SourceEditor &editor, const QString &word, StatusLine &status)
{
    // A start beyond any text puts the caret at the end and drops the selection, so findWholeWord
    // searches the whole text and not what was selected before.
    editor.setSelStart(3000000);
    if (word.isEmpty())
        return;
    if (editor.findWholeWord(word) < 0) {
        status.ShowStatusMessage(QStringLiteral("検索文字は見つかりませんでした～ぐっすん（泣）"));
        return;
    }
    selectToNextBlank(editor);
    status.ShowStatusMessage(QStringLiteral("検索文字を見つけました～！"));
}

void searchWord(SourceEditor &editor, Dialogs &dialogs, QWidget *parent)
{
    const QString title = QStringLiteral("検索");
    QString word;
    if (!dialogs.inputText(parent, QStringLiteral("検索する単語を入力してください"), title, word) || word.isEmpty())
        return;
    if (editor.findWholeWord(word) < 0) {
        dialogs.notice(parent, QStringLiteral("検索文字列は見つかりませんでした"), title);
        return;
    }
    selectToNextBlank(editor);
}

bool isCaretKey(const QKeyEvent &event)
{
    return event.modifiers() == Qt::AltModifier && (event.key() == Qt::Key_S || event.key() == Qt::Key_W);
}

void caretKeyReleased(SourceEditor &editor, const QKeyEvent &event)
{
    if (!isCaretKey(event))
        return;
    // The sentence stops leave out the blank and the comma, so Alt+S passes over words to the last
    // stop mark, while Alt+W also stops at blanks, commas and semicolons.
    editor.moveBackAfter(event.key() == Qt::Key_S ? QStringView(u".?!:") : QStringView(u" ,;.?!:"));
}
