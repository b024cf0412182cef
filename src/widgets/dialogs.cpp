#include "dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>

QString qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|', Qt::SkipEmptyParts);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString label = parts[i].trimmed();
        const QString pattern = parts[i + 1].trimmed();
        filters.append(label.contains(u'(') ? label : label + QStringLiteral(" (") + pattern + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

QString withFilterExtension(const QString &path, const QString &qtSelectedFilter)
{
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    static const QRegularExpression ext(QStringLiteral(R"(\*\.(\w+))"));
    const QRegularExpressionMatch m = ext.match(qtSelectedFilter);
    return m.hasMatch() ? path + u'.' + m.captured(1) : path;
}

QString QtDialogs::openFile(QWidget *parent, const QString &filter, const QString &initialName,
                            const QString &folder)
{
    const QString start = folder.isEmpty() ? initialName : QDir(folder).filePath(initialName);
    return QFileDialog::getOpenFileName(parent, QString(), start, qtFilter(filter));
}

QString QtDialogs::saveFile(QWidget *parent, const QString &filter, const QString &initialName,
                            const QString &folder)
{
    const QString start = folder.isEmpty() ? initialName : QDir(folder).filePath(initialName);
    QString selected;
    const QString path = QFileDialog::getSaveFileName(parent, QString(), start, qtFilter(filter), &selected);
    return withFilterExtension(path, selected);
}

Dialogs::Answer QtDialogs::yesNo(QWidget *parent, const QString &text, const QString &title)
{
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes
        ? Yes : No;
}

Dialogs::Answer QtDialogs::yesNoCancel(QWidget *parent, const QString &text, const QString &title)
{
    switch (QMessageBox::question(parent, title, text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: return Yes;
    case QMessageBox::No: return No;
    default: return Cancel;
    }
}

void QtDialogs::notice(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox::information(parent, title, text);
}

bool QtDialogs::inputText(QWidget *parent, const QString &prompt, const QString &title, QString &text)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, text, &ok);
    if (ok)
        text = answer;
    return ok;
}
