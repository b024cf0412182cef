/*
 * Builds the controls the setting windows share: sizes measured in the control's font, numbered
 * list rows, a right-aligned button row, a pick-only combo box and the "..." file buttons. The
 * builders parent their widget to the window and name it for screen readers through
 * setAccessibleCaption. A numbered list gets all its rows up front, and afterwards only their
 * texts are rewritten through showNumberedRow.
 */
#include "settingcontrols.h"

#include "settingwindow.h"

#include "editor/editorservices.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

int letterWidth(const QWidget *control, int characters)
{
    // The advance of 'x' stands for one half-width letter, so 10 letters at an advance of 7 pixels
    // give 70.
    return control->fontMetrics().horizontalAdvance(u'x') * characters;
}

int lineHeight(const QWidget *control, int lines)
{
    return control->fontMetrics().lineSpacing() * lines;
}

QString numberedRow(int slot, const QString &text)
{
    return QString::number(slot) + u'.' + text;
}

QListWidget *numberedList(SettingWindow &window, const char *objectName, const QString &label, int rows)
{
    auto *list = new QListWidget(&window);
    list->setObjectName(QLatin1String(objectName));
    setAccessibleCaption(list, label);
    for (int i = 0; i < rows; ++i)
        list->addItem(numberedRow(i, QString()));
    return list;
}

void showNumberedRows(QListWidget *list, const std::function<QString(int)> &text)
{
    for (int i = 0; i < list->count(); ++i)
        showNumberedRow(list, i, text(i));
}

void showNumberedRow(QListWidget *list, int slot, const QString &text)
{
    // A slot past the list's last row has no item and is skipped.
    if (QListWidgetItem *row = list->item(slot))
        row->setText(numberedRow(slot, text));
}

int selectedRowOrFirst(QListWidget *list)
{
    if (list->currentRow() < 0) {
        // Selecting must not show the row's old text over what was typed.
        const QSignalBlocker quiet(list);
        list->setCurrentRow(0);
    }
    return list->currentRow();
}

QWidget *buttonRow(QWidget *parent, std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch before the buttons pushes them to the right end.
    layout->addStretch(1);
    for (QPushButton *b : buttons)
        layout->addWidget(b);
    return row;
}

QComboBox *pickOnlyCombo(SettingWindow &window, const char *objectName, const QString &label)
{
    auto *combo = new QComboBox(&window);
    combo->setObjectName(QLatin1String(objectName));
    combo->setEditable(true);
    // The box is editable only so its line edit can show a value that is not in the list.
    // Read-only and NoInsert keep typing from changing or adding entries.
    combo->lineEdit()->setReadOnly(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    setAccessibleCaption(combo, label);
    return combo;
}

QPushButton *filePickerButton(SettingWindow &window, const FilePicker &picker, QLineEdit *box)
{
    auto *button = new QPushButton(QStringLiteral("..."), &window);
    button->setObjectName(QLatin1String(picker.button));
    // "..." alone says nothing to a screen reader: the button is named by
    // the box it fills.
    setAccessibleCaption(button, box->accessibleName() + QStringLiteral("..."));
    // The picker row is copied into the lambda, so the row passed in need not outlive this call.
    QObject::connect(button, &QPushButton::clicked, &window, [&window, picker, box] { pickFile(window, picker, box); });
    return button;
}

void pickFile(SettingWindow &window, const FilePicker &picker, QLineEdit *box)
{
    EditorServices &services = window.services();
    const QString path = services.fileDialog.open(&window, QString::fromUtf8(picker.filter), QString());
    // An empty path is a cancelled dialog, so the box, the folder and the status stay as they
    // were.
    if (path.isEmpty())
        return;
    // The page names its files relative to its own folder, where the copy lies.
    box->setText(QFileInfo(path).fileName());
    services.CopyIntoAppFolder(path, &window);
    if (picker.status)
        services.ShowStatusMessage(QString::fromUtf8(picker.status));
}
