// The BackupFile: what a repair removed, one "Restore: N" section per
// problem, in the INI layout of the profile functions, so that cINIfile
// still reads it (the backup window's "Date & Time"):
//
//     [Backup Info]
//     Time=17/12/2025 11:07:42
//     Format=2
//     [Restore: 1]
//     MainKey=-2147483647
//     KeyName=Path
//     KeyValue=C:\gone\app.exe
//     Section=Application Paths
//     FullKeyPath=Software\...\App Paths\app.exe
//     MainKeyName=HKEY_CURRENT_USER
//     ValueName=50617468
//     ValueType=1
//     ValueData=43003A00...
//
// The six display keys (the problem table's columns, in column order) are
// what the user sees; control characters in them are replaced by blanks, so
// that no text can break a line or start a section. The three exact keys
// carry the truth: the value's name as hex bytes (empty for the default
// value), its type as read ("absent" when there was no value; "file" or
// "absent" for a problem file) and its data as hex bytes.
//
// The file is written here, one append per section, and read back whole in
// one pass. A backup written before the exact keys existed (six keys only)
// is still read; its records have no exact part. "Format=2" in "Backup
// Info", or any section with an exact key, says that every record must
// carry the exact keys, so that a section cut short is refused rather than
// read by the old rule.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zip/ZipDiskFile.h"

namespace registryscan {

// The six texts of a problem row, in the problem table's column order.
struct ProblemTexts {
    std::string MainKey;
    std::string KeyName;
    std::string KeyValue;
    std::string Section;
    std::string FullKeyPath;
    std::string MainKeyName;

    bool IsFile() const { return KeyName.empty(); }
    bool operator==(const ProblemTexts&) const = default;
};

// What the repair found before it removed anything.
struct ExactState {
    enum class Kind {
        Value,   // a registry value: Name, Type and Data as read
        Absent,  // no such value (or no such file): nothing to put back but its absence
        File,    // a problem file, put into the BackupArchive
    };
    Kind kind = Kind::Absent;
    std::string name;  // the value's exact name (empty: the default value)
    DWORD type = 0;    // Kind::Value only
    std::string data;  // Kind::Value only: the exact bytes

    bool operator==(const ExactState&) const = default;
};

struct BackupRecord {
    int number = 0;  // the N of "Restore: N": the problem's row in the table, from 1
    ProblemTexts texts;
    std::optional<ExactState> exact;  // none in a backup of six keys only

    bool operator==(const BackupRecord&) const = default;
};

// A section that a reader passed over, and why (for the error log and the
// restore's count).
struct RefusedSection {
    std::string name;
    std::string reason;
};

struct BackupContents {
    std::string time;                   // "Backup Info" / "Time"; empty when missing
    bool exactRecords = false;          // every record must carry the exact keys
    std::vector<BackupRecord> records;  // the "Restore:" sections read, in file order
    std::vector<RefusedSection> refused;
};

// The key names, as written.
inline constexpr char kBackupInfoSection[] = "Backup Info";
inline constexpr char kTimeKey[] = "Time";
inline constexpr char kFormatKey[] = "Format";
inline constexpr char kFormatExact[] = "2";
inline constexpr char kValueNameKey[] = "ValueName";
inline constexpr char kValueTypeKey[] = "ValueType";
inline constexpr char kValueDataKey[] = "ValueData";
inline constexpr char kTypeAbsent[] = "absent";
inline constexpr char kTypeFile[] = "file";

// The text of the "Backup Info" section and of one problem section, as they
// go to the file (lines ended by CR LF).
std::string BackupInfoText(const std::string& time);
std::string SectionText(const BackupRecord& record);
// A display text as written: each control character replaced by a blank.
std::string DisplayText(const std::string& text);
// The six texts as a BackupFile gives them back (DisplayText of each).
ProblemTexts DisplayTexts(const ProblemTexts& texts);

// Writes a new BackupFile. Create() makes the file and writes "Backup
// Info"; each Append() writes one section with one write; Flush() puts it on
// the disk. Every failure raises. The file is held unshared until Close().
class BackupFileWriter {
public:
    // Makes the file new: never over an existing one (error 58).
    void Create(const std::string& path, const std::string& time);
    void Append(const BackupRecord& record);
    void Flush();
    void Close() { file_.reset(); }
    const std::string& Path() const { return path_; }
    bool IsOpen() const { return file_.has_value(); }

private:
    void Write(const std::string& text);

    std::string path_;
    std::optional<zip::DiskFile> file_;
    std::uint64_t written_ = 0;
};

// Reads a whole BackupFile: raises when it cannot be read; a section that is
// not whole (a key missing, a key twice, a hex text that is no hex, a type
// that is no number) is refused and listed, never read in part. In a backup
// of six keys only, a section without its Section or MainKeyName is whole
// (the missing text is empty); one without its MainKey, KeyName,
// FullKeyPath or, for a value, KeyValue is not. Sections whose names do not
// hold "Restore:" (any case) are passed over; so are keys it does not know.
BackupContents ReadBackupFile(const std::string& path);
BackupContents ParseBackup(std::string_view text);

// Hex text of bytes ("0A1B"), and back (none for text that is no hex of
// whole bytes).
std::string ToHex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view hex);

}  // namespace registryscan
