#pragma once

#include "linebuffer.h"

#include "project/textlines.h"

#include "common/safefile.h"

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
    // Adds the section's lines, each followed by CR LF, as appendSourceText
    // does.
    virtual void appendSourceLines(const LineBuffer &lines) { appendSourceText(lines.text()); }
    // Whether the sink takes a section in pieces through appendSourcePiece,
    // as they are written, instead of whole through appendSourceLines.
    virtual bool takesPieces() const { return false; }
    virtual void appendSourcePiece(QStringView) {}
    virtual void setSubWindowText(const QString &text) = 0;
    virtual void showStatus(const QString &message) = 0;

    // The base name of the page and mascot files (the upload settings'
    // file name, "mascot" unless the author changed it).
    virtual QString pageBaseName() = 0;

    // The size of the source text as a page file holds it (CP932, one CR LF
    // after the text).
    virtual qsizetype pageFileSize() const { return TextLines::textSize(sourceText()); }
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
    void appendSourceLines(const LineBuffer &lines) override { source += lines.text(); }
    void setSubWindowText(const QString &text) override { subWindow = text; }
    void showStatus(const QString &message) override { statuses.append(message); }
    QString pageBaseName() override { return baseName; }
};

using PlainPageSink = PlainSink<>;

// A sink that holds the page as its file will, in CP932 with the final
// CR LF, encoding each line as it arrives: a page of megabytes is never held
// as UTF-16 text beside its bytes, nor encoded once to measure it and again
// to write it. For builds that only write the page (kurumi-cli, the test page).
class PageFileSink : public PlainSink<>
{
public:
    PageFileSink() { clear(); }

    QString sourceText() const override { return Cp932::decode(QByteArrayView(m_bytes).chopped(2)); }
    void setSourceText(const QString &text) override
    {
        clear();
        appendSourceText(text);
    }
    void appendSourceText(const QString &text) override { appendSourcePiece(text); }
    bool takesPieces() const override { return true; }
    void appendSourcePiece(QStringView text) override
    {
        m_bytes.chop(2);
        Cp932::encode(text, m_bytes);
        m_bytes.append("\r\n", 2);
        if (m_parts && m_bytes.size() - 2 - m_handed >= PartSize)
            handOver(m_bytes.size() - 2);
    }
    void appendSourceLines(const LineBuffer &lines) override { appendSourcePiece(lines.text()); }
    qsizetype pageFileSize() const override { return m_bytes.size(); }
    // The page file's bytes.
    const QByteArray &pageFile() const { return m_bytes; }

    // While `parts` is set, the bytes are also handed to it as the page
    // grows (a file being written: it takes the page while the rest is
    // still built). Every byte stays in pageFile() as well.
    void handPartsTo(const SafeFile::PartSink *parts)
    {
        m_parts = parts;
        m_handed = 0;
        m_partsWhole = true;
    }
    // Hands over the rest. False when the parts handed are not the page:
    // the page was started again after a part went, or a part failed.
    bool finishParts()
    {
        if (m_parts && m_partsWhole)
            handOver(m_bytes.size());
        m_parts = nullptr;
        return m_partsWhole;
    }

private:
    // Parts of about this many bytes go to the file.
    static constexpr qsizetype PartSize = 1 << 20;

    void clear()
    {
        if (m_handed > 0)
            m_partsWhole = false;
        m_bytes.clear();
        m_bytes.append("\r\n", 2);
    }
    void handOver(qsizetype end)
    {
        if (m_partsWhole && end > m_handed)
            m_partsWhole = (*m_parts)(QByteArrayView(m_bytes).sliced(m_handed, end - m_handed));
        m_handed = end;
    }

    QByteArray m_bytes;
    const SafeFile::PartSink *m_parts = nullptr;
    qsizetype m_handed = 0;
    bool m_partsWhole = true;
};
