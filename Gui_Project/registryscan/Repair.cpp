#include "registryscan/Repair.h"

#include <windows.h>

#include <map>
#include <optional>
#include <vector>

#include "foundation/Error.h"
#include "foundation/ErrorLog.h"
#include "foundation/ListedFile.h"
#include "foundation/ProgramFolder.h"
#include "foundation/ProgramVersion.h"
#include "foundation/Settings.h"
#include "foundation/Shortcut.h"
#include "registryscan/BackupFile.h"
#include "registryscan/BackupName.h"
#include "registryscan/Checks.h"
#include "registryscan/ExactValues.h"
#include "registryscan/PacedProgress.h"
#include "registryscan/ProblemFiles.h"
#include "registryscan/ProblemTable.h"
#include "registryscan/RemovedValues.h"
#include "registryscan/ScanDrives.h"
#include "registryscan/ScanListsNow.h"
#include "registryscan/ShortcutScan.h"
#include "ui/Driver.h"
#include "ui/Label.h"
#include "ui/ListView.h"
#include "ui/ProgressBar.h"
#include "zip/ZipReader.h"
#include "zip/ZipWriter.h"

namespace registryscan {
namespace {

constexpr char kFixing[] = "Fixing the System Problems...";
// Why a value is left that the scan would not list now.
constexpr char kNotAsListed[] = "its value is no longer the one the scan listed";
// Why a shortcut is left that the scan would not list now.
constexpr char kNotDeadNow[] = "its target is there now, or it is no longer the shortcut the scan listed";
// The log text of a verified file that cannot be deleted: the handler that
// deleted archived files before the archive was verified.
constexpr char kArchivedFileLogText[] = "xzipper1_Finished";
constexpr std::int32_t kErrPathFileAccess = 75;
// Names tried past the first when a pair's name is taken: " 2" to " 999".
constexpr int kLastSuffix = 999;

// Thrown out of the archive writer's and reader's pumps to stop at once.
struct StopAsked {};

enum class RowKind { Value, DefaultValue, File };

struct RepairRow {
    int row = 0;  // in the table, from 0
    ProblemTexts texts;
    RowKind kind = RowKind::Value;
    HKEY root = nullptr;
    ExactState found;       // what pass 1 read
    // A file row's file, checked where the scan listed it in pass 1 and held
    // open: archived from it and deleted through it.
    std::optional<foundation::ListedFile> file;
    // The scan lists its key as one without values: the default value is
    // blanked though none is there.
    bool blankEmptyKey = false;
    bool recorded = false;  // its section went to the BackupFile
    bool ready = false;     // recorded, read back and (a file) verified in the archive
    std::string why;        // why it is left, once known
    std::int32_t number = kErrPathFileAccess;

    std::string ValueName() const { return kind == RowKind::DefaultValue ? std::string() : texts.KeyName; }
    bool Left() const { return !why.empty(); }
    void Leave(std::string reason, std::int32_t error = kErrPathFileAccess)
    {
        if (why.empty()) {
            why = std::move(reason);
            number = error;
        }
    }
};

RowKind KindOf(const ProblemTexts& texts)
{
    if (texts.IsFile())
        return RowKind::File;
    return texts.KeyName == kDefaultValueName ? RowKind::DefaultValue : RowKind::Value;
}

std::string RowName(const ProblemTexts& texts)
{
    if (texts.IsFile())
        return texts.FullKeyPath;
    return texts.MainKeyName + "\\" + texts.FullKeyPath + " - " + texts.KeyName;
}

// A shortcut is removed only where the scan listed it: the scan walks a
// drive from its root and enters no link, so no folder below the root may
// be a link now and the file no link to another file, which deleting it
// would delete.
std::string ElsewhereReason(const foundation::ListedFile& file)
{
    return "not where the scan listed it: its path leads to " +
           (file.LeadsTo().empty() ? std::string("a path the code page cannot hold") : file.LeadsTo());
}

// A file row recorded in the BackupFile: its file goes into the archive.
bool IsArchivedFile(const RepairRow& row)
{
    return row.recorded && row.found.kind == ExactState::Kind::File;
}

std::string RegistryError(LONG code)
{
    return ResultText(code);
}

// Opens the row's key once for the read before its removal and the
// removal itself (a key that only allows reading is opened again for that).
// Null when it cannot be opened.
HKEY OpenToRemove(const RepairRow& row, OpenKeys& keys)
{
    LONG result = ERROR_SUCCESS;
    return keys.Open(row.root, row.texts.FullKeyPath, KEY_QUERY_VALUE | KEY_SET_VALUE, false, result);
}

// The row's value as it is now; nothing (the row left) when it cannot be
// read.
std::optional<ExactState> ReadValueNow(RepairRow& row, OpenKeys& keys)
{
    try {
        return ReadExactValue(keys, row.root, row.texts.FullKeyPath, row.ValueName());
    } catch (...) {
        foundation::Error error = foundation::CurrentError();
        row.Leave("its value could not be read: " + error.Description(), error.Number());
        return std::nullopt;
    }
}

// Whether a value read now is as the repair leaves it: deleted, or for a
// default value blanked.
bool AsRemoved(const RepairRow& row, const ExactState& now)
{
    if (row.kind == RowKind::Value)
        return now.kind == ExactState::Kind::Absent;
    return now.kind == ExactState::Kind::Value && IsRepairBlank(now.type, now.data);
}

class RepairRun {
public:
    explicit RepairRun(const RepairSetup& setup) : setup_(setup) {}
    RepairResult Run();

private:
    // Hands control to the message loop; true when a stop was asked.
    bool Pump();
    void PumpOrStop();
    void Begin();
    // The two passes of a repair with a backup.
    bool StartPair();
    void RecordRow(RepairRow& row);
    bool ListedNow(RepairRow& row, const ExactState& now, OpenKeys& keys);
    bool StillListed(RepairRow& row, OpenKeys& keys);
    bool StillDead(RepairRow& row, foundation::ListedFile& file);
    void ArchiveFiles();
    void VerifyRecords();
    // Pass 2, or a repair without a backup.
    void ActOnRows();
    void Act(RepairRow& row, OpenKeys& keys, const char* logTextOfFile);
    void AbandonPair();
    void Finish();

