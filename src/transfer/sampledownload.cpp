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
    page = fetched;
    return Outcome::Fetched;
}

} // namespace SampleDownload
