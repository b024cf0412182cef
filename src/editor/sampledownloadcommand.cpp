/*
 * Runs one sample fetch while the status line follows the transfer's states, then reports a
 * failure there.
 */
#include "sampledownloadcommand.h"

#include "editorservices.h"

#include "transfer/ftpdriver.h"
#include "transfer/inet.h"
#include "transfer/sampledownload.h"

bool downloadSample(Inet &inet, EditorServices &services, const QString &address, QString &page)
{
    // Text that is not an address returns false and leaves the status line alone.
    if (!SampleDownload::isAddress(address))
        return false;
    // The connection lasts only for this fetch; showPlainText's second argument is true just for
    // the response and disconnect states.
    const auto shown = QObject::connect(&inet, &Inet::StateChanged, &services.status, [&services](int state) {
        services.status.showPlainText(FtpDriver::stateText(state),
                                      state == Inet::ResponseReceived || state == Inet::Disconnected);
    });
    QString error;
    const SampleDownload::Outcome outcome = SampleDownload::fetch(inet, address, page, &error);
    QObject::disconnect(shown);
    // Any outcome other than Fetched returns false, but only Failed puts a message on the status
    // line.
    if (outcome == SampleDownload::Outcome::Failed)
        services.ShowStatusMessage(QStringLiteral("ダウンロードできませんでした（エディターの内容はそのままです）: ") + error);
    return outcome == SampleDownload::Outcome::Fetched;
}
