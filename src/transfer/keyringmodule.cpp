// The keyring module: the Secret Service through QtKeychain, behind the
// table of keyringmodule.h. Only the password store opens it, at its first
// use; nothing links it.
#include "keyringmodule.h"

#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <memory>

namespace {

// The keyring normally answers at once; a bus that never answers must not
// hold the editor.
constexpr int AnswerLimitMs = 10000;

struct Outcome
{
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString reason;
    QString secret;
};

// Runs the job to its end. The job deletes itself, also when it answers
// after the limit, so the outcome it writes is shared.
std::shared_ptr<Outcome> run(QKeychain::Job *job, bool readsSecret)
{
    auto outcome = std::make_shared<Outcome>();
    QEventLoop loop;
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    QObject::connect(job, &QKeychain::Job::finished, job, [outcome, readsSecret, &loop](QKeychain::Job *done) {
        if (outcome->finished)
            return;
        outcome->finished = true;
        outcome->error = done->error();
        outcome->reason = done->errorString();
        if (readsSecret && done->error() == QKeychain::NoError)
            outcome->secret = static_cast<QKeychain::ReadPasswordJob *>(done)->textData();
        loop.quit();
    });
    QTimer::singleShot(AnswerLimitMs, &loop, &QEventLoop::quit);
    job->start();
    if (!outcome->finished)
        loop.exec();
    if (!outcome->finished) {
        // Later answers are dropped.
        outcome->finished = true;
        outcome->error = QKeychain::OtherError;
        outcome->reason = QStringLiteral("キーリングが応答しません");
    }
    return outcome;
}

bool succeeded(const Outcome &outcome, QString *error)
{
    if (outcome.error == QKeychain::NoError)
        return true;
    if (error)
        *error = outcome.reason.isEmpty() ? QStringLiteral("キーリングが使えません") : outcome.reason;
    return false;
}

bool readSecret(const QString &service, const QString &key, QString &secret, QString *error)
{
    auto *job = new QKeychain::ReadPasswordJob(service);
    job->setKey(key);
    const auto outcome = run(job, true);
    if (outcome->error == QKeychain::EntryNotFound) {
        secret.clear();
        return true;
    }
    if (!succeeded(*outcome, error))
        return false;
    secret = outcome->secret;
    return true;
}

bool writeSecret(const QString &service, const QString &key, const QString &secret, QString *error)
{
    auto *job = new QKeychain::WritePasswordJob(service);
    job->setKey(key);
    job->setTextData(secret);
    return succeeded(*run(job, false), error);
}

bool removeSecret(const QString &service, const QString &key, QString *error)
{
    auto *job = new QKeychain::DeletePasswordJob(service);
    job->setKey(key);
    const auto outcome = run(job, false);
    return outcome->error == QKeychain::EntryNotFound || succeeded(*outcome, error);
}

} // namespace

extern "C" Q_DECL_EXPORT const KeyringModule::Functions *kurumi_keyring_functions()
{
    static const KeyringModule::Functions functions {
        KeyringModule::Version, sizeof(KeyringModule::Functions), readSecret, writeSecret, removeSecret};
    return &functions;
}
