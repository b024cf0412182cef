#pragma once

#include <QString>

class Dialogs;
class QKeyEvent;
class QWidget;
class SourceEditor;
class StatusLine;

// Moving around in the page source.

// Jumps to a heading of the search list: the caret goes to the end, the
// whole text is searched for the word and the match is selected up to the
// next blank. The result is told on the status line.
void searchFromList(SourceEditor &editor, const QString &word, StatusLine &status);

// Asks for a word and searches for it as a whole word, inside the selection
// when there is one. Not finding it is told in a notice.
void searchWord(SourceEditor &editor, Dialogs &dialogs, QWidget *parent);

// The caret keys, acting on release with Alt alone held: Alt+S moves the
// caret back to the start of the sentence, Alt+W to the start of the word.
bool isCaretKey(const QKeyEvent &event);
void caretKeyReleased(SourceEditor &editor, const QKeyEvent &event);