    const RepairSetup& setup_;
    RepairResult result_;
    std::vector<RepairRow> rows_;  // the ticked rows, in table order
    int tableRows_ = 0;
    BackupFileWriter writer_;
    std::string archive_;
    bool archiveMade_ = false;
    OpenKeys keys_;  // held from pass 1 to the act
    foundation::WalkStarts driveRoots_;  // where the scan's walks started
    RemovedValues removed_;
    // The shortcuts' reader and the CD-ROM drives, for the shortcut test at
    // the act: made at the first file row.
    std::optional<foundation::ShortcutReader> shortcuts_;
    std::vector<std::string> cdRoms_;
};

bool RepairRun::Pump()
{
    ui::Yield();
    return setup_.stopRequested && setup_.stopRequested();
}

void RepairRun::PumpOrStop()
{
    if (Pump())
        throw StopAsked{};
}

void RepairRun::Begin()
{
    const ui::ListView& table = setup_.problems;
    tableRows_ = table.Count();
    for (int r = 0; r < tableRows_; ++r) {
        if (!table.Checked(r))
            continue;
        RepairRow& row = rows_.emplace_back();
        row.row = r;
        row.texts = TextsOfRow(table, r);
        row.kind = KindOf(row.texts);
        if (row.kind != RowKind::File) {
            if (auto root = ScannedRoot(row.texts.MainKey))
                row.root = *root;
            else
                row.Leave("a root other than the three the scan walks");
            // The record shows the key path as it stands: it must be the truth.
            if (setup_.takeBackup && DisplayText(row.texts.FullKeyPath) != row.texts.FullKeyPath)
                row.Leave("its key path holds a control character");
        }
    }
    result_.ticked = static_cast<int>(rows_.size());
}

RepairResult RepairRun::Run()
{
    // The scan's checks run again for each registry row: the drives' types
    // are asked once for the run.
    ScanDrives drives;
    Begin();
    bool paired = setup_.takeBackup && StartPair();
    setup_.status.SetCaption(kFixing);
    setup_.status.SetVisible(true);
    setup_.progress.SetRange(0, tableRows_ + 1);
    setup_.progress.SetValue(0);
    setup_.progress.SetVisible(true);
    if (!setup_.takeBackup) {
        ActOnRows();
    } else if (paired) {
        try {
            for (RepairRow& row : rows_)
                RecordRow(row);
            // The rows left unticked get their pump too.
            for (int r = static_cast<int>(rows_.size()); r < tableRows_; ++r)
                PumpOrStop();
            writer_.Flush();
            writer_.Close();
            ArchiveFiles();
            VerifyRecords();
        } catch (const StopAsked&) {
            AbandonPair();
            result_.stopped = true;
            return result_;
        } catch (...) {
            foundation::Error error = foundation::CurrentError();
            AbandonPair();
            result_.backupFailed = true;
            for (RepairRow& row : rows_)
                row.Leave("the backup could not be written: " + error.Description(), error.Number());
        }
        ActOnRows();
    }
    Finish();
    return result_;
}

// Fixes the pair's name and makes its BackupFile new; a name whose
// BackupFile or archive is there already gets " 2", " 3"... added.
bool RepairRun::StartPair()
{
    std::string folder = setup_.folder.empty() ? foundation::ProgramFolder() : setup_.folder;
    std::string base = BackupBaseName(folder, setup_.marker, setup_.timeText.empty() ? TimeTextNow() : setup_.timeText);
    std::string time = BackupTimeNow();
    try {
        for (int suffix = 1;; ++suffix) {
            if (suffix > kLastSuffix)
                foundation::Raise(58, "File already exists: " + base + ".bkp");
            std::string name = suffix == 1 ? base : base + " " + std::to_string(suffix);
            if (PathIsTaken(name + ".zip") || PathIsTaken(name + ".bkp"))
                continue;
            try {
                writer_.Create(name + ".bkp", time);
            } catch (const foundation::Error& error) {
                if (error.Number() == 58)
                    continue;  // made by someone else since the look
                throw;
            }
            archive_ = name + ".zip";
            return true;
        }
    } catch (...) {
        foundation::Error error = foundation::CurrentError();
        if (writer_.IsOpen())
            AbandonPair();
        result_.backupFailed = true;
        for (RepairRow& row : rows_)
            row.Leave("the backup file could not be made: " + error.Description(), error.Number());
        return false;
    }
}

// Pass 1: what the row's value or file is now, and its section.
void RepairRun::RecordRow(RepairRow& row)
{
    if (!row.Left()) {
        if (row.kind == RowKind::File) {
            const std::string& path = row.texts.FullKeyPath;
            if (!PathIsTaken(path)) {
                row.found = {};  // gone: nothing to keep but its record
            } else if (std::string problem = FileRowProblem(path); !problem.empty()) {
                row.Leave("it could not be put back: " + problem);
            } else if (std::string link = LinkOnPath(path); !link.empty()) {
                row.Leave("it could not be put back: " + link);
            } else if (GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY) {
                row.Leave("a folder, not a file");
            } else if (row.file.emplace(path, driveRoots_, 0, DELETE | GENERIC_READ); row.file->Elsewhere()) {
                row.Leave(ElsewhereReason(*row.file));
            } else if (!row.file->Listed()) {
                row.Leave("it could not be opened: " + foundation::SystemMessage(row.file->Error()));
            } else {
                row.found.kind = ExactState::Kind::File;
            }
        } else {
            // Read whole for its record, through the key it is removed by;
            // whether the scan lists it is asked at the act.
            OpenToRemove(row, keys_);
            if (std::optional<ExactState> now = ReadValueNow(row, keys_))
                row.found = *now;
        }
        if (!row.Left()) {
            writer_.Append({row.row + 1, row.texts, row.found});
            row.recorded = true;
        }
    }
    PumpOrStop();
}

// Whether the scan would list the row now from its value as read now: one
// it would not is not the value listed (changed since the scan, another
// under the same texts, or naming a file that is there now) and is left.
// True when the row goes on; its state is then the one read.
bool RepairRun::ListedNow(RepairRow& row, const ExactState& now, OpenKeys& keys)
{
    bool emptyKey = row.kind == RowKind::DefaultValue && now.kind == ExactState::Kind::Absent &&
                    KeyHoldsNoValues(keys, row.root, row.texts.FullKeyPath);
    bool listed = ScanListsNow(row.texts, now, emptyKey);
    if (now.kind == ExactState::Kind::Value && !listed) {
        row.Leave(kNotAsListed);
        return false;
    }
    row.found = now;
    row.blankEmptyKey = emptyKey && listed;
    return true;
}

// The test at the moment of acting, one for both repairs: the value is read
// again through the key its removal goes through. One this run has removed
// already (listed twice) is repaired, with nothing left to do; otherwise it
// must be the value recorded, when there is a record, and one the scan lists
// now. True when the row goes on to its removal.
bool RepairRun::StillListed(RepairRow& row, OpenKeys& keys)
{
    OpenToRemove(row, keys);
    std::optional<ExactState> now = ReadValueNow(row, keys);
    if (!now)
        return false;
    const std::string& path = row.texts.FullKeyPath;
    if (AsRemoved(row, *now) && removed_.Holds(OpenToRemove(row, keys), row.root, path, row.ValueName())) {
        row.found.kind = ExactState::Kind::Absent;  // nothing left to remove
        row.blankEmptyKey = false;
        return true;
    }
    if (row.recorded && *now != row.found) {
        row.Leave(kNotAsListed);
        return false;
    }
    return ListedNow(row, *now, keys);
}

// The shortcut test at the moment of acting: the shortcut read through the
// handle it is deleted by must still be dead as the scan judges it.
bool RepairRun::StillDead(RepairRow& row, foundation::ListedFile& file)
{
    if (!shortcuts_) {
        shortcuts_.emplace();
        cdRoms_ = GetCdRom([] {});
    }
    try {
        if (IsDeadTarget(shortcuts_->TargetPathOfOpenFile(file.Handle()), cdRoms_, *shortcuts_))
            return true;
        row.Leave(kNotDeadNow);
    } catch (...) {
        foundation::Error error = foundation::CurrentError();
        row.Leave("its target could not be read: " + error.Description(), error.Number());
    }
    return false;
}

// Every problem file goes into the archive, which is then read again: a
// file is ready only when its entry reads whole and matches it.
void RepairRun::ArchiveFiles()
{
    std::vector<std::string> paths;
    for (const RepairRow& row : rows_)
        if (IsArchivedFile(row))
            paths.push_back(row.texts.FullKeyPath);
    if (paths.empty())
        return;
    auto leaveFiles = [&](const std::string& reason) {
        for (RepairRow& row : rows_)
            if (IsArchivedFile(row))
                row.Leave(reason);
    };
    if (PathIsTaken(archive_)) {
        leaveFiles("the archive " + archive_ + " was made by someone else");
        return;
    }
    zip::ZipWriter writer;
    writer.SetArchiveFileName(archive_);
    writer.Prepare();
    writer.AfterEachFile = [this] { PumpOrStop(); };
    archiveMade_ = true;
    try {
        // Read through the handles pass 1 checked, never by the paths again.
        for (const RepairRow& row : rows_)
            if (IsArchivedFile(row))
                writer.AddFile(row.texts.FullKeyPath, row.file->Handle());
        writer.Archive();
    } catch (const StopAsked&) {
        throw;
    } catch (...) {
        // Files left out show in the verification below.
    }
    if (!PathIsTaken(archive_)) {
        leaveFiles("the archive could not be made");
        return;
    }
    zip::ZipReader reader;
    reader.SetArchivePath(archive_);
    reader.AfterEachItem = [this] { PumpOrStop(); };
    std::vector<zip::VerifyReport> reports;
    try {
        reports = reader.VerifyFiles(paths);
    } catch (const StopAsked&) {
        throw;
    } catch (...) {
        leaveFiles("the archive could not be read back: " + foundation::CurrentError().Description());
        return;
    }
    std::map<std::string, const zip::VerifyReport*> byPath;
    for (const zip::VerifyReport& report : reports)
        byPath.emplace(report.Path, &report);
    for (RepairRow& row : rows_) {
        if (!IsArchivedFile(row))
            continue;
        auto report = byPath.find(row.texts.FullKeyPath);
        if (report == byPath.end() || report->second->Outcome != zip::VerifyOutcome::Verified)
            row.Leave("not verified in the archive" +
                      (report == byPath.end() ? std::string() : ": " + report->second->Detail));
    }
}

// The BackupFile is read back whole: a row is ready when its section reads
// back as it was written.
void RepairRun::VerifyRecords()
{
    BackupContents contents;
    try {
        contents = ReadBackupFile(writer_.Path());
    } catch (...) {
        for (RepairRow& row : rows_)
            if (row.recorded)
                row.Leave("the backup file could not be read back: " + foundation::CurrentError().Description());
        return;
    }
    std::map<int, const BackupRecord*> byNumber;
    if (contents.exactRecords)
        for (const BackupRecord& record : contents.records)
            byNumber.emplace(record.number, &record);
    for (RepairRow& row : rows_) {
        if (!row.recorded)
            continue;
        auto record = byNumber.find(row.row + 1);
        if (record == byNumber.end() ||
            *record->second != BackupRecord{row.row + 1, DisplayTexts(row.texts), row.found})
            row.Leave("its record did not read back as written");
        else if (!row.Left())
            row.ready = true;
        PumpOrStop();
    }
}

// Acts on the rows in table order, moving the bar one step per ticked row
// and pumping after every row: with a backup this is pass 2, where only now
// is anything removed, and only what is recorded and verified; without one
// every ticked row is acted on at once.
void RepairRun::ActOnRows()
{
    const bool recorded = setup_.takeBackup;
    const char* logTextOfFile = recorded ? kArchivedFileLogText : setup_.logText.c_str();
    PacedProgress progress(setup_.progress);
    auto next = rows_.begin();
    for (int r = 0; r < tableRows_; ++r) {
        if (next != rows_.end() && next->row == r) {
            RepairRow& row = *next++;
            progress.Step();
            if (!recorded && row.kind == RowKind::File)
                row.found.kind = ExactState::Kind::File;  // looked for at the act
            if (!row.Left() && (row.ready || !recorded))
                Act(row, keys_, logTextOfFile);
        }
        Pump();  // a stop asked in pass 2 lets it finish: every row is recorded
    }
    progress.Flush();
}

// The act on one row, the same in both repairs: the test at the moment of
// acting, then the removal of what the row names. A value or file already
// gone is repaired.
void RepairRun::Act(RepairRow& row, OpenKeys& keys, const char* logTextOfFile)
{
    const std::string& path = row.texts.FullKeyPath;
    if (row.kind == RowKind::File) {
        if (row.found.kind != ExactState::Kind::File)
            return;  // gone before the repair
        // Pass 1 holds the file it checked; a repair without a backup checks it now.
        std::optional<foundation::ListedFile> checkedNow;
        foundation::ListedFile& file =
            row.file ? *row.file : checkedNow.emplace(path, driveRoots_, 0, DELETE | GENERIC_READ);
        if (file.Elsewhere()) {
            row.Leave(ElsewhereReason(file));
            return;
        }
        if (file.Listed() && !StillDead(row, file))
            return;
        // A listed file that stays is not repaired, whatever its path names
        // now; one that could not be opened is, when nothing is there.
        if (!(file.Listed() && file.Delete()) && (file.Listed() || PathIsTaken(path))) {
            DWORD code = file.Error();
            foundation::Error error(static_cast<std::int32_t>(code),
                                    path + " could not be deleted: " + foundation::SystemMessage(code));
            foundation::LogError(error, logTextOfFile);
            row.why = error.Description();
            row.number = -1;  // logged already
        }
        return;
    }
    if (!StillListed(row, keys))
        return;
    if (row.found.kind != ExactState::Kind::Value && !row.blankEmptyKey)
        return;  // gone before the repair
    LONG code = row.kind == RowKind::Value ? RemoveValue(keys, row.root, path, row.texts.KeyName)
                                           : BlankDefaultValue(keys, row.root, path);
    if (code == ERROR_SUCCESS)
        removed_.Note(row.root, path, row.ValueName());
    else if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND)
        row.Leave(RegistryError(code), code);
}

// Deletes the pair made so far: the repair stops with nothing removed.
void RepairRun::AbandonPair()
{
    // Each goes only as the plain file the repair made: a link put at its
    // name meanwhile is left, and what it leads to.
    writer_.Close();
    if (!writer_.Path().empty())
        foundation::DeleteOwnFile(writer_.Path());
    if (archiveMade_)
        foundation::DeleteOwnFile(archive_);
    archiveMade_ = false;
}

void RepairRun::Finish()
{
    for (const RepairRow& row : rows_) {
        if (!row.Left())
            continue;
        ++result_.notRepaired;
        if (row.number != -1)
            foundation::LogError(foundation::Error(row.number, "Not repaired: " + RowName(row.texts) + ": " + row.why),
                                 setup_.logText);
    }
    bool anyRecorded = false;
    for (const RepairRow& row : rows_)
        anyRecorded = anyRecorded || row.recorded;
    if (!anyRecorded)
        AbandonPair();  // a pair that records nothing is no backup
    if (!writer_.Path().empty() && PathIsTaken(writer_.Path()))
        result_.backupFile = writer_.Path();
    if (archiveMade_ && PathIsTaken(archive_))
        result_.backupArchive = archive_;
}

}  // namespace

std::string RepairResult::Message() const
{
    if (notRepaired == 0)
        return {};
    if (backupFailed)
        return "The backup could not be written, so nothing was repaired.";
    return std::to_string(notRepaired) + " of the selected problems could not be repaired. The error log lists them.";
}

RepairResult RepairProblems(const RepairSetup& setup)
{
    return RepairRun(setup).Run();
}

bool TakeBackupSetting()
{
    return foundation::GetSetting("Options", "chkTakeBackup", "True") == "True";
}

void ShowRepairResult(const RepairResult& result)
{
    if (std::string message = result.Message(); !message.empty())
        ui::MsgBox(message, MB_ICONEXCLAMATION, foundation::App().Title);
}

}  // namespace registryscan
