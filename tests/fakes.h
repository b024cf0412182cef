#pragma once

#include "widgets/dialogs.h"
#include "common/shell.h"

#include <QDir>
#include <QStringList>

// Dialogs that answer from a script and record what they were asked.
class ScriptedDialogs : public Dialogs
{
public:
    QList<Answer> answers;      // taken from the front; Cancel when empty
    QStringList files;          // answers of the file dialogs; "" when empty
    QStringList inputs;         // answers of the input prompt
    QStringList asked;          // every question and notice text, in order
    QStringList filters;        // the filter of every file dialog
    QStringList names;          // the file name every file dialog offered
    QStringList folders;        // the folder every file dialog opened in

    QString openFile(QWidget *, const QString &filter, const QString &name, const QString &folder) override
    {
        return fileDialog(filter, name, folder);
    }
    QString saveFile(QWidget *, const QString &filter, const QString &name, const QString &folder) override
    {
        return fileDialog(filter, name, folder);
    }
    Answer yesNo(QWidget *, const QString &text, const QString &) override { return next(text); }
    Answer yesNoCancel(QWidget *, const QString &text, const QString &) override { return next(text); }
    void notice(QWidget *, const QString &text, const QString &) override { asked.append(text); }
    bool inputText(QWidget *, const QString &prompt, const QString &, QString &text) override
    {
        asked.append(prompt);
        if (inputs.isEmpty())
            return false;
        text = inputs.takeFirst();
        return true;
    }

private:
    QString fileDialog(const QString &filter, const QString &name, const QString &folder)
    {
        filters.append(filter);
        names.append(name);
        folders.append(QDir::cleanPath(folder));
        return files.isEmpty() ? QString() : files.takeFirst();
    }
    Answer next(const QString &text)
    {
        asked.append(text);
        return answers.isEmpty() ? Cancel : answers.takeFirst();
    }
};

// A shell that records what it was asked to open and answers success.
class RecordingShell : public Shell
{
public:
    QStringList opened;
    int result = 42;
    int open(const QString &target, const QString &) override
    {
        opened.append(target);
        return result;
    }
};
