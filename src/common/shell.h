#pragma once

#include <QString>

// The platform's "open": a web address, a page or a program file. Returns a
// code as the shell gives it: greater than 32 is success; 2 a missing file,
// 3 a missing folder, 5 no permission, 31 no program for the file, other
// values up to 32 mean it could not be opened.
class Shell
{
public:
    virtual ~Shell() = default;
    virtual int open(const QString &target, const QString &workingFolder) = 0;
};

// Opens through xdg-open. A missing file is found before launching.
class XdgShell : public Shell
{
public:
    int open(const QString &target, const QString &workingFolder) override;
};

// The status-line text for a failed open.
QString shellErrorMessage(int code);
