/*
 * Turns repair backups into INI-style text and back, keeping a row's display texts and, where
 * recorded, the exact state as hex so that any byte survives. For writing, Create starts a file
 * with the info section, and each Append adds one section at the running offset, so Create has to
 * come first. For reading, ReadBackupFile loads the file and ParseBackup gathers the restore
 * sections, then judges each one through RecordOf. A section that fails lands in the refused list
 * with its reason and does not stop the others.
 */
#include "registryscan/BackupFile.h"

#include <limits>
#include <map>

#include "foundation/Error.h"
#include "registryscan/CheckText.h"
#include "registryscan/Sections.h"

namespace registryscan {
namespace {

constexpr char kLineEnd[] = "\r\n";
// Marks a section as a record when found anywhere in its name. SectionText spells the same word in
// its own literal, so the two must change together.
constexpr char kRestoreMarker[] = "Restore:";
// A backup is text that a repair wrote; anything far larger is no backup.
constexpr std::uint64_t kLargestBackup = std::uint64_t{1} << 30;

// The six display keys, as the problem table's column headers.
constexpr const char* kDisplayKeys[] = {"MainKey", "KeyName", "KeyValue", "Section", "FullKeyPath", "MainKeyName"};
// Sizes the key slots of PendingSection; the index constants below must match the order in
// kDisplayKeys and KeyNameAt.
constexpr int kKeyCount = 9;  // the six, then ValueName, ValueType, ValueData
constexpr int kMainKey = 0, kKeyName = 1, kKeyValue = 2, kFullKeyPath = 4;
constexpr int kValueName = 6, kValueType = 7, kValueData = 8;

// Gives a pointer so that RecordOf can fill a field and SectionText can read it by the same index.
// The order must match kDisplayKeys, and index must be 0 to 5, as nothing checks it.
std::string* DisplayField(ProblemTexts& texts, int index)
{
    std::string* fields[] = {&texts.MainKey, &texts.KeyName, &texts.KeyValue,
                             &texts.Section, &texts.FullKeyPath, &texts.MainKeyName};
    return fields[index];
}

// Indexes 6, 7 and 8 map to entries 0, 1 and 2 of the exact keys.
const char* KeyNameAt(int index)
{
    static constexpr const char* exact[] = {kValueNameKey, kValueTypeKey, kValueDataKey};
    return index < 6 ? kDisplayKeys[index] : exact[index - 6];
}

// Matches without regard to case; -1 tells ParseBackup to skip an unknown key.
int KeyIndex(const std::string& name)
{
    for (int i = 0; i < kKeyCount; ++i)
        if (SameNoCase(name, KeyNameAt(i)))
            return i;
    return -1;
}

// The written form that RecordOf reads back: a plain decimal number for a value, a fixed word for
// the other kinds.
std::string TypeText(const ExactState& state)
{
    switch (state.kind) {
    case ExactState::Kind::Value:
        return std::to_string(state.type);
    case ExactState::Kind::File:
        return kTypeFile;
    case ExactState::Kind::Absent:
        break;
    }
    return kTypeAbsent;
}

// Takes both letter cases, although ToHex writes capitals only; -1 means no hex digit.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Accepts only the form std::to_string writes: digits alone, no sign, no leading zero except "0"
// itself. The limit of ten characters fits 4294967295, the largest DWORD, and keeps the 64-bit sum
// from overflowing; 4294967296 also has ten digits and is refused by the range check.
std::optional<DWORD> TypeNumber(const std::string& text)
{
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    std::uint64_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (number > std::numeric_limits<DWORD>::max() || (text.size() > 1 && text[0] == '0'))
        return std::nullopt;
    return static_cast<DWORD>(number);
}

// One section of the file as the parser gathers it.
struct PendingSection {
    std::string name;
    bool restore = false;  // its name holds "Restore:"
    std::optional<std::string> keys[kKeyCount];
    std::string problem;  // why it cannot be read, once known
};

// The N of "Restore: N"; 0 when what follows the marker is no number.
int SectionNumber(const std::string& name)
{
    // The position counts from 1, so the name must hold the marker, which ParseBackup ensures. For
    // "Restore: 12" at is 1 and sizeof counts the closing null, giving 1 - 1 + 9 - 1 = 8; the rest
    // " 12" is trimmed to "12".
    std::size_t at = InStr(name, kRestoreMarker);
    std::string rest = Trim(name.substr(at - 1 + sizeof kRestoreMarker - 1));
    auto number = TypeNumber(rest);
    return number && *number <= static_cast<DWORD>(std::numeric_limits<int>::max()) ? static_cast<int>(*number) : 0;
}

// The record a whole section stands for, or the reason it is refused.
std::optional<BackupRecord> RecordOf(const PendingSection& section, bool exactRecords, std::string& why)
{
    auto refuse = [&](std::string reason) {
        why = std::move(reason);
        return std::nullopt;
    };
    // A problem found while parsing outranks the checks below, since the keys may be incomplete.
    if (!section.problem.empty())
        return refuse(section.problem);
    BackupRecord record;
    record.number = SectionNumber(section.name);
    // A single exact key is enough to hold the section to the full nine-key rules.
    bool anyExact = section.keys[kValueName] || section.keys[kValueType] || section.keys[kValueData];
    if (!exactRecords && !anyExact) {
        // A backup of six keys only: a row needs its MainKey, KeyName and
        // FullKeyPath, and a value row its KeyValue; Section and MainKeyName
        // only label it, and stay empty when missing.
        bool valueRow = section.keys[kKeyName] && !section.keys[kKeyName]->empty();
        for (int i : {kMainKey, kKeyName, kFullKeyPath})
            if (!section.keys[i])
                return refuse(std::string("its ") + kDisplayKeys[i] + " is missing");
        if (valueRow && !section.keys[kKeyValue])
            return refuse("its KeyValue is missing");
        for (int i = 0; i < 6; ++i)
            *DisplayField(record.texts, i) = section.keys[i].value_or("");
        // The exact state is not set here, so SectionText would write such a record with six keys
        // again.
        return record;
    }
    for (int i = 0; i < 6; ++i) {
        if (!section.keys[i])
            return refuse("its six keys are not all there");
        *DisplayField(record.texts, i) = *section.keys[i];
    }
    if (!section.keys[kValueName] || !section.keys[kValueType] || !section.keys[kValueData])
        return refuse("its exact keys are not all there");

    ExactState state;
    // Empty hex text is valid and gives an empty name or empty data; only a malformed text is
    // refused.
    auto name = FromHex(*section.keys[kValueName]);
    auto data = FromHex(*section.keys[kValueData]);
    if (!name || !data)
        return refuse("an exact key is no hex text");
    state.name = std::move(*name);
    state.data = std::move(*data);
    const std::string& type = *section.keys[kValueType];
    if (type == kTypeAbsent) {
        state.kind = ExactState::Kind::Absent;
    } else if (type == kTypeFile) {
        state.kind = ExactState::Kind::File;
    } else if (auto number = TypeNumber(type)) {
        state.kind = ExactState::Kind::Value;
        state.type = *number;
    } else {
        return refuse("its ValueType is no type");
    }
    const ProblemTexts& texts = record.texts;
    // Only a value can carry data, so data beside an absent or file state means the section
    // contradicts itself.
    if (state.kind != ExactState::Kind::Value && !state.data.empty())
        return refuse("data recorded for no value");
    // A file row may be absent or a file, without a value name; a registry row may be absent or a
    // value.
    if (texts.IsFile()) {
        if (state.kind == ExactState::Kind::Value || !state.name.empty())
            return refuse("a registry value recorded for a file");
    } else {
        if (state.kind == ExactState::Kind::File)
            return refuse("a file recorded for a registry value");
        // The exact name must be the one the row shows.
        std::string shown = state.name.empty() ? std::string(kDefaultValueName) : DisplayText(state.name);
        // KeyName was written through DisplayText, so the exact name is compared in that form: a
        // name "A", tab, "B" must stand beside the KeyName "A B".
        if (shown != texts.KeyName)
            return refuse("its ValueName is not its KeyName");
    }
    record.exact = std::move(state);
    return record;
}

}  // namespace

// Two capitals per byte, high half first: 0x4A gives "4A". The unsigned cast keeps bytes from 0x80
// up from becoming negative indexes.
std::string ToHex(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex(bytes.size() * 2, '0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto byte = static_cast<unsigned char>(bytes[i]);
        hex[2 * i] = digits[byte >> 4];
        hex[2 * i + 1] = digits[byte & 15];
    }
    return hex;
}

// Undoes ToHex: "4A" gives 4 * 16 + 10 = 74. An odd length or one bad digit refuses the whole text
// rather than returning part of it.
std::optional<std::string> FromHex(std::string_view hex)
{
    if (hex.size() % 2)
        return std::nullopt;
    std::string bytes(hex.size() / 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        int high = HexDigit(hex[2 * i]), low = HexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[i] = static_cast<char>(high * 16 + low);
    }
    return bytes;
}

// Replaces each control character with one blank, so a text holding a line end cannot start a new
// line or section in the backup. The length stays the same, and the original cannot be regained
// from the result; that is what the exact keys are for.
std::string DisplayText(const std::string& text)
{
    std::string shown = text;
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    return shown;
}

ProblemTexts DisplayTexts(const ProblemTexts& texts)
{
    return {DisplayText(texts.MainKey),  DisplayText(texts.KeyName),     DisplayText(texts.KeyValue),
            DisplayText(texts.Section), DisplayText(texts.FullKeyPath), DisplayText(texts.MainKeyName)};
}

// The format key makes ParseBackup demand exact keys of every record in the file.
std::string BackupInfoText(const std::string& time)
{
    return std::string("[") + kBackupInfoSection + "]" + kLineEnd + kTimeKey + "=" + DisplayText(time) + kLineEnd +
           kFormatKey + "=" + kFormatExact + kLineEnd;
}

std::string SectionText(const BackupRecord& record)
{
    std::string text = "[Restore: " + std::to_string(record.number) + "]" + kLineEnd;
    // A copy, because DisplayField needs texts it may change and the record is const.
    ProblemTexts texts = record.texts;
    for (int i = 0; i < 6; ++i)
        text += std::string(kDisplayKeys[i]) + "=" + DisplayText(*DisplayField(texts, i)) + kLineEnd;
    if (record.exact) {
        text += std::string(kValueNameKey) + "=" + ToHex(record.exact->name) + kLineEnd;
        text += std::string(kValueTypeKey) + "=" + TypeText(*record.exact) + kLineEnd;
        text += std::string(kValueDataKey) + "=" + ToHex(record.exact->data) + kLineEnd;
    }
    return text;
}

void BackupFileWriter::Create(const std::string& path, const std::string& time)
{
    // Lets go of an earlier file and restarts the offset before the new one is created. If
    // creation throws, the writer stays without a file and Write raises error 52.
    file_.reset();
    written_ = 0;
    file_.emplace(zip::DiskFile::CreateNew(path));
    path_ = path;
    Write(BackupInfoText(time));
}

void BackupFileWriter::Append(const BackupRecord& record)
{
    Write(SectionText(record));
}

void BackupFileWriter::Flush()
{
    if (file_)
        file_->Flush();
}

void BackupFileWriter::Write(const std::string& text)
{
    if (!file_)
        foundation::Raise(52, "Bad file name or number: the backup file is not open");
    file_->WriteAt(written_, text.data(), text.size());
    // Moves on only after WriteAt has returned, so after a throw the next write starts at the same
    // offset.
    written_ += text.size();
}

BackupContents ReadBackupFile(const std::string& path)
{
    auto file = zip::DiskFile::OpenForReading(path);
    std::uint64_t size = file.Size();
    // Checked before the buffer is allocated; the limit of 2^30 also makes the cast to size_t
    // lossless on 32-bit builds.
    if (size > kLargestBackup)
        foundation::Raise(7, "Out of memory: " + path + " is too large for a backup");
    std::string text(static_cast<std::size_t>(size), '\0');
    file.ReadAt(0, text.data(), text.size());
    return ParseBackup(text);
}

// The layout of the profile functions: a line "[name]" starts a section,
// "key=value" gives a key (the key without the blanks around it, the value
// as it stands), lines starting with ";" are comments. Lines end with LF,
// with or without CR before it; a last line without its line end was cut
// short, and the section it is in is refused.
BackupContents ParseBackup(std::string_view text)
{
    BackupContents contents;
    std::vector<PendingSection> sections;
    std::optional<PendingSection> section;
    bool inInfo = false;
    // Keeps the current section if it is a record and drops others. It moves the section out, so a
    // new one must be emplaced before more lines are read.
    auto finish = [&] {
        if (section && section->restore)
            sections.push_back(std::move(*section));
    };

    std::size_t at = 0;
    while (at < text.size()) {
        // With "a=1\r\nb" the first end is 4 and reading resumes at 5; the second search finds no
        // line end, so "b" counts as cut.
        std::size_t end = text.find('\n', at);
        bool cut = end == std::string_view::npos;
        std::string_view line = text.substr(at, cut ? std::string_view::npos : end - at);
        at = cut ? text.size() : end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos)
            continue;
        // Only leading blanks go, so blanks at the end of a value are kept.
        line.remove_prefix(first);
        if (line.front() == '[') {
            // The last bracket closes the name, which may therefore contain "]" itself. A whole
            // line without one falls through and is read as a key line.
            std::size_t close = line.rfind(']');
            if (close != std::string_view::npos) {
                finish();
                section.emplace();
                section->name = std::string(line.substr(1, close - 1));
                section->restore = Holds(section->name, kRestoreMarker);
                inInfo = SameNoCase(section->name, kBackupInfoSection);
                // Even a complete header is refused when its line end is missing, as its keys were
                // not written.
                if (cut)
                    section->problem = "its last line is cut short";
                continue;
            }
            if (cut)
                continue;  // the header of a section that was never written
        }
        if (line.front() == ';' || !section)
            continue;
        if (cut && section->problem.empty())
            section->problem = "its last line is cut short";
        // The first "=" splits the line, so "KeyValue=a=b" gives the value "a=b"; without any, the
        // whole line is the key and the value is empty.
        std::size_t equals = line.find('=');
        std::string key = Trim(std::string(line.substr(0, equals)));
        std::string value = equals == std::string_view::npos ? std::string() : std::string(line.substr(equals + 1));
        if (inInfo) {
            // The first time that is not empty stays; the format text must match exactly, case
            // included.
            if (SameNoCase(key, kTimeKey) && contents.time.empty())
                contents.time = value;
            else if (SameNoCase(key, kFormatKey) && value == kFormatExact)
                contents.exactRecords = true;
            continue;
        }
        if (!section->restore)
            continue;
        int index = KeyIndex(key);
        if (index < 0)
            continue;
        // The first value stays, but the section is refused, as nothing tells which of the two is
        // right.
        if (section->keys[index]) {
            if (section->problem.empty())
                section->problem = "a key is there twice";
        } else {
            section->keys[index] = std::move(value);
        }
    }
    // The last section has no header after it to close it.
    finish();
    // A file is of one kind: once any section carries exact keys, a
    // section without them is no record of six keys but one cut short.
    for (const PendingSection& pending : sections)
        for (int key : {kValueName, kValueType, kValueData})
            contents.exactRecords = contents.exactRecords || pending.keys[key].has_value();
    // A second pass, since a late section can still change how earlier ones are judged. Records
    // and refusals each keep the file's order.
    for (const PendingSection& pending : sections) {
        std::string why;
        if (auto record = RecordOf(pending, contents.exactRecords, why))
            contents.records.push_back(std::move(*record));
        else
            contents.refused.push_back({pending.name, why});
    }
    return contents;
}

}  // namespace registryscan
