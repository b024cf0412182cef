#include "sampledownload.h"

#include "inet.h"

namespace SampleDownload {

bool isAddress(const QString &text)
{
    return text.startsWith(u"http://", Qt::CaseSensitive);
}

Outcome fetch(Inet &inet, const QString &text, QString &page, QString *error)
{
    if (!isAddress(text))
        return Outcome::NotAnAddress;
    QString fetched;
    if (!inet.OpenURL(text, fetched, error))
        return Outcome::Failed;
    qsizetype start = 0;
    while (start < fetched.size()) {
        qsizetype end = fetched.indexOf(u'\n', start);
        if (end < 0)
            end = fetched.size();
        if (end - start > LongestLine) {
            if (error)
                *error = QStringLiteral("1行が長すぎるため開きません（1行%1文字まで）").arg(LongestLine);
            return Outcome::Failed;
        }
        // Skipping the newline; a last line without one ends at the text's size and stops the
        // loop.
        start = end + 1;
    }
    page = fetched;
    return Outcome::Fetched;
}

} // namespace SampleDownload
