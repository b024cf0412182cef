// The password store opens the keyring module (keyringmodule.h) at its
// first use instead of linking QtKeychain: linked, QtKeychain brings QtDBus,
// libdbus, libsystemd and libgcrypt, which the dynamic loader maps and
// relocates before main() in every program and every kurumi-cli command,
// while only the upload settings and publishing read or store a password.
#include "passwordstore.h"

#include "keyringmodule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <dlfcn.h>

namespace {

struct Module
{
    const KeyringModule::Functions *functions = nullptr;
    QString failure; // why the module did not open, for the user

    Module()
    {
        // Only the programs' own folder: never the current folder or a path
        // from the environment, which would let outside input choose the
        // code that runs. The folder comes from the running program's file.
        const QString folder = QCoreApplication::applicationDirPath();
        const QString path = QDir(folder).filePath(QStringLiteral(KURUMI_KEYRING_MODULE));
        if (!QDir::isAbsolutePath(folder)) {
            // A bare name would make dlopen search the library path.
            failure = reason(path, QStringLiteral("プログラムのフォルダが分かりません"));
            return;
        }
        void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char *why = dlerror();
            failure = reason(path, QString::fromLocal8Bit(why ? why : ""));
            return;
        }
        const auto entry = reinterpret_cast<KeyringModule::Entry>(dlsym(handle, KeyringModule::EntryPoint));
        const KeyringModule::Functions *table = entry ? entry() : nullptr;
        if (!table || table->version != KeyringModule::Version || table->size != sizeof(KeyringModule::Functions)) {
            failure = reason(path, QStringLiteral("このプログラムとは別の版のモジュールです"));
            dlclose(handle);
            return;
        }
        functions = table; // kept open until the program ends
    }

    static QString reason(const QString &path, const QString &why)
    {
        return QStringLiteral("キーリングのモジュール(%1)を読み込めません: %2").arg(QDir::toNativeSeparators(path), why);
    }
};

const Module &module()
{
    static const Module loaded; // thread-safe, once per process
    return loaded;
}

bool unavailable(const Module &loaded, QString *error)
{
    if (error)
        *error = loaded.failure;
    return false;
}

} // namespace

PasswordStore::PasswordStore(const QString &service)
    : m_service(service)
{
}

bool PasswordStore::read(const QString &key, QString &secret, QString *error) const
{
    const Module &loaded = module();
    if (!loaded.functions)
        return unavailable(loaded, error);
    return loaded.functions->read(m_service, key, secret, error);
}

bool PasswordStore::write(const QString &key, const QString &secret, QString *error) const
{
    const Module &loaded = module();
    if (!loaded.functions)
        return unavailable(loaded, error);
    if (secret.isEmpty())
        return loaded.functions->remove(m_service, key, error);
    return loaded.functions->write(m_service, key, secret, error);
}
