#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

class SettingWindow;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

// Controls that several setting windows build alike.

// The width of `characters` half-width letters in the control's font (a
// full-width character takes two). Sizes are given this way so that they
// grow with the font and the screen's scaling.
int letterWidth(const QWidget *control, int characters);
int lineHeight(const QWidget *control, int lines);

// Rows of the setting windows' lists: the slot number, "." and the text.
QString numberedRow(int slot, const QString &text);
// A list of `rows` numbered rows named by `label` for screen readers.
QListWidget *numberedList(SettingWindow &window, const char *objectName, const QString &label, int rows);
// Writes rows 0 to rows-1 again from `text`, keeping the selection.
void showNumberedRows(QListWidget *list, const std::function<QString(int)> &text);
void showNumberedRow(QListWidget *list, int slot, const QString &text);
// The selected row, or row 0 (selected first) when none is: what a text box
// of the row writes into.
int selectedRowOrFirst(QListWidget *list);

// A row of buttons at its right end.
QWidget *buttonRow(QWidget *parent, std::initializer_list<QPushButton *> buttons);

// A combo box whose text shows any value but changes only by picking an
// entry from its list: what it shows need not be one of its entries.
QComboBox *pickOnlyCombo(SettingWindow &window, const char *objectName, const QString &label);

// The "..." buttons: one behaviour for every picture and sound file that a
// setting window asks for, told apart by a table row.
struct FilePicker
{
    const char *button;     // the button's object name
    const char *filter;     // the file dialog's filter, "label|pattern|" pairs
    const char *status;     // the status shown after a pick; none when null
};

namespace FileFilters {
// Every picture type a page can show comes first, so that the dialog opens
// showing all of the author's pictures, not the JPEGs alone.
inline constexpr const char *Pictures = "画像ファイル (*.jpg *.jpeg *.png *.gif)|*.jpg;*.jpeg;*.png;*.gif|"
                                        "ＪＰＧ形式 (*.jpg)|*.jpg|ＰＮＧ形式 (*.png)|*.png|";
inline constexpr const char *Sounds = "ＭＩＤＩ形式 (*.mid)|*.mid|ＷＡＶ形式 (*.wav)|*.wav|";
}

// The "..." button that fills `box`: the shared file dialog asks for an
// existing file; a pick puts the bare file name into the box (its field
// follows), has the file copied into the application folder and shows the
// row's status. Cancelling changes nothing.
QPushButton *filePickerButton(SettingWindow &window, const FilePicker &picker, QLineEdit *box);
void pickFile(SettingWindow &window, const FilePicker &picker, QLineEdit *box);
