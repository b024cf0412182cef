#include "passwordstore.h"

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

bool failed(const Outcome &outcome, QString *error)
{
    if (error)
        *error = outcome.reason.isEmpty() ? QStringLiteral("キーリングが使えません") : outcome.reason;
    return false;
}

} // namespace

PasswordStore::PasswordStore(const QString &service)
    : m_service(service)
{
}

bool PasswordStore::read(const QString &key, QString &secret, QString *error) const
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    const auto outcome = run(job, true);
    if (outcome->error == QKeychain::EntryNotFound) {
        secret.clear();
        return true;
    }
    if (outcome->error != QKeychain::NoError)
        return failed(*outcome, error);
    secret = outcome->secret;
    return true;
}

bool PasswordStore::write(const QString &key, const QString &secret, QString *error) const
{
    std::shared_ptr<Outcome> outcome;
    if (secret.isEmpty()) {
        auto *job = new QKeychain::DeletePasswordJob(m_service);
        job->setKey(key);
        outcome = run(job, false);
        if (outcome->error == QKeychain::EntryNotFound)
            return true;
    } else {
        auto *job = new QKeychain::WritePasswordJob(m_service);
        job->setKey(key);
        job->setTextData(secret);
        outcome = run(job, false);
    }
    if (outcome->error != QKeychain::NoError)
        return failed(*outcome, error);
    return true;
}
