/*
 * Implements the program's dialogs with Qt. qtFilter turns the program's "label|pattern|" filters
 * into Qt's form, and makeFileDialog and makeMessageBox build the dialogs that QtDialogs runs
 * modally. withFilterExtension completes a saved name from the chosen filter, and boxes without a
 * title take the caption through titled. installQtTranslation loads Qt's own Japanese texts.
 */
#include "dialogs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>
#include <QTreeView>

QString qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|', Qt::SkipEmptyParts);
    QStringList filters;
    // Parts are read as label/pattern pairs. SkipEmptyParts drops the empty piece after the
    // trailing bar, and a final label with no pattern is dropped. "Text|*.txt|All|*.*|" gives
    // "Text (*.txt);;All (*.*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString label = parts[i].trimmed();
        const QString pattern = parts[i + 1].trimmed();
        // A label that already holds a parenthesis is kept as it is, so the pattern is not shown
        // twice.
        filters.append(label.contains(u'(') ? label : label + QStringLiteral(" (") + pattern + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

QString withFilterExtension(const QString &path, const QString &qtSelectedFilter)
{
    // A name that already has a suffix, even one unlike the filter's, is returned unchanged.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    static const QRegularExpression ext(QStringLiteral(R"(\*\.(\w+))"));
    const QRegularExpressionMatch m = ext.match(qtSelectedFilter);
    // Only the filter's first "*.ext" is used: with "Pictures (*.png *.bmp)", a typed "face"
    // becomes "face.png". A filter of "(*)" adds nothing.
    return m.hasMatch() ? path + u'.' + m.captured(1) : path;
}

namespace {

// Qt's own file dialog gives its size, type and date columns too little room
// ("28.…KiB"); they take the width of what they show, the name the rest.
void fitColumns(QFileDialog &dialog)
{
    for (QTreeView *view : dialog.findChildren<QTreeView *>()) {
        QHeaderView *header = view->header();
        // Column 0 is the name; every column after it takes the width of its contents.
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        // Otherwise the last column would keep stretching and take the spare width meant for the
        // name.
        header->setStretchLastSection(false);
    }
}

QString startPath(const QString &initialName, const QString &folder)
{
    // With no folder the name alone is the start; otherwise "a.mct" in "/x" gives "/x/a.mct".
    return folder.isEmpty() ? initialName : QDir(folder).filePath(initialName);
}

} // namespace

std::unique_ptr<QFileDialog> makeFileDialog(QWidget *parent, QFileDialog::AcceptMode mode, const QString &filter,
                                            const QString &start)
{
    auto dialog = std::make_unique<QFileDialog>(parent, QString(), start, qtFilter(filter));
    dialog->setAcceptMode(mode);
    // Opening accepts only an existing file; saving accepts any name, new or not.
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    fitColumns(*dialog);
    return dialog;
}

std::unique_ptr<QMessageBox> makeMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                            const QString &text, QMessageBox::StandardButtons buttons)
{
    return std::make_unique<QMessageBox>(icon, title, text, buttons, parent);
}

bool installQtTranslation(QObject *owner)
{
    // Parented to owner so it lives as long as owner. A failed load deletes it at once rather than
    // leaving it with owner.
    auto *translator = new QTranslator(owner);
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

QString QtDialogs::openFile(QWidget *parent, const QString &filter, const QString &initialName,
                            const QString &folder)
{
    const auto dialog = makeFileDialog(parent, QFileDialog::AcceptOpen, filter, startPath(initialName, folder));
    // value(0) gives an empty string when nothing is selected, which callers read as a cancel.
    return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
}

QString QtDialogs::saveFile(QWidget *parent, const QString &filter, const QString &initialName,
                            const QString &folder)
{
    const auto dialog = makeFileDialog(parent, QFileDialog::AcceptSave, filter, startPath(initialName, folder));
    if (dialog->exec() != QDialog::Accepted)
        return QString();
    // The extension is added only after the dialog closes, using the filter shown at that moment.
    return withFilterExtension(dialog->selectedFiles().value(0), dialog->selectedNameFilter());
}

Dialogs::Answer QtDialogs::yesNo(QWidget *parent, const QString &text, const QString &title)
{
    const auto box = makeMessageBox(parent, QMessageBox::Question, titled(title), text, QMessageBox::Yes | QMessageBox::No);
    return box->exec() == QMessageBox::Yes ? Yes : No;
}

Dialogs::Answer QtDialogs::yesNoCancel(QWidget *parent, const QString &text, const QString &title)
{
    const auto box = makeMessageBox(parent, QMessageBox::Question, titled(title), text,
                                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Any result other than Yes or No counts as Cancel.
    switch (box->exec()) {
    case QMessageBox::Yes: return Yes;
    case QMessageBox::No: return No;
    default: return Cancel;
    }
}

void QtDialogs::notice(QWidget *parent, const QString &text, const QString &title)
{
    makeMessageBox(parent, QMessageBox::Information, titled(title), text, QMessageBox::Ok)->exec();
}

bool QtDialogs::inputText(QWidget *parent, const QString &prompt, const QString &title, QString &text)
{
    bool ok = false;
    // text is both the starting value and the result; it changes only when the prompt is accepted.
    const QString answer = QInputDialog::getText(parent, titled(title), prompt, QLineEdit::Normal, text, &ok);
    if (ok)
        text = answer;
    return ok;
}
