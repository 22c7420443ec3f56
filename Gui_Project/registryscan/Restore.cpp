/*
 * Brings back what a backup file records, in two steps that share one LoadedBackup. Loading turns
 * each acceptable record into a table row and keeps the records in the same order; restoring then
 * works from those kept records and not from the table. Registry rows are written one by one as
 * they are met, while file rows are noted in maps by path, because the archive is extracted in one
 * pass afterwards and its reports are matched against those maps. Refused sections enter the tally
 * before the first row, and later failures are counted and logged together.
 */
#include "registryscan/Restore.h"

#include <windows.h>

#include <map>
#include <set>

#include "foundation/Error.h"
#include "foundation/ErrorLog.h"
#include "registryscan/BackupName.h"
#include "registryscan/ExactValues.h"
#include "registryscan/PacedLabel.h"
#include "registryscan/ProblemFiles.h"
#include "registryscan/ProblemTable.h"
#include "registryscan/Sections.h"
#include "ui/BulkFill.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "zip/ZipEntryNames.h"
#include "zip/ZipReader.h"

namespace registryscan {
namespace {

// The error number logged for files and refused sections; a registry row that fails is logged with
// the Windows code of its own write.
constexpr std::int32_t kErrPathFileAccess = 75;
constexpr char kValueNotSet[] = "(value not set)";

// Why a whole record cannot stand as a row of the table; empty when it can.
std::string RowRefusal(const BackupRecord& record)
{
    const ProblemTexts& texts = record.texts;
    if (texts.IsFile())
        return FileRowProblem(texts.FullKeyPath);  // its MainKey is its section's name
    // RestoreRegistryRow dereferences ScannedRoot without testing it, so a row with any other root
    // has to be stopped here.
    if (!ScannedRoot(texts.MainKey))
        return "a root other than the three the scan walks";
    return {};
}

// A file's path as the archive's entry stands for it, in one case.
std::string PathKey(const std::string& path)
{
    // The path goes to an entry name and back, so that a path taken from a record and a target
    // path reported by the reader meet in one spelling.
    std::string key = zip::PathForEntryName(zip::EntryNameForPath(path));
    // Folds a to z only: "Desk.lnk" and "DESK.LNK" give one key, while bytes outside that range
    // stay as they are and must match exactly.
    for (char& c : key)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return key;
}

std::string DescribeOutcome(const zip::ExtractReport& report)
{
    return report.Detail.empty() ? "not put back" : report.Detail;
}

// One restore from start to end. The counts and maps build up during Run, so an object serves for
// a single run, and the setup it refers to must outlive it.
class RestoreRun {
public:
    explicit RestoreRun(const RestoreSetup& setup) : setup_(setup), status_(&setup.status) {}
    RestoreResult Run();

private:
    void RestoreRegistryRow(const BackupRecord& row);
    void NoteFileRow(int index, const BackupRecord& row);
    void ExtractArchive();
    void Failed(const std::string& what, const std::string& why, std::int32_t number = kErrPathFileAccess);

