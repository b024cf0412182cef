#include "sourceeditor.h"

#include "widgets/twips.h"

#include "project/textlines.h"

#include <QKeyEvent>
#include <QProgressDialog>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// The text box holds line ends as paragraph separators.
QString withCrLf(QString text)
{
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

} // namespace

SourceEditor::SourceEditor(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setFont(editorFont());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabStopDistance(Twips::toPixelsX(720));
}

void SourceEditor::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Alt stands for AltGr on some keyboards, which does type.
    const Qt::KeyboardModifiers chord = event->modifiers() & (Qt::AltModifier | Qt::ControlModifier);
    if (chord == Qt::AltModifier && !event->text().isEmpty()) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

QFont SourceEditor::editorFont()
{
    QFont font(QStringLiteral("Noto Sans Mono CJK JP"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(9.75);
    return font;
}

QString SourceEditor::text() const
{
    return withCrLf(toPlainText());
}

void SourceEditor::setText(const QString &text)
{
    if (text.size() <= PieceSize) {
        setPlainText(text);
        return;
    }
    // A page of many megabytes: the first piece replaces the text, the rest
    // is added at the end, each piece cut after a line end. The progress box
    // shows itself once the whole looks like taking more than half a second,
    // and keeps every window from being used meanwhile.
    QProgressDialog progress(QStringLiteral("テキストを表示しています・・・"), QString(), 0, int(text.size() / 1024),
                             window());
    progress.setWindowTitle(window()->windowTitle());
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(500);
    const QStringView all(text);
    // A piece ends after a line end, so that no "\r\n" is torn in two (the
    // box would read two line ends); a piece without one ends before a
    // "\r" or the second half of a surrogate pair.
    const auto pieceEnd = [&all](qsizetype from) {
        const qsizetype limit = qMin(from + PieceSize, all.size());
        const qsizetype cut = all.lastIndexOf(u'\n', limit - 1);
        if (cut >= from)
            return cut + 1;
        const bool torn = limit < all.size() && (all[limit - 1] == u'\r' || all[limit].isLowSurrogate());
        return torn ? limit - 1 : limit;
    };
    qsizetype at = pieceEnd(0);
    setPlainText(all.first(at).toString());
    document()->setUndoRedoEnabled(false);
    QTextCursor end(document());
    while (at < all.size()) {
        const qsizetype next = pieceEnd(at);
        end.movePosition(QTextCursor::End);
        end.insertText(all.sliced(at, next - at).toString());
        at = next;
        progress.setValue(int(at / 1024));
    }
    document()->setUndoRedoEnabled(true);
    moveCursor(QTextCursor::Start);
}

void SourceEditor::appendText(const QString &text)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    setTextCursor(cursor);
}

int SourceEditor::endPosition() const
{
    return document()->characterCount() - 1;
}

int SourceEditor::selStart() const
{
    return textCursor().selectionStart();
}

int SourceEditor::selLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void SourceEditor::setSelStart(int start)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(qBound(0, start, endPosition()));
    setTextCursor(cursor);
}

void SourceEditor::setSelLength(int length)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    cursor.setPosition(start);
    cursor.setPosition(start + qBound(0, length, endPosition() - start), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString SourceEditor::selectedText() const
{
    return withCrLf(textCursor().selectedText());
}

int SourceEditor::findWholeWord(const QString &word)
{
    const QTextCursor current = textCursor();
    const bool inSelection = current.hasSelection();
    QTextCursor found = document()->find(word, inSelection ? current.selectionStart() : 0);
    while (!found.isNull() && !isWholeWord(found, word))
        found = document()->find(word, found.selectionStart() + 1);
    if (found.isNull() || (inSelection && found.selectionEnd() > current.selectionEnd()))
        return -1;
    setTextCursor(found);
    return found.selectionStart();
}

// A match is cut out of a longer word only where its own first or last
// character is a letter or digit that runs on into the text beside it, so
// "<BODY onload=" finds "<BODY onload=chkBrowser()".
bool SourceEditor::isWholeWord(const QTextCursor &match, const QString &word) const
{
    const QTextDocument *doc = document();
    const int start = match.selectionStart();
    const int end = match.selectionEnd();
    return !(word.front().isLetterOrNumber() && start > 0 && doc->characterAt(start - 1).isLetterOrNumber())
        && !(word.back().isLetterOrNumber() && doc->characterAt(end).isLetterOrNumber());
}

void SourceEditor::spanForwardUntil(QStringView stops)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    int end = cursor.selectionEnd();
    const int last = endPosition();
    const QTextDocument *doc = document();
    while (end < last && !stops.contains(doc->characterAt(end)))
        ++end;
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void SourceEditor::moveBackAfter(QStringView stops)
{
    QTextCursor cursor = textCursor();
    int pos = cursor.position();
    const QTextDocument *doc = document();
    while (pos > 0 && !stops.contains(doc->characterAt(pos - 1)))
        --pos;
    cursor.setPosition(pos);
    setTextCursor(cursor);
}

void SourceEditor::selectAllText()
{
    setSelStart(0);
    setSelLength(1000000);
}

bool SourceEditor::loadFile(const QString &path, QString *error)
{
    QString content;
    if (!TextLines::readAll(path, content, error))
        return false;
    setText(content);
    return true;
}

bool SourceEditor::saveFile(const QString &path, QString *error) const
{
    return TextLines::writeAll(path, text(), error);
}
