// The backup reader fed thousands of seeded mutations of a valid backup:
// bits flipped, the file cut short, lines dropped, doubled or swapped,
// bytes put in, hex and type texts changed. Each section the mutation did
// not reach (nor the ones beside it) must be read exactly as written; the
// others are refused or read as their text stands; never a crash, a hang
// or a read past the text (it ends at a page no one may read). The seed is
// printed; BACKUP_FUZZ_SEED=<seed> runs the same mutations again.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>

#include "registryscan/BackupFile.h"

using namespace registryscan;

namespace {

constexpr int kMutations = 4000;

// The text copied so that its last byte is the last readable one.
class GuardedText {
public:
    explicit GuardedText(const std::string& text)
    {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        std::size_t page = info.dwPageSize;
        std::size_t pages = (text.size() + page - 1) / page + 1;
        base_ = static_cast<char*>(VirtualAlloc(nullptr, pages * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        VirtualProtect(base_ + (pages - 1) * page, page, PAGE_NOACCESS, &old);
        start_ = base_ + (pages - 1) * page - text.size();
        std::copy(text.begin(), text.end(), start_);
        size_ = text.size();
    }
    ~GuardedText() { VirtualFree(base_, 0, MEM_RELEASE); }
    GuardedText(const GuardedText&) = delete;
    GuardedText& operator=(const GuardedText&) = delete;
    std::string_view View() const { return {start_, size_}; }

private:
    char* base_ = nullptr;
    char* start_ = nullptr;
    std::size_t size_ = 0;
};

std::vector<BackupRecord> SampleRecords()
{
    using Kind = ExactState::Kind;
    std::vector<BackupRecord> records;
    const std::string odd[] = {"plain", "a=b", "[Restore: 99]", ";x", "\"q\"", "  lead", "", "caf\xe9"};
    int n = 0;
    for (const std::string& text : odd) {
        ++n;
        std::string name = text.empty() ? "" : text + std::to_string(n);
        records.push_back({n,
                           {"-2147483647", name.empty() ? "(Default)" : name, "C:\\" + text, "S", "Software\\" + text,
                            "HKEY_CURRENT_USER"},
                           ExactState{Kind::Value, name, static_cast<DWORD>(n), text + "\x01\xff"}});
    }
    records.push_back({++n, {"-2147483646", "gone", "v", "S", "Software\\x", "HKEY_LOCAL_MACHINE"},
                       ExactState{Kind::Absent, "gone", 0, ""}});
    records.push_back({++n, {"Windows Shortcuts(Drive C:)", "", "t -> C:\\a.lnk", "W", "C:\\a.lnk", ""},
                       ExactState{Kind::File, "", 0, ""}});
    return records;
}

struct Mutation {
    std::string text;
    std::size_t from = 0, to = 0;  // the bytes of the original it reached
};

std::vector<std::size_t> LineStarts(const std::string& text)
{
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '\n')
            starts.push_back(i + 1);
    return starts;
}

Mutation Mutate(const std::string& original, std::mt19937& random)
{
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    std::string text = original;
    std::vector<std::size_t> lines = LineStarts(original);
    auto lineEnd = [&](std::size_t line) { return line + 1 < lines.size() ? lines[line + 1] : original.size(); };
    switch (pick(7)) {
    case 0: {  // bits flipped
        std::size_t at = pick(text.size()), last = at;
        for (int flips = 1 + static_cast<int>(pick(3)); flips > 0; --flips) {
            std::size_t spot = std::min(text.size() - 1, at + pick(8));
            text[spot] = static_cast<char>(text[spot] ^ (1 << pick(8)));
            last = std::max(last, spot);
        }
        return {text, at, last + 1};
    }
    case 1: {  // cut short
        std::size_t at = pick(text.size());
        return {text.substr(0, at), at, original.size()};
    }
    case 2: {  // a line dropped
        std::size_t line = pick(lines.size());
        text.erase(lines[line], lineEnd(line) - lines[line]);
        return {text, lines[line], lineEnd(line)};
    }
    case 3: {  // a line doubled
        std::size_t line = pick(lines.size());
        text.insert(lineEnd(line), original.substr(lines[line], lineEnd(line) - lines[line]));
        return {text, lines[line], lineEnd(line)};
    }
    case 4: {  // two lines swapped
        std::size_t a = pick(lines.size()), b = pick(lines.size());
        if (a == b)
            return {text, 0, 0};
        if (a > b)
            std::swap(a, b);
        std::string first = original.substr(lines[a], lineEnd(a) - lines[a]);
        std::string second = original.substr(lines[b], lineEnd(b) - lines[b]);
        text = original.substr(0, lines[a]) + second + original.substr(lineEnd(a), lines[b] - lineEnd(a)) + first +
               original.substr(lineEnd(b));
        return {text, lines[a], lineEnd(b)};
    }
    case 5: {  // bytes put in, the line breaks and signs of the format among them
        static const char signs[] = "\r\n[]=;0Ff ";
        std::size_t at = pick(text.size() + 1);
        std::string bytes;
        for (std::size_t n = 1 + pick(4); n > 0; --n)
            bytes += pick(2) ? signs[pick(sizeof signs - 1)] : static_cast<char>(pick(256));
        text.insert(at, bytes);
        return {text, at == 0 ? 0 : at - 1, at + 1};
    }
    default: {  // a value of the exact keys changed
        std::size_t line = pick(lines.size());
        std::size_t equals = original.find('=', lines[line]);
        if (equals == std::string::npos || equals >= lineEnd(line))
            return {text, 0, 0};
        static const char* values[] = {"", "0", "4294967295", "4294967296", "absent", "file", "ABC", "0g",
                                       "-1", "00", "1 "};
        std::size_t end = text.find('\r', equals);
        text.replace(equals + 1, end - equals - 1, values[pick(std::size(values))]);
        return {text, lines[line], lineEnd(line)};
    }
    }
}

TEST(BackupReaderFuzz, EachMutationIsRefusedOrReadAsItsTextStands)
{
    unsigned seed = std::random_device{}();
    if (const char* given = std::getenv("BACKUP_FUZZ_SEED"))
        seed = static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    std::cout << "BACKUP_FUZZ_SEED=" << seed << std::endl;
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);

