// The program's folder (where the error log, backups and data files live).
#pragma once

#include <string>

namespace foundation {

// The running program's file, as HeldPath (foundation/LongPath.h) holds
// it: exactly, or by its short form when the code page cannot hold its long
// one (a best fit would name another program and folder); empty when
// neither can be held.
std::string ProgramFile();

// The folder that holds the running program (of ProgramFile()), without a
// trailing backslash.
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
