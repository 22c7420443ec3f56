#include "cleaner/SavedChoices.h"

#include <windows.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "cleaner/JunkTable.h"
#include "foundation/Error.h"
#include "foundation/Handles.h"
#include "foundation/ListedFile.h"
#include "foundation/ProgramFolder.h"
#include "ui/BulkFill.h"

namespace cleaner {
namespace {

constexpr int kFolderBoxCount = 4;

// The file's bytes; nothing when it cannot be read.
std::optional<std::string> ReadText(const std::string& path)
{
    foundation::FileHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return std::nullopt;
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
    return text;
}

// The file's lines, each without its line break; nothing when it cannot be
// read.
std::optional<std::vector<std::string>> ReadLines(const std::string& path)
{
    std::optional<std::string> read = ReadText(path);
    if (!read)
        return std::nullopt;
    const std::string& text = *read;
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos) {
            lines.emplace_back(text, at);
            break;
        }
        lines.emplace_back(text, at, end - at);
        at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

// Reads the lines in order; a line asked for past the end is a failure.
class LineReader {
public:
    explicit LineReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    // Each line is read once: it is handed over, not copied.
    std::optional<std::string> Next()
    {
        if (next_ >= lines_.size())
            return std::nullopt;
        return std::move(lines_[next_++]);
    }

    // A line holding a 16-bit signed decimal number (blanks around it
    // allowed).
    std::optional<int> NextNumber()
    {
        std::optional<std::string> line = Next();
        if (!line)
            return std::nullopt;
        std::size_t first = line->find_first_not_of(' ');
        std::size_t last = line->find_last_not_of(' ');
        if (first == std::string::npos)
            return std::nullopt;
        std::string text = line->substr(first, last - first + 1);
        std::size_t digits = text[0] == '-' || text[0] == '+' ? 1 : 0;
        if (digits == text.size() || text.size() - digits > 6)
            return std::nullopt;
        long value = 0;
        for (std::size_t i = digits; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        if (text[0] == '-')
            value = -value;
        if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
            return std::nullopt;
        return static_cast<int>(value);
    }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

// Sets `count` boxes from the digits of `line`, box 0 first; false at the
// first digit missing, no digit or no box value (3 to 9), or box missing.
// `eachSet` runs after each box is set.
template <typename EachSet>
bool SetFromDigits(const std::string& line, int count, ui::ControlArray<ui::CheckBox>& boxes, EachSet eachSet)
{
    for (int i = 0; i < count; ++i) {
        if (static_cast<std::size_t>(i) >= line.size())
            return false;
        char digit = line[i];
        if (digit < '0' || digit > '9')
            return false;
        int value = digit - '0';
        if (value > ui::CheckBox::kGrayed || !boxes.Exists(i))
            return false;
        boxes(i).SetValue(value);
        eachSet(i, value);
    }
    return true;
}

void NoMore(int, int) {}

std::string Digits(const ui::ControlArray<ui::CheckBox>& boxes, int count)
{
    std::string digits;
    for (int i = 0; i < count; ++i)
        digits += static_cast<char>('0' + boxes(i).Value());
    return digits;
}

}  // namespace

std::string ChoicesFilePath()
{
    return foundation::ProgramFolder() + "\\vb.log";
}

std::optional<std::string> ReadChoicesFile()
{
    return ReadText(ChoicesFilePath());
}

void markcheck(const ChoiceBoxes& boxes)
{
    std::optional<std::vector<std::string>> lines = ReadLines(ChoicesFilePath());
    if (!lines)
        return;
    LineReader file(std::move(*lines));

    std::optional<int> entries = file.NextNumber();
    if (!entries)
        return;
    {
        ui::BulkFill filling(boxes.exclusionList);
        for (int i = 0; i < *entries; ++i) {
            std::optional<std::string> entry = file.Next();
            if (!entry)
                return;
            boxes.exclusionList.AddItem(std::move(*entry));
        }
    }
    std::optional<std::string> types = file.Next();
    if (!types || !SetFromDigits(*types, kJunkTypeBoxCount, boxes.typeBoxes, SetJunkTypeFlag))
        return;
    std::optional<std::string> folders = file.Next();
    if (!folders || !SetFromDigits(*folders, kFolderBoxCount, boxes.folderBoxes, NoMore))
        return;
    std::optional<int> drives = file.NextNumber();
    if (!drives)
        return;
    std::optional<std::string> driveDigits = file.Next();
    if (driveDigits)
        SetFromDigits(*driveDigits, *drives, boxes.driveBoxes, NoMore);
}

void SaveChoices(const ChoiceBoxes& boxes, int driveBoxes)
{
    std::string text = std::to_string(boxes.exclusionList.ListCount()) + "\r\n";
    for (int i = 0; i < boxes.exclusionList.ListCount(); ++i)
        text += boxes.exclusionList.List(i) + "\r\n";
    text += Digits(boxes.typeBoxes, kJunkTypeBoxCount) + "\r\n";
    text += Digits(boxes.folderBoxes, kFolderBoxCount) + "\r\n";
    text += std::to_string(driveBoxes) + "\r\n";
    text += Digits(boxes.driveBoxes, driveBoxes) + "\r\n";

    // Rewritten only when it is the program's own file: a link or a folder
    // at its name raises, and what it leads to is left.
    const std::string path = ChoicesFilePath();
    foundation::ListedFile file =
        foundation::ListedFile::OpenOwn(path, GENERIC_WRITE, foundation::OwnFileOpening::Emptied);
    if (!file.Listed())
        file.RaiseNotOwn(path);
    DWORD written = 0;
    if (!::WriteFile(file.Handle(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written != text.size())
        foundation::RaiseLastError(::GetLastError());
}

}  // namespace cleaner