    const std::vector<BackupRecord> records = SampleRecords();
    std::string original = BackupInfoText("17/12/2025 11:07:42");
    std::vector<std::pair<std::size_t, std::size_t>> ranges;  // each record's section in the original
    std::vector<BackupRecord> shown;                          // each record as the file gives it back
    for (const BackupRecord& record : records) {
        std::size_t start = original.size();
        original += SectionText(record);
        ranges.emplace_back(start, original.size());
        shown.push_back({record.number, DisplayTexts(record.texts), record.exact});
    }
    ASSERT_EQ(ParseBackup(original).records, shown);

    for (int i = 0; i < kMutations; ++i) {
        Mutation mutation = Mutate(original, random);
        GuardedText guarded(mutation.text);
        BackupContents read = ParseBackup(guarded.View());
        for (std::size_t r = 0; r < records.size(); ++r) {
            // A section is safe from the mutation when it, and the sections
            // beside it, lie wholly outside what it reached.
            std::size_t from = r == 0 ? 0 : ranges[r - 1].first;
            std::size_t to = r + 1 < ranges.size() ? ranges[r + 1].second : original.size();
            if (mutation.to <= from || mutation.from >= to) {
                EXPECT_EQ(std::count(read.records.begin(), read.records.end(), shown[r]), 1)
                    << "mutation " << i << " lost section " << r << "\n" << mutation.text;
            }
        }
        for (const BackupRecord& record : read.records) {
            if (std::find(shown.begin(), shown.end(), record) != shown.end())
                continue;
            // A record the mutation changed holds only what its text says.
            if (!record.exact) {
                ADD_FAILURE() << "mutation " << i << " gave a record without its exact keys";
                continue;
            }
            auto stands = [](const std::string& text, const std::string& value) {
                return text.find("=" + value + "\r\n") != std::string::npos ||
                       text.find("=" + value + "\n") != std::string::npos;
            };
            for (const std::string* field : {&record.texts.MainKey, &record.texts.KeyValue, &record.texts.Section,
                                             &record.texts.FullKeyPath, &record.texts.MainKeyName})
                EXPECT_TRUE(stands(mutation.text, *field)) << "mutation " << i << ": " << *field;
            std::string upper = mutation.text;
            std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
            EXPECT_TRUE(stands(upper, ToHex(record.exact->name))) << "mutation " << i;
            EXPECT_TRUE(stands(upper, ToHex(record.exact->data))) << "mutation " << i;
        }
        if (HasFailure()) {
            std::cout << "BACKUP_FUZZ_SEED=" << seed << " failed at mutation " << i << " reaching " << mutation.from
                      << " to " << mutation.to << " of " << original.size() << std::endl;
            if (std::getenv("BACKUP_FUZZ_SHOW")) {
                for (const BackupRecord& record : read.records)
                    std::cout << "read " << record.number << " " << record.texts.KeyName << std::endl;
                for (std::size_t r = 0; r < ranges.size(); ++r)
                    std::cout << "section " << r << " at " << ranges[r].first << std::endl;
                for (const RefusedSection& refused : read.refused)
                    std::cout << "refused [" << refused.name << "]: " << refused.reason << std::endl;
                std::cout << mutation.text << std::endl;
            }
            return;
        }
    }
}

}  // namespace
