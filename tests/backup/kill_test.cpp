// A repair whose process ends at once at its Nth pump, for every N from
// the first pump to the end: whatever it had removed by then, the pair it
// leaves gives back exactly the keys and files that were there before.
// The repair runs in a child process that ends itself without any cleanup
// (child/RepairChild.cpp).
#include <gtest/gtest.h>

#include <fstream>

#include "BackupFixture.h"
#include "support/Processes.h"
#include "support/Shortcuts.h"

using namespace backuptest;

namespace {

class KillTest : public BackupTest {
protected:
    void WriteJob(const std::vector<registryscan::ProblemTexts>& rows)
    {
        std::ofstream out(job, std::ios::binary);
        out << programFolder.Path() << "\n" << kTime << "\n";
        for (const auto& r : rows)
            out << r.MainKey << "\t" << r.KeyName << "\t" << r.KeyValue << "\t" << r.Section << "\t" << r.FullKeyPath
                << "\t" << r.MainKeyName << "\n";
    }

    support::TempFolder jobFolder;
    std::string job = jobFolder / "rows.txt";
};

TEST_F(KillTest, APairLeftAtAnyPumpGivesBackWhatWasRemoved)
{
    // The values the rows name as the scan lists them, but two of types it
    // never lists (which stay).
    SetListed("k", "Text");
    SetRaw(sandbox.Root(), sandbox / "k", "Number", REG_DWORD, std::string("\x05\0\0\0", 4));
    SetListed("k", "(Default)");
    SetRaw(sandbox.Root(), sandbox / "other", "Binary", REG_BINARY, std::string(3000, '\x5a'));
    support::SaveShortcut(files / "a.lnk", files / "gone.exe");
    support::SaveShortcut(files / "hidden.lnk", files / "gone.exe");
    SetFileAttributesA((files / "hidden.lnk").c_str(), FILE_ATTRIBUTE_HIDDEN);
    WriteJob({ValueRow("k", "Text"), FileRow(files / "a.lnk"), ValueRow("k", "Number"), ValueRow("k", "(Default)"),
               EmptyKeyRow("{0001}"), ValueRow("k", "Gone"), FileRow(files / "hidden.lnk"),
               ValueRow("other", "Binary"), FileRow(files / "gone.lnk")});
    const std::string before = State();

    bool finished = false;
    for (int n = 1; !finished; ++n) {
        SCOPED_TRACE("ended at pump " + std::to_string(n));
        support::StartedProcess child(support::BuiltProgram(BACKUP_REPAIR_CHILD), "\"" + job + "\" " +
                                                                                   std::to_string(n));
        ASSERT_TRUE(child.WaitForExit(60000));
        ASSERT_TRUE(child.ExitCode() == 99 || child.ExitCode() == 0) << child.ExitCode();
        finished = child.ExitCode() == 0;

        std::string backup = programFolder / "Vennacor BrindollBK100.25.bkp";
        if (support::Exists(backup))
            Restore(backup);
        else
            EXPECT_FALSE(finished) << "a finished repair leaves its pair";
        ASSERT_EQ(State(), before);
        for (const std::string& name : support::NamesIn(programFolder.Path()))
            DeleteFileA((programFolder / name).c_str());
        ASSERT_LT(n, 100);
    }
}

}  // namespace
