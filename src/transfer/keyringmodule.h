#pragma once

#include <QString>

// What the keyring module (built beside the programs) offers the password
// store. The module holds all that speaks to QtKeychain, so that QtKeychain,
// with QtDBus, libdbus and the libraries below them, is mapped only when a
// password is first read or stored, not at every start of every program.
// The store opens the module with dlopen and takes this table from its one
// C entry point. Both sides come from one build (one compiler, one Qt), so
// Qt types cross as they are; a table of another version or size is
// refused as another build's.
namespace KeyringModule {

constexpr char EntryPoint[] = "kurumi_keyring_functions";

// Raised whenever a function's form or meaning changes.
constexpr quint32 Version = 1;

// Each call waits for the keyring's answer while events keep running, and
// returns false with the reason when no keyring answers.
struct Functions
{
    quint32 version;
    quint32 size; // sizeof(Functions) in the module's build
    // An absent entry reads as empty.
    bool (*read)(const QString &service, const QString &key, QString &secret, QString *error);
    bool (*write)(const QString &service, const QString &key, const QString &secret, QString *error);
    // Removing an absent entry succeeds.
    bool (*remove)(const QString &service, const QString &key, QString *error);
};

using Entry = const Functions *(*)();

} // namespace KeyringModule
