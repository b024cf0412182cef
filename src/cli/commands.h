#pragma once

#include <QStringList>

// One function per command. Each takes the arguments after the command name,
// prints its result to stdout and a one-line error to stderr, and returns
// the exit code.
int runSample(const QStringList &args);
int runExport(const QStringList &args);
int runImport(const QStringList &args);
int runGenerate(const QStringList &args);
int runCheck(const QStringList &args);
int runMap(const QStringList &args);
int runPublish(const QStringList &args);

// "kurumi-cli: " + message on stderr; returns `code`.
int fail(const QString &message, int code = 1);
