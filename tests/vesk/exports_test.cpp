// The export table of vesk.dll as a caller binding it by name or by ordinal
// sees it, and the libraries it needs.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "VeskLibrary.h"

namespace {

// A module handle is the address the library is loaded at, so an offset from the image's tables
// becomes a pointer by adding it.
template <typename T>
const T* At(HMODULE module, DWORD rva)
{
    return reinterpret_cast<const T*>(reinterpret_cast<const BYTE*>(module) + rva);
}

const IMAGE_DATA_DIRECTORY& Directory(HMODULE module, int entry)
{
    // The DOS header lies at offset 0, and its e_lfanew gives the offset of the NT headers that
    // hold the directories.
    const auto* dos = At<IMAGE_DOS_HEADER>(module, 0);
    const auto* nt = At<IMAGE_NT_HEADERS>(module, dos->e_lfanew);
    return nt->OptionalHeader.DataDirectory[entry];
}

TEST(VeskExports, TableHoldsExactlyTheThreeNamesWithTheirOrdinals)
{
    vesktest::VeskLibrary vesk;
    HMODULE module = vesk.Module();
    const auto& directory = Directory(module, IMAGE_DIRECTORY_ENTRY_EXPORT);
    ASSERT_NE(directory.VirtualAddress, 0u);
    const auto* exports = At<IMAGE_EXPORT_DIRECTORY>(module, directory.VirtualAddress);

    EXPECT_STREQ(At<char>(module, exports->Name), "vesk.dll");
    EXPECT_EQ(exports->Base, 1u);
    EXPECT_EQ(exports->NumberOfFunctions, 3u);
    ASSERT_EQ(exports->NumberOfNames, 3u);

    const auto* names = At<DWORD>(module, exports->AddressOfNames);
    const auto* ordinals = At<WORD>(module, exports->AddressOfNameOrdinals);
    std::vector<std::pair<std::string, DWORD>> table;
    // The two arrays run in parallel: names[i] belongs to ordinals[i], which is an index into the
    // function table counted from 0. Adding the base gives the ordinal a caller uses, so index 0
    // with base 1 is ordinal 1.
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        table.emplace_back(At<char>(module, names[i]), exports->Base + ordinals[i]);
    // Comparing whole vectors checks the order too: the name table has to be sorted, because
    // GetProcAddress may search it by halves.
    const std::vector<std::pair<std::string, DWORD>> expected = {
        {"getnull", 1}, {"query", 2}, {"removethis", 3}};
    EXPECT_EQ(table, expected);
}

TEST(VeskExports, OrdinalAndNameBindTheSameFunction)
{
    vesktest::VeskLibrary vesk;
    struct Case {
        const char* name;
        WORD ordinal;
        FARPROC bound;
    } cases[] = {
        {"getnull", 1, reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(vesk.getnull))},
        {"query", 2, reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(vesk.query))},
        {"removethis", 3, reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(vesk.removethis))},
    };
    for (const auto& c : cases) {
        // MAKEINTRESOURCEA puts the ordinal where the name pointer would go; a value that fits in
        // the low word is taken as an ordinal.
        EXPECT_EQ(GetProcAddress(vesk.Module(), MAKEINTRESOURCEA(c.ordinal)), c.bound) << c.name;
        EXPECT_EQ(GetProcAddress(vesk.Module(), c.name), c.bound) << c.name;
    }
    // Names are exact: no decorated or differently cased forms.
    for (const char* other : {"_query@12", "query@12", "Query", "GetNull", "RemoveThis"})
        EXPECT_EQ(GetProcAddress(vesk.Module(), other), nullptr) << other;
    // One past the last ordinal: base 1 with three functions ends at 3.
    EXPECT_EQ(GetProcAddress(vesk.Module(), MAKEINTRESOURCEA(4)), nullptr);
}

// Every library it imports ships with Windows: no run-time DLL of the
// compiler has to travel with it.
TEST(VeskExports, ImportsOnlyLibrariesOfTheSystem)
{
    vesktest::VeskLibrary vesk;
    HMODULE module = vesk.Module();
    const auto& directory = Directory(module, IMAGE_DIRECTORY_ENTRY_IMPORT);
    ASSERT_NE(directory.VirtualAddress, 0u);
    char system[MAX_PATH];
    ASSERT_GT(GetSystemDirectoryA(system, MAX_PATH), 0u);
    // The descriptors carry no count; an entry of zeros ends them, so a zero Name stops the loop.
    for (const auto* import = At<IMAGE_IMPORT_DESCRIPTOR>(module, directory.VirtualAddress); import->Name; ++import) {
        const std::string name = At<char>(module, import->Name);
        const std::string inSystem = std::string(system) + "\\" + name;
        EXPECT_NE(GetFileAttributesA(inSystem.c_str()), INVALID_FILE_ATTRIBUTES) << name;
    }
}

}  // namespace