    const RestoreSetup& setup_;
    RestoreResult result_;
    PacedLabel status_;
    // The file rows that must come back (their file was archived), and
    // those of an older backup that come back when the archive holds them,
    // by PathKey; each with its rows.
    std::map<std::string, std::vector<int>> expected_;
    // A row in here fails only on a bad report or an unreadable archive; one the archive does not
    // mention is passed over, since its record cannot tell whether the file was archived.
    std::map<std::string, std::vector<int>> ifArchived_;
    OpenKeys keys_;
};

RestoreResult RestoreRun::Run()
{
    const LoadedBackup& backup = setup_.backup;
    // Refused sections count on both sides from the start: 5 rows and 1 refused section begin as 6
    // items with 1 not restored, and one failed write makes it "2 of 6".
    result_.items = static_cast<int>(backup.rows.size() + backup.refused.size());
    result_.notRestored = static_cast<int>(backup.refused.size());
    setup_.status.SetVisible(true);
    // The index is kept for file rows because their outcome is known only after the extraction,
    // when it leads back to the path to log.
    for (std::size_t i = 0; i < backup.rows.size(); ++i) {
        const BackupRecord& row = backup.rows[i];
        if (row.texts.IsFile())
            NoteFileRow(static_cast<int>(i), row);
        else
            RestoreRegistryRow(row);
    }
    status_.Flush();
    // Must follow the loop: the entry filter asks the two maps, and a file row not yet noted would
    // be left out of the extraction.
    ExtractArchive();
    return result_;
}

// Call it once per row that did not come back, so that the count in the message and the entries in
// the log agree.
void RestoreRun::Failed(const std::string& what, const std::string& why, std::int32_t number)
{
    ++result_.notRestored;
    foundation::LogError(foundation::Error(number, "Not restored: " + what + ": " + why), setup_.logText);
}

void RestoreRun::RestoreRegistryRow(const BackupRecord& row)
{
    const ProblemTexts& texts = row.texts;
    HKEY root = *ScannedRoot(texts.MainKey);
    // The table shows the default value under a fixed label, but the registry knows it by an empty
    // name.
    std::string name = texts.KeyName == kDefaultValueName ? std::string() : texts.KeyName;
    status_.Show("Restoring: " + texts.MainKeyName + "-" + texts.FullKeyPath + " - " + name + " - " + texts.KeyValue);
    LONG code;
    if (row.exact) {
        // An absent record: the value was gone before the repair, which
        // removed nothing, but for a default value it blanked.
        bool blankedDefault = row.exact->kind == ExactState::Kind::Absent && row.exact->name.empty();
        code = blankedDefault ? DeleteBlankDefaultValue(keys_, root, texts.FullKeyPath)
                              : WriteExactValue(keys_, root, texts.FullKeyPath, *row.exact);
    } else {
        // A backup of six keys only: what the row shows, as a string.
        code = texts.KeyName == kDefaultValueName && texts.KeyValue == kValueNotSet
                   ? DeleteDefaultValue(keys_, root, texts.FullKeyPath)
                   : WriteTextValue(keys_, root, texts.FullKeyPath, name, texts.KeyValue);
        // Counted on success only, so a row that could not be written appears in notRestored and
        // not here as well.
        if (code == ERROR_SUCCESS)
            ++result_.byOldRule;
    }
    if (code != ERROR_SUCCESS)
        Failed(texts.MainKeyName + "\\" + texts.FullKeyPath + " - " + texts.KeyName,
               ResultText(code), code);
}

void RestoreRun::NoteFileRow(int index, const BackupRecord& row)
{
    status_.Show("Restoring: " + row.texts.FullKeyPath);
    // Rows that name the same file share one key, and each of them is counted if that file fails.
    std::string key = PathKey(row.texts.FullKeyPath);
    if (!row.exact)
        ifArchived_[key].push_back(index);
    else if (row.exact->kind == ExactState::Kind::File)
        expected_[key].push_back(index);
    // Kind::Absent: the file was gone before the repair; nothing comes back.
}

// Puts back the files of this backup's file rows, and only those.
void RestoreRun::ExtractArchive()
{
    const std::string archive = ArchivePathFor(setup_.backup.backupFile);
    // Where a reason is added with emplace the first one for a path stays; assignment replaces it.
    std::map<std::string, std::string> failed;  // PathKey -> why
    std::set<std::string> back;
    auto wanted = [&](const std::string& key) { return expected_.count(key) || ifArchived_.count(key); };
    // Without an archive only the rows known to have been archived fail. A backup whose file rows
    // were all absent, or which has none, passes through here with no failure.
    if (!PathIsTaken(archive)) {
        for (const auto& [key, rows] : expected_)
            failed[key] = "the archive " + archive + " is not there";
    } else {
        zip::ZipReader reader;
        reader.SetArchivePath(archive);
        reader.SetEntriesToExtract("*");
        // The filter keeps entries that belong to no file row from being written at all; the same
        // test on the reports below keeps them out of the tally.
        reader.SetEntryFilter([&](const zip::ZipEntry&, const std::string& target) { return wanted(PathKey(target)); });
        reader.AfterFileMade = setup_.afterFileMade;
        try {
            std::vector<std::string> existing;
            for (const zip::ExtractReport& report : reader.Extract()) {
                if (report.TargetPath.empty() || !wanted(PathKey(report.TargetPath)))
                    continue;
                std::string key = PathKey(report.TargetPath);
                if (report.Outcome == zip::ExtractOutcome::Extracted)
                    back.insert(key);
                else if (report.Outcome == zip::ExtractOutcome::AlreadyExists)
                    existing.push_back(report.TargetPath);
                else if (!back.count(key))
                    failed.emplace(key, DescribeOutcome(report));
            }
            // A file that is there already counts as back when it is the archived one.
            if (!existing.empty())
                for (const zip::VerifyReport& report : reader.VerifyFiles(existing)) {
                    std::string key = PathKey(report.Path);
                    if (report.Outcome == zip::VerifyOutcome::Verified)
                        back.insert(key);
                    else
                        failed.emplace(key, "another file is there; left as it is");
                }
            // Reached only when both the extraction and the verification ended without an
            // exception.
            result_.archiveRead = true;
        } catch (...) {
            // Rows of expected_ take this reason even if they had another, while those of
            // ifArchived_ keep a more precise one already noted.
            std::string why = "the archive could not be read: " + foundation::CurrentError().Description();
            for (const auto& [key, rows] : expected_)
                failed[key] = why;
            for (const auto& [key, rows] : ifArchived_)
                failed.emplace(key, why);
            // With nothing left in back, every file row counts as not restored, including those
            // extracted before the exception.
            back.clear();
        }
        for (const auto& [key, rows] : expected_)
            if (!back.count(key) && !failed.count(key))
                failed[key] = "not in the archive";
    }
    // Being back outweighs a noted failure, so a path with one good and one bad report is not
    // counted. Two rows that share a failed path add two to the count.
    for (const auto* files : {&expected_, &ifArchived_})
        for (const auto& [key, rows] : *files) {
            auto why = failed.find(key);
            if (back.count(key) || why == failed.end())
                continue;
            for (int row : rows)
                Failed(setup_.backup.rows[static_cast<std::size_t>(row)].texts.FullKeyPath, why->second);
        }
}

}  // namespace

LoadedBackup LoadBackup(const std::string& backupFile, ui::ListView& problems, const std::string& logText)
{
    // Read before the table is cleared: if this raises, the table still shows what it held.
    BackupContents contents = ReadBackupFile(backupFile);
    LoadedBackup loaded{backupFile, {}, std::move(contents.refused)};
    problems.Clear();
    ui::BulkFill filling(problems);
    for (BackupRecord& record : contents.records) {
        if (std::string why = RowRefusal(record); !why.empty()) {
            loaded.refused.push_back({"Restore: " + std::to_string(record.number), why});
        } else {
            // The texts are used before the record is moved away. Adding to the table and to rows
            // together keeps their order the same.
            AddProblemRow(problems, record.texts);
            loaded.rows.push_back(std::move(record));
        }
    }
    // Runs after the loop so that it logs both the sections the reader refused and the records
    // refused above.
    for (const RefusedSection& refused : loaded.refused)
        foundation::LogError(foundation::Error(kErrPathFileAccess,
                                               "Not read: [" + refused.name + "] of " + backupFile + ": " +
                                                   refused.reason),
                             logText);
    return loaded;
}

std::string RestoreResult::Message() const
{
    return notRestored == 0 ? std::string("Restore completed successfully.")
                            : "Restore completed with errors: " + std::to_string(notRestored) + " of " +
                                  std::to_string(items) + " items could not be restored.";
}

RestoreResult RestoreBackup(const RestoreSetup& setup)
{
    return RestoreRun(setup).Run();
}

}  // namespace registryscan
