#pragma once

#include "linebuffer.h"

#include <QString>
#include <QStringList>

// Where a page being built goes: the editor's source text and sub window
// and its status line, or plain strings for kurumi-cli and the tests.
class PageSink
{
public:
    virtual ~PageSink() = default;

    virtual QString sourceText() const = 0;
    virtual void setSourceText(const QString &text) = 0;
    // Adds text at the end of the source and puts the caret after it.
    virtual void appendSourceText(const QString &text) = 0;
    // Adds slots 1 to `last` of the lines, each followed by CR LF, as
    // appendSourceText does.
    virtual void appendSourceLines(const LineBuffer &lines, int last) { appendSourceText(lines.joined(last)); }
    virtual void setSubWindowText(const QString &text) = 0;
    virtual void showStatus(const QString &message) = 0;

    // The base name of the page and mascot files (the upload settings'
    // file name, "mascot" unless the author changed it).
    virtual QString pageBaseName() = 0;
};

// A sink made of plain values: the text lives in strings and statuses are
// recorded. `Base` lets a host that is more than a sink reuse it.
template <typename Base = PageSink>
class PlainSink : public Base
{
public:
    QString source;
    QString subWindow;
    QStringList statuses;
    QString baseName = QStringLiteral("mascot");

    QString sourceText() const override { return source; }
    void setSourceText(const QString &text) override { source = text; }
    void appendSourceText(const QString &text) override { source += text; }
    // Straight into the source: a large page is never joined twice.
    void appendSourceLines(const LineBuffer &lines, int last) override { lines.appendTo(source, last); }
    void setSubWindowText(const QString &text) override { subWindow = text; }
    void showStatus(const QString &message) override { statuses.append(message); }
    QString pageBaseName() override { return baseName; }
};

using PlainPageSink = PlainSink<>;
