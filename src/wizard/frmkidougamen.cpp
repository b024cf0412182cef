#include "frmkidougamen.h"

#include "settingchain.h"
#include "settingcontrols.h"

#include "project/mascotproject.h"
#include "project/numberconv.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const FilePicker startupPicture = {"cmdCGsyozai", FileFilters::Pictures, "画像の所在を設定しました・・・"};
const FilePicker backgroundPicture = {"cmdHaikeiSyozai", FileFilters::Pictures, "背景画像の所在を設定しました・・・"};
const FilePicker startupSound = {"cmdBGMsyozai", FileFilters::Sounds, "ＢＧＭを設定しました・・・"};

// A frame with one row: the label, the box and its "..." button.
QGroupBox *fileFrame(QWidget *parent, const QString &caption, QLabel *label, QLineEdit *box, QPushButton *picker)
{
    auto *frame = new QGroupBox(caption, parent);
    auto *grid = new QGridLayout(frame);
    grid->addWidget(label, 0, 0);
    grid->addWidget(box, 0, 1);
    grid->addWidget(picker, 0, 2);
    grid->setColumnStretch(1, 1);
    return frame;
}

} // namespace

frmKidouGamen::frmKidouGamen(MascotDocument &document, EditorServices &services, SettingChain &chain)
    : SettingWindow(document, services, chain, QStringLiteral("起動画面設定"))
{
    MascotProject &p = project();
    txtCG_Syozai = textBox("txtCG_Syozai", QStringLiteral("画像の所在"), &p.mascotKidouGamen);
    cmdCGsyozai = filePickerButton(*this, startupPicture, txtCG_Syozai);
    txtHaikeiSyozai = textBox("txtHaikeiSyozai", QStringLiteral("画像の所在"), &p.mascotHaikeiGamen);
    cmdHaikeiSyozai = filePickerButton(*this, backgroundPicture, txtHaikeiSyozai);
    txtBGM = textBox("txtBGM", QStringLiteral("ＢＧＭ等の所在"), &p.mascotBgm);
    cmdBGMsyozai = filePickerButton(*this, startupSound, txtBGM);

    // The repeat count is a number: it is converted here, not by textBox().
    txtCount = new QLineEdit(this);
    txtCount->setObjectName(QStringLiteral("txtCount"));
    connect(txtCount, &QLineEdit::textChanged, this, &frmKidouGamen::countChanged);

    txtCounter = textArea("txtCounter", QStringLiteral("カウンターの所在"), &p.mascotAcsessCounter);
    Command1 = button(QStringLiteral("消す"), "Command1");
    cmdReloadCounter = button(QStringLiteral("参考例"), "cmdReloadCounter");
    Command3 = nextButton("Command3", QStringLiteral("frmKidouGamen"));
    connect(Command1, &QPushButton::clicked, txtCounter, &QPlainTextEdit::clear);
    connect(cmdReloadCounter, &QPushButton::clicked, this,
            [this] { txtCounter->setPlainText(project().counterExample); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fileFrame(this, QStringLiteral("起動画面設定（幅×高さ=250×300ピクセル・ＪＰＧ/ＰＮＧ形式等）"),
                                labelFor(QStringLiteral("画像の所在"), txtCG_Syozai), txtCG_Syozai, cmdCGsyozai));
    layout->addWidget(fileFrame(this, QStringLiteral("マスコットの背景（ＪＰＧ/ＰＮＧ形式等）"),
                                labelFor(QStringLiteral("画像の所在"), txtHaikeiSyozai), txtHaikeiSyozai,
                                cmdHaikeiSyozai));

    QGroupBox *sound = fileFrame(this, QStringLiteral("起動時のＢＧＭ、音声（ＭＩＤＩ、ＷＡＶ形式等）"),
                                 labelFor(QStringLiteral("ＢＧＭ等の所在"), txtBGM), txtBGM, cmdBGMsyozai);
    auto *soundGrid = static_cast<QGridLayout *>(sound->layout());
    lblCountHint = new QLabel(QStringLiteral("半角数字を記入してください"), sound);
    lblCountHint->setObjectName(QStringLiteral("lblCountHint"));
    lblCountHint->hide();
    auto *count = new QHBoxLayout;
    count->addWidget(txtCount);
    count->addWidget(lblCountHint);
    count->addStretch(1);
    soundGrid->addWidget(labelFor(QStringLiteral("繰り返し数"), txtCount), 1, 0);
    soundGrid->addLayout(count, 1, 1);
    txtCount->setMaximumWidth(letterWidth(txtCount, 12));
    layout->addWidget(sound);

    auto *counterFrame = new QGroupBox(QStringLiteral("アクセスカウンター（ＣＧＩ形式）"), this);
    auto *counter = new QGridLayout(counterFrame);
    counter->addWidget(labelFor(QStringLiteral("カウンターの所在"), txtCounter), 0, 0, Qt::AlignTop);
    counter->addWidget(txtCounter, 0, 1);
    auto *hint = new QLabel(QStringLiteral("HTMLタグを貼り付けて下さい。持っていない場合は消します。"), counterFrame);
    hint->setWordWrap(true);
    counter->addWidget(hint, 1, 1);
    auto *example = new QLabel(
        QStringLiteral("例）<IMG src=\"ycount.cgi?keta=6+\" height=\"14\" width=\"14\">"), counterFrame);
    example->setTextFormat(Qt::PlainText);
    example->setWordWrap(true);
    counter->addWidget(example, 2, 1);
    // The buttons stand beside the box they clear and fill, not in a row
    // of their own: the window stays low enough to leave the main window's
    // status line in sight.
    auto *counterButtons = new QVBoxLayout;
    counterButtons->addWidget(Command1);
    counterButtons->addWidget(cmdReloadCounter);
    counterButtons->addStretch(1);
    counter->addLayout(counterButtons, 0, 2);
    counter->setColumnStretch(1, 1);
    txtCounter->setMinimumHeight(lineHeight(txtCounter, 3));
    layout->addWidget(counterFrame, 1);

    layout->addWidget(buttonRow(this, {Command3}));

    refresh();
    // Wide enough for the counter tags, and no taller than the counter
    // box needs: the window fits a small screen at 150 %.
    resize(qMax(sizeHint().width(), letterWidth(this, 110)), minimumSizeHint().height() + lineHeight(this, 4));
}

void frmKidouGamen::showProject()
{
    const MascotProject &p = project();
    txtCG_Syozai->setText(p.mascotKidouGamen);
    txtHaikeiSyozai->setText(p.mascotHaikeiGamen);
    txtBGM->setText(p.mascotBgm);
    txtCount->setText(QString::number(p.mascotBgmCount));
    lblCountHint->hide();
    txtCounter->setPlainText(p.mascotAcsessCounter);
}

void frmKidouGamen::countChanged(const QString &text)
{
    if (showing())
        return;
    qint16 count = project().mascotBgmCount;
    // The box keeps what the author types (an empty box on the way to
    // another number included); the hint beside it says what it wants, and
    // the count keeps its last good value until the text is a number again.
    const bool number = toInt16(text, count);
    lblCountHint->setVisible(!number);
    if (!number)
        return;
    write(ProjectChange::field(&MascotProject::mascotBgmCount), [&] { project().mascotBgmCount = count; });
}
