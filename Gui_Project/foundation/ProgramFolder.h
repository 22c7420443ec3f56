// The program's folder (where the error log, backups and data files live).
#pragma once

#include <string>

namespace foundation {

// The folder that holds the running program, without a trailing backslash.
std::string ProgramFolder();

// For tests: makes ProgramFolder() answer another folder while it lives.
class ScopedProgramFolder {
public:
    explicit ScopedProgramFolder(std::string folder);
    ~ScopedProgramFolder();
    ScopedProgramFolder(const ScopedProgramFolder&) = delete;
    ScopedProgramFolder& operator=(const ScopedProgramFolder&) = delete;

private:
    std::string previous_;
};

}  // namespace foundation
