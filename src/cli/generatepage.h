#pragma once

#include <QString>
#include <QStringList>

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
};

// One build: the page and its files into the folder, warnings on stderr.
// Returns the exit code.
int generateOnce(const GenerateOptions &options, GenerateResult &result);
