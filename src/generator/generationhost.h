#pragma once

#include <QString>
#include <QStringList>

// What a generation run needs from the program around it: the main window's
// source editor and sub window, the status line, one question, the history
// and the shell. The editor implements it with its windows; the command-line
// tool and the tests with PlainGenerationHost.
class GenerationHost
{
public:
    virtual ~GenerationHost() = default;

    virtual QString sourceText() const = 0;
    virtual void setSourceText(const QString &text) = 0;
    // Adds text at the end of the source and puts the caret after it.
    virtual void appendSourceText(const QString &text) = 0;
    virtual void setSubWindowText(const QString &text) = 0;

    virtual void showStatus(const QString &message) = 0;
    virtual bool askYesNo(const QString &question) = 0;
    virtual void pushHistory(const QString &pagePath, bool deleteDropped) = 0;
    virtual void shellOpen(const QString &target) = 0;

    // The base name of the page and mascot files (the upload window's
    // file name, "mascot" unless the author changed it). The first call of
    // a run may load the FTP settings file.
    virtual QString pageBaseName() = 0;
};

// A host made of plain values: the text lives in strings, statuses and
// shell targets are recorded, the question takes a preset answer.
class PlainGenerationHost : public GenerationHost
{
public:
    QString source;
    QString subWindow;
    QStringList statuses;
    QStringList questions;
    bool answer = false;
    QStringList opened;
    QString baseName = QStringLiteral("mascot");

    QString sourceText() const override { return source; }
    void setSourceText(const QString &text) override { source = text; }
    void appendSourceText(const QString &text) override { source += text; }
    void setSubWindowText(const QString &text) override { subWindow = text; }
    void showStatus(const QString &message) override { statuses.append(message); }
    bool askYesNo(const QString &question) override
    {
        questions.append(question);
        return answer;
    }
    void pushHistory(const QString &, bool) override {}
    void shellOpen(const QString &target) override { opened.append(target); }
    QString pageBaseName() override { return baseName; }
};
