// What lomarin's tests share: message boxes answered from a script, fixture
// profiles in the prefix's ProfileList key, the stand-in user-profile
// library, and the paths of the built program and fixtures.
#pragma once

#include <windows.h>

#include <deque>
#include <string>
#include <vector>

#include "MessageBoxes.h"

namespace lomarin_tests {

struct ShownBox {
    HWND owner;
    std::string text;
    UINT type;
};

// Answers boxes from a queue (IDOK when it is empty) and records them.
class ScriptedBoxes : public lomarin::MessageBoxes {
public:
    void Answer(int button) { answers_.push_back(button); }
    const std::vector<ShownBox>& Shown() const { return shown_; }
    std::vector<std::string> Texts() const;

    int Show(HWND owner, const std::string& text, UINT type) override;

private:
    std::deque<int> answers_;
    std::vector<ShownBox> shown_;
};

inline constexpr const char* kProfileList = "Software\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList";

// A subkey of the ProfileList key, removed with its values when it goes.
class FixtureProfile {
public:
    explicit FixtureProfile(const std::string& name);
    ~FixtureProfile();
    FixtureProfile(const FixtureProfile&) = delete;
    FixtureProfile& operator=(const FixtureProfile&) = delete;

    // "Sid" from its text form (S-1-5-21-...).
    FixtureProfile& Sid(const std::string& text);
    FixtureProfile& SidBytes(const std::vector<BYTE>& bytes);
    FixtureProfile& Path(const std::string& path, DWORD type = REG_EXPAND_SZ);
    // The same through the wide call: the path may hold characters the ANSI
    // code page lacks.
    FixtureProfile& PathWide(const std::wstring& path);
    HKEY Key() const { return key_; }

private:
    std::string name_;
    HKEY key_ = nullptr;
};

std::vector<BYTE> SidFromText(const std::string& text);
// The text of the current user's identifier.
std::string CurrentUserSid();
std::string ComputerName();

// The stand-in library for DeleteProfileA and its controls.
std::string StandInLibrary();
void StandInReset(bool answer);
struct StandInCall {
    int calls;
    std::string sid, path, computer;
};
StandInCall StandInCalls();

// Paths of the build, as Windows paths under Wine's Z: drive.
std::string DosPath(const std::string& unixPath);
std::string LomarinExe();
std::string WalkFixture();

// Dispatches the pending messages of this thread.
void Pump(HWND dialog = nullptr);

}  // namespace lomarin_tests
