#pragma once

#include <QPlainTextEdit>

// The plain-text box of the main window and of the sub window. Its text
// leaves it with CR LF line ends, as the page files hold them; positions
// count a line end as one character.
class SourceEditor : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit SourceEditor(QWidget *parent = nullptr);

    // A monospaced Japanese font, 9.75 points.
    static QFont editorFont();

    // Texts longer than this are set piece by piece, so that the window
    // keeps answering and shows how far it got when that takes long.
    static constexpr qsizetype PieceSize = 1 << 20;

    QString text() const;
    void setText(const QString &text);
    // Adds the text at the end, without re-setting what is there, and puts
    // the caret after it.
    void appendText(const QString &text);

    // The selection as a start and a length. A start beyond the end puts
    // the caret at the end; a length beyond the end selects up to the end.
    int selStart() const;
    int selLength() const;
    void setSelStart(int start);
    void setSelLength(int length);
    QString selectedText() const;

    // Finds the text as a whole word (not run together with letters or
    // digits around it): inside the selection when there is one, else in
    // the whole text. The match becomes the selection; returns
    // its start, or -1.
    int findWholeWord(const QString &word);
    // Extends the selection forward over characters that are not in
    // `stops`, ending just before the first one that is.
    void spanForwardUntil(QStringView stops);
    // Moves the caret backwards to just after the nearest character in
    // `stops`, or to the start of the text when there is none.
    void moveBackAfter(QStringView stops);

    // Selects from the start, 1,000,000 characters at most.
    void selectAllText();

    // Plain text in the Japanese code page. A failure leaves the text as it
    // was (load) or the file as it was (save) and sets `error`.
    [[nodiscard]] bool loadFile(const QString &path, QString *error = nullptr);
    [[nodiscard]] bool saveFile(const QString &path, QString *error = nullptr) const;

protected:
    // An Alt chord that means nothing here types nothing either; menu
    // accelerators never reach the box.
    void keyPressEvent(QKeyEvent *event) override;

private:
    int endPosition() const;
    bool isWholeWord(const QTextCursor &match, const QString &word) const;
};
