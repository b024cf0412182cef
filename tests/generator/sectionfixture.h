#pragma once

#include "testsupport.h"

#include "generator/pagesink.h"
#include "generator/pagebuilder.h"
#include "project/mascotproject.h"

#include <QTemporaryDir>

#include <memory>

// A generation run over a fresh project in a temporary work folder, with a
// plain host; lines() runs one section writer and returns what it appended.
struct SectionFixture : ::testing::Test
{
    using Writer = void (*)(PageBuilder &);

    QTemporaryDir dir;
    MascotProject project;
    PlainPageSink host;
    std::unique_ptr<PageBuilder> run;

    void SetUp() override
    {
        PageFolders folders {dir.path(), dir.filePath("AddProgram.txt")};
        run = std::make_unique<PageBuilder>(project, host, folders);
        run->clock = [] { return QDateTime(QDate(2004, 12, 20), QTime(9, 5, 0)); };
        project.mascotBunrui = "Lumipal";
        project.mascotName = "Mimi";
    }

    QStringList lines(Writer writer)
    {
        host.source.clear();
        host.statuses.clear();
        writer(*run);
        QStringList result = host.source.split("\r\n");
        EXPECT_EQ(result.last(), "") << "every line ends with CR LF";
        result.removeLast();
        return result;
    }
};
