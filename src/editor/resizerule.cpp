/*
 * Works out the editor box size from the window size; a minimised window keeps the size it has.
 */
#include "resizerule.h"

#include "widgets/twips.h"

#include <QWidget>

QSize resizedEditor(QSize editor, QSize window, int heightMargin)
{
    if (window.width() < 2300)
        return editor;
    editor.setWidth(window.width() - 300);
    // For example, a 2500×1800 window gives width 2200 and keeps the old height.
    if (window.height() < 2000)
        return editor;
    editor.setHeight(window.height() - heightMargin);
    return editor;
}

QSize resizedEditor(const QWidget *window, QSize editor, int heightMargin)
{
    if (window->isMinimized())
        return editor;
    return resizedEditor(editor, Twips::windowRect(window).size(), heightMargin);
}
