#include "frmedit.h"

#include "frmhide.h"
#include "sourceeditor.h"
#include "widgets/twips.h"

#include <QPushButton>

frmHide *frmEdit::loadSubWindow()
{
    if (!m_subWindow) {
        m_subWindow = new frmHide(m_services, this);
        connect(m_subWindow, &frmHide::unloaded, this, &frmEdit::subWindowUnloaded);
        cmdCopyWindow->setEnabled(true);
    }
    return m_subWindow;
}

void frmEdit::subWindowUnloaded()
{
    cmdCopyWindow->setEnabled(false);
    m_splitMode = 0;
}

// The main window takes the upper half of the screen, the sub window the
// lower half less `subHeightCut`.
void frmEdit::placeAboveBelow(int subHeightCut)
{
    if (isMaximized())
        showNormal();
    const QSize screen = Twips::screenSize();
    const QRect main(0, 0, screen.width(), screen.height() / 2);
    Twips::setWindowRect(this, main);
    Twips::setWindowRect(loadSubWindow(), QRect(main.left(), main.top() + main.height(), main.width(),
                                                screen.height() / 2 - subHeightCut));
}

// The main window takes the left half of the screen, the sub window the right.
void frmEdit::placeSideBySide()
{
    if (isMaximized())
        showNormal();
    const QSize screen = Twips::screenSize();
    const QRect main(0, 0, screen.width() / 2, screen.height() - 500);
    Twips::setWindowRect(this, main);
    Twips::setWindowRect(loadSubWindow(), QRect(screen.width() / 2, main.top(), main.width(), screen.height() - 500));
}

void frmEdit::showSubWindow()
{
    frmHide *sub = loadSubWindow();
    sub->show();
    sub->raise();
}

void frmEdit::splitAboveBelow()
{
    placeAboveBelow(500);
    m_splitMode = 1;
    showSubWindow();
}

void frmEdit::splitSideBySide()
{
    placeSideBySide();
    m_splitMode = 2;
    showSubWindow();
}

void frmEdit::transferAll()
{
    switch (m_splitMode) {
    case 1:
        placeAboveBelow(300);
        break;
    case 2:
        placeSideBySide();
        break;
    default: {
        const QRect main = Twips::windowRect(this);
        Twips::setWindowRect(loadSubWindow(), main.translated(500, 500));
        break;
    }
    }
    // Straight from box to box: the CR LF form of text() would only be
    // split up again, a pass over a big page for nothing.
    loadSubWindow()->RichTextBox1->setText(RichTextBox1->toPlainText());
    showSubWindow();
}

void frmEdit::transferSelection()
{
    loadSubWindow()->setText(RichTextBox1->selectedText());
}
