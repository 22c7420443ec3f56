/*
 * Prepares the surroundings a cleaner test needs and reads back the results. SpecialFolders
 * redirects the folders through the registry and this process's environment, and its destruction
 * undoes both, so it must outlive the search that uses them. SearchControls wires the controls to
 * a search and offers ticking by box or by drive letter. Put and FilesBelow use the same
 * backslash-separated relative paths, so a test can compare what it wrote with what remains.
 */
#include "CleanerTesting.h"

#include <stdexcept>

#include "cleaner/DriveBoxes.h"

namespace cleanertest {
namespace {

constexpr char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

void SetVariable(const std::string& name, bool present, const std::string& value)
{
    // A null value deletes the variable, which differs from setting it to an empty text.
    SetEnvironmentVariableA(name.c_str(), present ? value.c_str() : nullptr);
}

}  // namespace

void CopyVesk(const std::string& folder)
{
    if (!CopyFileA(support::WindowsPath(VESK_DLL).c_str(), (folder + "\\vesk.dll").c_str(), FALSE))
        throw std::runtime_error("cannot copy vesk.dll");
}

// The registry comes first because only that part throws: a failed write then leaves the
// environment untouched, and the values_ already made are destroyed with the vector.
SpecialFolders::SpecialFolders(const std::string& temp, const std::string& recent, const std::string& cache,
                               const std::string& cookies)
{
    for (const auto& [name, value] : {std::pair{"Cache", cache}, {"Cookies", cookies}, {"Recent", recent}}) {
        values_.push_back(std::make_unique<support::ScopedRegistryValue>(HKEY_CURRENT_USER, kShellFolders, name));
        if (value.empty())
            values_.back()->Delete();
        else if (!values_.back()->Set(value))
            throw std::runtime_error("cannot write the Shell Folders key");
    }
    for (const char* name : {"TMP", "TEMP"}) {
        Saved saved;
        saved.name = name;
        char value[MAX_PATH * 2] = {};
        DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
        // The call returns 0 for a missing variable and the needed size when the buffer is too
        // small, so this is true only if the whole text was read.
        saved.present = length > 0 && length < sizeof value;
        saved.value = value;
        environment_.push_back(saved);
        // Both names get the same path, since GetTempPath looks at TMP before TEMP.
        SetVariable(name, !temp.empty(), temp);
    }
}

SpecialFolders::~SpecialFolders()
{
    for (const Saved& saved : environment_)
        SetVariable(saved.name, saved.present, saved.value);
}

SearchControls::SearchControls()
{
    // The handler captures this, so the object must stay where it was built.
    Timer1.Tick = [this] { search.ShowProgress(); };
    // Tops are 240 apart: 360, 600, 840 and so on.
    for (int i = 0; i < cleaner::kFolderBoxCount; ++i)
        Check2.Load(i, {120, 360 + 240 * i, 2535, 255}).SetValue(ui::CheckBox::kChecked);
    // These two stand for the boxes of the window's design and must exist before SetUpDriveBoxes,
    // which adds more for further drives.
    Check3.Load(0, {240, 360, 2535, 255});
    Check3.Load(1, {240, 720, 2535, 255});
    cleaner::SetUpDriveBoxes(Check3, foundation::Drives());
}

void SearchControls::TickFolders(std::set<int> boxes)
{
    for (int i = 0; i < cleaner::kFolderBoxCount; ++i)
        Check2(i).SetValue(boxes.count(i) ? ui::CheckBox::kChecked : ui::CheckBox::kUnchecked);
}

void SearchControls::TickDrives(const std::string& letters)
{
    Check3.ForEach([&](int, ui::CheckBox& box) {
        std::string drive = cleaner::DriveOfBox(box);
        // "CD" ticks the boxes of C: and D:. The match is case-sensitive, and a box without a
        // drive is unticked.
        bool tick = !drive.empty() && letters.find(drive[0]) != std::string::npos;
        box.SetValue(tick ? ui::CheckBox::kChecked : ui::CheckBox::kUnchecked);
    });
}

std::set<std::string> SearchControls::FoundPaths() const
{
    // A set drops duplicates, so a file listed twice shows once here.
    std::set<std::string> paths;
    for (const cleaner::FoundFile& file : found.Files())
        paths.insert(file.Path());
    return paths;
}

// Without FILE_SHARE_DELETE in share, deleting the file fails with a sharing violation while this
// object lives.
HeldOpen::HeldOpen(const std::string& path, DWORD share)
    : file_(CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
{
    if (!file_)
        throw std::runtime_error("cannot open " + path);
}

void Put(const std::string& base, const std::string& relative, const std::string& contents)
{
    std::string path = base;
    if (path.back() != '\\')
        path += '\\';
    // For "a\b\c.tmp" this makes a, then a\b. Results are ignored because a folder may already
    // exist; base itself is not made.
    for (std::size_t at = relative.find('\\'); at != std::string::npos; at = relative.find('\\', at + 1))
        CreateDirectoryA((path + relative.substr(0, at)).c_str(), nullptr);
    support::WriteFile(path + relative, contents);
}

namespace {

void Collect(const std::string& folder, const std::string& prefix, std::set<std::string>& files)
{
    WIN32_FIND_DATAA entry;
    foundation::FindHandle search(FindFirstFileA((folder + "\\*").c_str(), &entry));
    for (bool more = static_cast<bool>(search); more; more = FindNextFileA(search.get(), &entry)) {
        std::string name = entry.cFileName;
        if (name == "." || name == "..")
            continue;
        // Links to folders are neither listed nor entered, so the walk stays below its start and
        // cannot loop. Plain folders show only through their files.
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files.insert(prefix + name);
        else if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            Collect(folder + "\\" + name, prefix + name + "\\", files);
    }
}

}  // namespace

std::set<std::string> FilesBelow(const std::string& folder)
{
    std::set<std::string> files;
    Collect(folder.back() == '\\' ? folder.substr(0, folder.size() - 1) : folder, "", files);
    return files;
}

void SetReadOnly(const std::string& path, bool readOnly)
{
    // This replaces the whole attribute set, so a hidden flag, for example, is lost either way.
    SetFileAttributesA(path.c_str(), readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
}

}  // namespace cleanertest
