#pragma once

#include "generator/pagesink.h"

// What the editor's generation run needs beyond a page sink: one question,
// the history and the shell. The main window implements it; the tests use
// PlainGenerationHost.
class GenerationHost : public PageSink
{
public:
    virtual bool askYesNo(const QString &question) = 0;
    virtual void pushHistory(const QString &pagePath, bool deleteDropped) = 0;
    // Returns the shell's code: greater than 32 is success.
    virtual int shellOpen(const QString &target) = 0;
};

// A host made of plain values: the question takes a preset answer and the
// opened targets are recorded and answered with `shellResult`.
class PlainGenerationHost : public PlainSink<GenerationHost>
{
public:
    QStringList questions;
    bool answer = false;
    QStringList opened;
    int shellResult = 42;
    bool askYesNo(const QString &question) override
    {
        questions.append(question);
        return answer;
    }
    void pushHistory(const QString &, bool) override {}
    int shellOpen(const QString &target) override
    {
        opened.append(target);
        return shellResult;
    }
};
