/*
 * Stores, reads and removes one password per account by running a QtKeychain job to its end. Each
 * call first asks the session bus for a keyring, then builds its job on the stack and hands it to
 * Finish(), which turns the asynchronous job into a plain true or false.
 */
#include "AccountPasswords.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {

const QString kService = QStringLiteral("Orlenta calendar account");
const QString kSecrets = QStringLiteral("org.freedesktop.secrets");

// User and collection URL together name the entry: user "u1" with URL "X" gives "u1@X". A password
// stored under one spelling of the URL is not found under another.
QString KeyOf(const CSyncAccount& account) {
    return QString::fromStdString(account.user) + QLatin1Char('@') + QString::fromStdString(account.collectionUrl);
}

// Runs job to its end; false with its error text.
bool Finish(QKeychain::Job& job, std::string& why) {
    // The callers keep the job on the stack and may read its error or text after this returns, so
    // it must not delete itself.
    job.setAutoDelete(false);
    // Never the library's plain-text fallback: no keyring, no password kept.
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    if (job.error() == QKeychain::NoError) return true;
    why = "the desktop keyring: " + job.errorString().toStdString();
    return false;
}

}  // namespace

namespace AccountPasswords {

bool KeyringAvailable() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return false;
    // An error reply yields false here and falls through to the services the bus can start on
    // demand.
    if (bus.interface()->isServiceRegistered(kSecrets).value()) return true;
    const QDBusReply<QStringList> startable = bus.interface()->activatableServiceNames();
    return startable.isValid() && startable.value().contains(kSecrets);
}

bool Store(const CSyncAccount& account, const std::string& password, std::string& why) {
    if (!KeyringAvailable()) {
        why = "the desktop keyring is not available";
        return false;
    }
    QKeychain::WritePasswordJob job(kService);
    job.setKey(KeyOf(account));
    job.setTextData(QString::fromStdString(password));
    return Finish(job, why);
}

bool Read(const CSyncAccount& account, std::string& password, std::string& why) {
    if (!KeyringAvailable()) {
        why = "the desktop keyring is not available, where the password of " + account.user + " is kept";
        return false;
    }
    QKeychain::ReadPasswordJob job(kService);
    job.setKey(KeyOf(account));
    if (!Finish(job, why)) return false;
    password = job.textData().toStdString();
    return true;
}

bool Remove(const CSyncAccount& account, std::string& why) {
    if (!KeyringAvailable()) {
        why = "the desktop keyring is not available";
        return false;
    }
    QKeychain::DeletePasswordJob job(kService);
    job.setKey(KeyOf(account));
    std::string failed;
    // The error text goes to a local first, so that why stays untouched when the entry was simply
    // not there.
    if (Finish(job, failed) || job.error() == QKeychain::EntryNotFound) return true;
    why = failed;
    return false;
}

}  // namespace AccountPasswords
