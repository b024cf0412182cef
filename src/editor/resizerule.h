#pragma once

#include <QSize>

class QWidget;

// How an editor window's text box follows the window's size (all in twips):
// below 2300 wide nothing changes; otherwise the box is 300 narrower than
// the window, and unless the window is under 2000 high, `heightMargin`
// lower than it.
QSize resizedEditor(QSize editor, QSize window, int heightMargin);

// The same for a window as it stands; a minimised window changes nothing.
QSize resizedEditor(const QWidget *window, QSize editor, int heightMargin);
