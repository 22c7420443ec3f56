/*
 * Builds the data a scan benchmark walks: registry entries under the system's own keys and a file
 * tree on a scoped drive. Good and dead references are chosen by the running index, so a given
 * Size yields the same mix each time. SeededRegistry records every key and value name as it writes
 * it, and its destructor removes just those.
 */
#include "ScanFixture.h"

#include <cstdio>

#include "support/RegistrySandbox.h"
#include "support/Shortcuts.h"

namespace bench {

using foundation::RegKey;

namespace {

// Parent keys that do not exist are made too, so one call can create a key together with its
// subkey.
RegKey CreateKey(HKEY root, const std::string& key)
{
    RegKey created;
    RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, created.put(), nullptr);
    return created;
}

// The size includes the closing zero, as REG_SZ data requires. An empty name sets the key's
// default value.
void SetString(HKEY key, const std::string& name, const std::string& value)
{
    RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
}

}  // namespace

std::string Number(const char* format, int i)
{
    char text[64];
    std::snprintf(text, sizeof text, format, i);
    return text;
}

RegKey OpenKey(HKEY root, const std::string& key, REGSAM access)
{
    RegKey opened;
    if (RegOpenKeyExA(root, key.c_str(), 0, access, opened.put()) != ERROR_SUCCESS)
        opened.reset();
    return opened;
}

SeededRegistry::SeededRegistry(const Size& size, const std::string& folder) : size_(size)
{
    // Every tenth index points at a missing file: 10 gives \gone.dll and 11 gives \present.dll.
    // The caller's folder must therefore hold the present files and no gone ones.
    auto target = [&](int i, const char* extension) {
        return folder + (i % 10 == 0 ? "\\gone" : "\\present") + extension;
    };
    for (int i = 0; i < size.clsids; ++i) {
        std::string key = Number("CLSID\\{B5CA0000-0000-0000-0000-%012d}", i);
        SetString(CreateKey(HKEY_CLASSES_ROOT, key + "\\InprocServer32").get(), "", target(i, ".dll"));
        // The key is recorded without InprocServer32, so deleting its tree takes the subkey along.
        clsids_.push_back(key);
    }
    for (int i = 0; i < size.appPaths; ++i) {
        std::string key = std::string(kAppPathsKey) + Number("\\brbench%05d.exe", i);
        RegKey created = CreateKey(HKEY_LOCAL_MACHINE, key);
        SetString(created.get(), "", target(i, ".exe"));
        SetString(created.get(), "Path", folder);
        appPaths_.push_back(key);
    }
    RegKey sharedDlls = CreateKey(HKEY_LOCAL_MACHINE, kSharedDllsKey);
    // Here the path is the value's name, so equal paths would collapse into one value. Index 3
    // gives \shared00003\..\present.dll, which resolves to present.dll.
    for (int i = 0; i < size.sharedDlls; ++i) {
        // Names are unique: an existing one reaches the same file by its own way.
        shared_.push_back(folder + Number(i % 10 == 0 ? "\\gone%05d.dll" : "\\shared%05d\\..\\present.dll", i));
        DWORD one = 1;
        RegSetValueExA(sharedDlls.get(), shared_.back().c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one),
                       sizeof one);
    }
    for (int i = 0; i < size.uninstalls; ++i) {
        std::string key = std::string(kUninstallKey) + Number("\\BrBench%04d", i);
        RegKey created = CreateKey(HKEY_LOCAL_MACHINE, key);
        SetString(created.get(), "DisplayName", Number("Bench program %d", i));
        SetString(created.get(), "Publisher", "Bench");
        SetString(created.get(), "UninstallString", "\"" + target(i, ".exe") + "\" /x");
        SetString(created.get(), "DisplayIcon", target(i, ".exe") + ",0");
        SetString(created.get(), "InstallSource", folder + "\\");
        uninstalls_.push_back(key);
    }
}

SeededRegistry::~SeededRegistry()
{
    for (const auto& key : clsids_)
        support::DeleteTree(HKEY_CLASSES_ROOT, key);
    for (const auto& key : appPaths_)
        support::DeleteTree(HKEY_LOCAL_MACHINE, key);
    for (const auto& key : uninstalls_)
        support::DeleteTree(HKEY_LOCAL_MACHINE, key);
    // Only the seeded values go; the SharedDLLs key itself stays, since other programs' entries
    // may live in it.
    if (RegKey opened = OpenKey(HKEY_LOCAL_MACHINE, kSharedDllsKey, KEY_SET_VALUE)) {
        for (const auto& name : shared_)
            RegDeleteValueA(opened.get(), name.c_str());
    }
}

SeededTree::SeededTree(const Size& size, const support::TempFolder& targets, char letter) : drive_(letter)
{
    for (int f = 0; f < size.treeFolders; ++f) {
        // Ten subfolders share a parent: f = 25 lands in Folder002\Sub025. Making the parent again
        // for the next nine fails harmlessly, as the result is ignored.
        std::string sub = drive_.Root() + Number("Folder%03d", f / 10) + "\\";
        CreateDirectoryA(sub.c_str(), nullptr);
        sub += Number("Sub%03d", f) + "\\";
        CreateDirectoryA(sub.c_str(), nullptr);
        for (int i = 0; i < kFilesPerFolder; ++i) {
            // Of 100 files, ten are shortcuts: 0, 20, 40, 60 and 80 point at a missing program,
            // while 10, 30, 50, 70 and 90 point at present.exe, which must exist in targets.
            if (i % 10 == 0)
                support::SaveShortcut(sub + Number("link%03d.lnk", i),
                                      targets / (i % 20 == 0 ? Number("gone%03d.exe", f) : "present.exe"));
            else
                support::WriteFile(sub + Number("file%03d.txt", i), "x");
        }
    }
}

}  // namespace bench
