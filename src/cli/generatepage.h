#pragma once

#include "project/mascotdocument.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// What one build of the page takes.
struct GenerateOptions
{
    QString mascotFile;
    QString outFolder;
    QString baseName;
    // A test page opening on this scenario, greetings skipped.
    std::optional<int> startScenario;
    // Whether the check's findings are counted: only the watch reports
    // them, and the check costs about as much as the build.
    bool countFindings = false;
};

// What one build made: the listing the command prints, the number of check
// findings of the project built, the files it was made from and how many
// required files could not be put beside the page.
struct GenerateResult
{
    QString listed;
    int findings = 0;
    QStringList inputs;
    int missing = 0;
    // The document built from: a one-off build lets it go at the end of
    // the process instead of freeing thousands of strings one by one.
    std::unique_ptr<MascotDocument> document;
};

// One build: the page and its files into the folder, warnings on stderr.
// Returns the exit code.
int generateOnce(const GenerateOptions &options, GenerateResult &result);
