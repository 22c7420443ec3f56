// Repair and restore of each kind of problem row, with the backup taken and
// without: what the repair removes, the pair it leaves, and that the
// restore gives back exactly what was there.
#include <gtest/gtest.h>

#include "BackupFixture.h"
#include "registryscan/BackupName.h"
#include "support/Shortcuts.h"

using namespace backuptest;
using registryscan::ProblemTexts;

namespace {

// Runs every kind of problem row through the same round trip, once with a backup and once without.
// A table entry makes the registry or file state and returns its row; the test records that state,
// repairs it, and lets the entry check what is left. With a backup it then restores and compares
// the whole state with the record. ReadRaw serves the table's checks by telling a missing value
// from an empty one.
std::string ReadRaw(HKEY root, const std::string& path, const std::string& name, DWORD* type = nullptr)
{
    // Any failure reads as "<absent>", and so does data longer than these 64 bytes, so values
    // checked this way must stay short.
    std::string data(64, '\0');
    DWORD size = static_cast<DWORD>(data.size()), kind = 0;
    if (RegGetValueA(root, path.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &kind, data.data(), &size) !=
        ERROR_SUCCESS)
        return "<absent>";
    if (type)
        *type = kind;
    // The size counts the terminating null, so an empty string comes back as one '\0' character
    // and not as an empty std::string.
    data.resize(size);
    return data;
}

struct RowKind {
    const char* name;
    // Makes what the row stands for and returns the row.
    std::function<ProblemTexts(BackupTest&)> make;
    // What the repair leaves.
    std::function<void(BackupTest&)> repaired;
    // Only the File row sets this: its backup is a .bkp with a .zip beside it, while the other
    // kinds must leave no .zip.
    bool archived = false;  // the pair gets an archive
};

// GoogleTest finds this by argument-dependent lookup and prints the kind's name when a case fails.
void PrintTo(const RowKind& kind, std::ostream* out)
{
    *out << kind.name;
}

const RowKind kKinds[] = {
    {"Value",
     [](BackupTest& t) {
         t.SetListed("k", "Path");
         return t.ValueRow("k", "Path");
     },
     [](BackupTest& t) { EXPECT_EQ(ReadRaw(t.sandbox.Root(), t.sandbox / "k", "Path"), "<absent>"); }},
    {"DefaultPresent",
     [](BackupTest& t) {
         t.SetListed("k", "(Default)");
         return t.ValueRow("k", "(Default)");
     },
     [](BackupTest& t) {
         DWORD type = 0;
         // A default value is emptied, not deleted: it stays a REG_SZ holding only its terminator.
         EXPECT_EQ(ReadRaw(t.sandbox.Root(), t.sandbox / "k", "", &type), std::string(1, '\0'));
         EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
     }},
    {"DefaultAbsent", [](BackupTest& t) { return t.EmptyKeyRow("{0001}"); },
     [](BackupTest& t) {
         EXPECT_EQ(ReadRaw(t.sandbox.Root(), t.sandbox / "TypeLib\\{0001}\\1.0\\HELPDIR", ""), std::string(1, '\0'));
     }},
    {"File",
     [](BackupTest& t) {
         support::SaveShortcut(t.files / "Old Program.lnk", t.files / "old.exe");
         SetFileAttributesA((t.files / "Old Program.lnk").c_str(), FILE_ATTRIBUTE_HIDDEN);
         return t.FileRow(t.files / "Old Program.lnk");
     },
     [](BackupTest& t) { EXPECT_FALSE(support::Exists(t.files / "Old Program.lnk")); }, true},
    {"ValueGone",
     [](BackupTest& t) {
         // The key exists but the value does not, so the repair finds nothing to remove and must
         // still count the row as repaired.
         t.sandbox.MakeKey("k");
         return t.ValueRow("k", "Path");
     },
     [](BackupTest&) {}},
    {"FileGone", [](BackupTest& t) { return t.FileRow(t.files / "never.lnk"); }, [](BackupTest&) {}},
};

class RowKindTest : public BackupTest, public ::testing::WithParamInterface<std::tuple<RowKind, bool>> {};

TEST_P(RowKindTest, RepairRemovesItAndTheRestoreGivesItBack)
{
    const auto& [kind, backup] = GetParam();
    AddRow(kind.make(*this));
    // Taken after make, which itself changes the registry or the files.
    std::string before = State();

    registryscan::RepairResult result = Repair(backup);
    EXPECT_EQ(result.ticked, 1);
    EXPECT_EQ(result.notRepaired, 0);
    EXPECT_EQ(result.Message(), "");
    kind.repaired(*this);
    EXPECT_EQ(progress.Value(), 1);
    EXPECT_EQ(progress.Max(), 2);
    EXPECT_TRUE(status.Visible());
    EXPECT_EQ(status.Caption(), "Fixing the System Problems...");
    EXPECT_TRUE(LogLines().empty());

    std::string base = programFolder / "Vennacor BrindollBK100.25";
    if (!backup) {
        EXPECT_TRUE(support::NamesIn(programFolder.Path()).empty());
        return;
    }
    EXPECT_EQ(result.backupFile, base + ".bkp");
    EXPECT_EQ(result.backupArchive, kind.archived ? base + ".zip" : "");
    EXPECT_EQ(support::Exists(base + ".zip"), kind.archived);

    registryscan::RestoreResult restored = Restore(result.backupFile);
    EXPECT_EQ(restored.Message(), "Restore completed successfully.");
    EXPECT_EQ(restored.items, 1);
    EXPECT_EQ(restored.byOldRule, 0);
    EXPECT_EQ(restoredRows.Count(), 1);
    // This also holds for the kinds already gone: their restore counts one item yet must not
    // create anything.
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(LogLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, RowKindTest, ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::Bool()),
                         [](const auto& info) {
                             // Test names must be unique, hence the suffix, as in ValueWithBackup
                             // and ValueWithoutBackup.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "WithBackup" : "WithoutBackup");
                         });

}  // namespace
