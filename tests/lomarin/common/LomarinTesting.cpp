#include "LomarinTesting.h"

#include <sddl.h>

#include <stdexcept>

namespace lomarin_tests {

std::vector<std::string> ScriptedBoxes::Texts() const
{
    std::vector<std::string> texts;
    for (const ShownBox& box : shown_)
        texts.push_back(box.text);
    return texts;
}

int ScriptedBoxes::Show(HWND owner, const std::string& text, UINT type)
{
    shown_.push_back({owner, text, type});
    // A box nobody scripted gets IDOK, which is neither IDYES nor IDNO. A test that expects a
    // question has to queue its answer beforehand.
    if (answers_.empty())
        return IDOK;
    int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

FixtureProfile::FixtureProfile(const std::string& name) : name_(name)
{
    DWORD disposition = 0;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, (std::string(kProfileList) + "\\" + name).c_str(), 0, nullptr, 0,
                        KEY_ALL_ACCESS, nullptr, &key_, &disposition) != ERROR_SUCCESS)
        throw std::runtime_error("cannot make the fixture profile " + name);
    // A key that was there before is refused. As the constructor throws, the destructor does not
    // run and the existing key is not deleted.
    if (disposition != REG_CREATED_NEW_KEY)
        throw std::runtime_error("fixture profile exists already: " + name);
}

FixtureProfile::~FixtureProfile()
{
    RegCloseKey(key_);
    HKEY list = nullptr;
    // The subkey is deleted through its parent, by name, because RegDeleteTreeA given a subkey
    // removes that subkey as well as its contents.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProfileList, 0, KEY_ALL_ACCESS, &list) == ERROR_SUCCESS) {
        RegDeleteTreeA(list, name_.c_str());
        RegCloseKey(list);
    }
}

FixtureProfile& FixtureProfile::Sid(const std::string& text)
{
    return SidBytes(SidFromText(text));
}

FixtureProfile& FixtureProfile::SidBytes(const std::vector<BYTE>& bytes)
{
    RegSetValueExA(key_, "Sid", 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
    return *this;
}

// The size counts the closing NUL and takes embedded ones along. For REG_MULTI_SZ the text
// "a\0b\0" has 4 characters and is stored as 5 bytes, so it ends with the two NULs that type
// needs.
FixtureProfile& FixtureProfile::Path(const std::string& path, DWORD type)
{
    RegSetValueExA(key_, "ProfileImagePath", 0, type, reinterpret_cast<const BYTE*>(path.c_str()),
                   static_cast<DWORD>(path.size() + 1));
    return *this;
}

FixtureProfile& FixtureProfile::PathWide(const std::wstring& path)
{
    RegSetValueExW(key_, L"ProfileImagePath", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                   static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
    return *this;
}

std::vector<BYTE> SidFromText(const std::string& text)
{
    PSID sid = nullptr;
    if (!ConvertStringSidToSidA(text.c_str(), &sid))
        throw std::runtime_error("not an identifier: " + text);
    auto* bytes = static_cast<BYTE*>(sid);
    // The bytes are copied before LocalFree releases the system's buffer. The length is 8 plus 4
    // for each sub-authority: S-1-5-21-1-2-3-1001 has five, which makes 28.
    std::vector<BYTE> result(bytes, bytes + GetLengthSid(sid));
    LocalFree(sid);
    return result;
}

std::string CurrentUserSid()
{
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
    // Holds the TOKEN_USER and, behind it, the identifier its pointer leads to, so it must outlive
    // the conversion to text. An identifier takes at most 68 bytes.
    BYTE buffer[256];
    DWORD size = sizeof buffer;
    GetTokenInformation(token, TokenUser, buffer, size, &size);
    CloseHandle(token);
    char* text = nullptr;
    ConvertSidToStringSidA(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, &text);
    std::string result = text ? text : "";
    LocalFree(text);
    return result;
}

std::string ComputerName()
{
    char name[1024] = {};
    DWORD size = sizeof name;
    GetComputerNameA(name, &size);
    return name;
}

namespace {

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.find_last_of('\\'));
}

HMODULE StandInModule()
{
    // Loaded by the first call and kept. After a failed load the null handle stays, and later
    // calls throw as well.
    static HMODULE module = LoadLibraryA(StandInLibrary().c_str());
    if (!module)
        throw std::runtime_error("the stand-in library is missing: " + StandInLibrary());
    return module;
}

}  // namespace

std::string StandInLibrary()
{
    return ProgramFolder() + "\\lomarin_stand_in_userenv.dll";
}

void StandInReset(bool answer)
{
    auto reset = reinterpret_cast<void (*)(BOOL)>(reinterpret_cast<void*>(GetProcAddress(StandInModule(), "StandInReset")));
    reset(answer ? TRUE : FALSE);
}

StandInCall StandInCalls()
{
    auto calls = reinterpret_cast<int (*)(const char**, const char**, const char**)>(
        reinterpret_cast<void*>(GetProcAddress(StandInModule(), "StandInCalls")));
    const char *sid, *path, *computer;
    // The pointers lead into the library's own strings, which the next deletion or reset changes.
    // The returned StandInCall holds copies.
    int count = calls(&sid, &path, &computer);
    return {count, sid, path, computer};
}

std::string DosPath(const std::string& unixPath)
{
    // "/build/tests" becomes "Z:\build\tests".
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

std::string LomarinExe()
{
    return DosPath(LOMARIN_EXE);
}

std::string WalkFixture()
{
    return DosPath(WALK_FIXTURE);
}

void Pump(HWND dialog)
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // IsDialogMessageA translates and dispatches what it handles, so such a message must not
        // be dispatched a second time below.
        if (dialog && IsDialogMessageA(dialog, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

}  // namespace lomarin_tests
