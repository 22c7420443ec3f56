// The program's folder (where the error log, backups, the Private Bin and
// the data files live).
//
// The program writes nowhere else: where its folder has no name it can use,
// it says so at start-up and ends (shell/Main.cpp), and ProgramFolder()
// raises rather than give a path that would lead to the drive's root.
#pragma once

#include <optional>
#include <string>

namespace foundation {

// The running program's file, as HeldPath (foundation/LongPath.h) holds
// it: exactly, or by its short form when the code page cannot hold its long
// one (a best fit would name another program and folder); empty when
// neither can be held.
std::string ProgramFile();

// Whether the program's folder has a name the program can use (its own
// file's, or a test's folder).
bool ProgramFolderNamed();

// The folder that holds the running program (of ProgramFile()), without a
// trailing backslash. Raises error 76 when it has no name the program can
// use (ProgramFolderNamed()).
std::string ProgramFolder();

// For tests: makes ProgramFolder() answer another folder while it lives;
// an empty one stands for a folder without a usable name.
class ScopedProgramFolder {
public:
    explicit ScopedProgramFolder(std::string folder);
    ~ScopedProgramFolder();
    ScopedProgramFolder(const ScopedProgramFolder&) = delete;
    ScopedProgramFolder& operator=(const ScopedProgramFolder&) = delete;

private:
    std::optional<std::string> previous_;
};

}  // namespace foundation
