// The system-information window's loading against the bare sequence of the
// same calls.
//
// (a) the window loaded with every tab filled (drives and the first drive's
//     volume, Windows and browser versions, BIOS texts, the process list,
//     host and user names, memory, main board and processors through WMI),
//     once with real windows on the display and once kept in its state
//     only (and, for the difference, the window's controls made on the
//     display alone);
// (b) the bare sequence: the same system calls and WMI queries, made as
//     often as the window's description makes them (each of its three WMI
//     procedures connects anew, each volume box reads the drive again), with
//     no window at all.
// (c) a bare window like the window's first tab (a top-level popup, the
//     common tab control with five tabs, a page and two frames), made and
//     destroyed with plain calls: what any real window of this design costs
//     before it shows anything.
// Each is run RUNS times (default 15) in turns, after one run of each to
// warm up; the medians and their ratios are printed. Run it through
// scripts/benchmark.sh info.
#include <winsock2.h>

#include <windows.h>
#include <lmcons.h>
#include <psapi.h>
#include <shlwapi.h>
#include <wbemidl.h>
#include <commctrl.h>
#include <winnetwk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Handles.h"
#include "tools/windows/SystemInformationWindow.h"
#include "ui/Driver.h"
#include "ui/Form.h"
#include "Timing.h"

namespace {

double Milliseconds(const std::function<void()>& work)
{
    return 1e3 * bench::Seconds(work);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Least(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

// A driver that keeps windows in their state only and answers nothing.
class StateOnlyDriver : public ui::Driver {
public:
    int MessageBox(HWND, const std::string& text, const std::string&, UINT) override
    {
        std::fprintf(stderr, "box: %s\n", text.c_str());
        return IDOK;
    }
    void Yield() override {}
    INT_PTR ShellExecute(HWND, const std::string&, const std::string&, const std::string&, const std::string&,
                         int) override
    {
        return 42;
    }
    bool ShowsWindows() override { return false; }
    void ShowModal(ui::Form&, const std::function<bool()>&) override {}
    std::optional<std::string> OpenFile(HWND, const ui::OpenFileRequest&) override { return std::nullopt; }
    void StartTimer(ui::TimerClient&) override {}
    void StopTimer(ui::TimerClient&) override {}
    ui::Menu* PopupMenu(HWND, ui::Menu&) override { return nullptr; }
    void DragWindow(HWND) override {}
};

// The window's controls made on the display and gone again, without
// loading: what the real windows add before any call is made.
void CreateControls()
{
    tools::FrmNewSystemManager window;
    window.CreateHandle(nullptr);
    window.DestroyHandle();
}

void LoadWindow()
{
    tools::FrmNewSystemManager& window = tools::frmnewsystemmanager();
    if (window.lblprocessorname.Caption() == "." || window.ListView1.Count() == 0)
        std::fprintf(stderr, "the window was not filled\n");
    window.Unload();
}

// --- the bare sequence and the bare window ---

void BareWindow()
{
    HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 450, 420, nullptr,
                                  nullptr, nullptr, nullptr);
    HWND strip = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 8, 56, 433, 337, window, nullptr, nullptr,
                                 nullptr);
    HWND tabs = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 0, 0, 433, 22, strip, nullptr, nullptr,
                                nullptr);
    for (const char* caption : {"Overview", "Windows", "Memory", "Drives", "System Devices"}) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(caption);
        SendMessageA(tabs, TCM_INSERTITEMA, TabCtrl_GetItemCount(tabs), reinterpret_cast<LPARAM>(&item));
    }
    HWND page = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 433, 337, strip, nullptr, nullptr,
                                nullptr);
    for (int top : {24, 113})
        CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 8, top, 417, 89, page, nullptr, nullptr, nullptr);
    DestroyWindow(window);
}


std::string Root(char letter)
{
    return std::string(1, letter) + ":\\";
}

void VolumeName(char letter)
{
    char name[MAX_PATH + 1], fileSystem[MAX_PATH + 1];
    DWORD serial;
    GetVolumeInformationA(Root(letter).c_str(), name, sizeof name, &serial, nullptr, nullptr, fileSystem,
                          sizeof fileSystem);
}

void FreeSpace(char letter)
{
    ULARGE_INTEGER available, total;
    GetDiskFreeSpaceExA(Root(letter).c_str(), &available, &total, nullptr);
}

void ReadBiosValue(const char* name)
{
    foundation::RegKey key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Hardware\\Description\\System", 0, KEY_READ, key.put()) != 0)
        return;
    BYTE data[2048];
    DWORD type = 0, size = sizeof data;
    RegQueryValueExA(key.get(), name, nullptr, &type, data, &size);
}

// One GetObject("winmgmts:...") and InstancesOf of `className`, reading
// `properties` of each instance.
void WmiQuery(const wchar_t* className, std::initializer_list<const wchar_t*> properties)
{
    foundation::ComPtr<IWbemLocator> locator;
    CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator, locator.put_void());
    foundation::ComPtr<IWbemServices> services;
    BSTR space = SysAllocString(L"root\\cimv2");
    locator->ConnectServer(space, nullptr, nullptr, nullptr, 0, nullptr, nullptr, services.put());
    SysFreeString(space);
    CoSetProxyBlanket(services.get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                      RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
    foundation::ComPtr<IEnumWbemClassObject> instances;
    BSTR name = SysAllocString(className);
    services->CreateInstanceEnum(name, WBEM_FLAG_RETURN_IMMEDIATELY | WBEM_FLAG_FORWARD_ONLY, nullptr, instances.put());
    SysFreeString(name);
    for (;;) {
        foundation::ComPtr<IWbemClassObject> object;
        ULONG returned = 0;
        if (instances->Next(WBEM_INFINITE, 1, object.put(), &returned) != WBEM_S_NO_ERROR || returned == 0)
            break;
        for (const wchar_t* property : properties) {
            VARIANT value;
            VariantInit(&value);
            object->Get(property, 0, &value, nullptr, nullptr);
            VariantClear(&value);
        }
    }
}

void BareSequence()
{
    // The drives, each by its name, and the first one's volume boxes.
    std::vector<char> letters;
    DWORD present = GetLogicalDrives();
    for (int i = 0; i < 26; ++i)
        if (present & (1u << i))
            letters.push_back(static_cast<char>('A' + i));
    for (char letter : letters) {
        if (GetDriveTypeA(Root(letter).c_str()) == DRIVE_REMOTE) {
            char device[] = {letter, ':', '\0'}, share[MAX_PATH];
            DWORD size = sizeof share;
            WNetGetConnectionA(device, share, &size);
        } else {
            VolumeName(letter);
        }
    }
    char first = letters.front();
    GetDriveTypeA(Root(first).c_str());
    for (int box = 0; box < 3; ++box)  // serial number, file system, volume name
        VolumeName(first);
    for (int read = 0; read < 4; ++read)  // total; total and available; available
        FreeSpace(first);

    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExA(&version);

    GetVersionExA(&version);  // the BIOS reader's platform
    for (const char* name : {"SystemBiosDate", "SystemBiosVersion", "VideoBiosDate", "VideoBiosVersion"})
        ReadBiosValue(name);

    std::vector<DWORD> ids(1024);
    DWORD returned = 0;
    EnumProcesses(ids.data(), static_cast<DWORD>(ids.size() * sizeof(DWORD)), &returned);
    for (DWORD i = 0; i < returned / sizeof(DWORD); ++i) {
        HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, ids[i]);
        if (!process)
            continue;
        std::vector<HMODULE> modules(1024);
        DWORD needed = 0;
        if (EnumProcessModules(process, modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)),
                               &needed)) {
            PROCESS_MEMORY_COUNTERS counters{};
            counters.cb = sizeof counters;
            GetProcessMemoryInfo(process, &counters, sizeof counters);
            char name[260];
            GetModuleBaseNameA(process, modules[0], name, sizeof name);
            GetModuleFileNameExA(process, modules[0], name, sizeof name);
        }
        CloseHandle(process);
    }

    WmiQuery(L"Win32_BaseBoard", {L"Manufacturer", L"Product"});

    WSADATA data;
    WSAStartup(MAKEWORD(1, 1), &data);
    char host[256];
    gethostname(host, sizeof host);
    WSACleanup();

    HMODULE shell = LoadLibraryA("shlwapi.dll");
    auto getVersion =
        reinterpret_cast<DLLGETVERSIONPROC>(reinterpret_cast<void*>(GetProcAddress(shell, "DllGetVersion")));
    DLLVERSIONINFO dll{};
    dll.cbSize = sizeof dll;
    getVersion(&dll);
    FreeLibrary(shell);

    char user[UNLEN + 1];
    DWORD size = sizeof user;
    GetUserNameA(user, &size);

    MEMORYSTATUS memory{};
    memory.dwLength = sizeof memory;
    GlobalMemoryStatus(&memory);

    WmiQuery(L"Win32_Processor", {L"Name"});
    WmiQuery(L"Win32_Processor", {L"DeviceID", L"Availability", L"AddressWidth", L"CpuStatus", L"CurrentClockSpeed",
                                  L"MaxClockSpeed", L"L2CacheSize", L"L2CacheSpeed", L"VoltageCaps", L"Name"});
}

}  // namespace

int main()
{
    const char* runsText = std::getenv("RUNS");
    int runs = runsText ? std::max(1, std::atoi(runsText)) : 15;
    foundation::ComScope com;
    StateOnlyDriver stateOnly;

    auto stateOnlyLoad = [&] {
        ui::ScopedDriver installed(stateOnly);
        LoadWindow();
    };
    // Warming up: the first WMI connection of a process loads the provider.
    BareSequence();
    LoadWindow();
    stateOnlyLoad();

    // Each turn's ratios are taken against that turn's bare sequence, so
    // that a busy machine slows both sides of a ratio alike.
    std::vector<double> bare, real, state, realRatio, stateRatio, controls, bareWindow, windowRatio;
    for (int i = 0; i < runs; ++i) {
        controls.push_back(Milliseconds(CreateControls));
        bareWindow.push_back(Milliseconds(BareWindow));
        bare.push_back(Milliseconds(BareSequence));
        real.push_back(Milliseconds(LoadWindow));
        state.push_back(Milliseconds(stateOnlyLoad));
        realRatio.push_back(real.back() / bare.back());
        stateRatio.push_back(state.back() / bare.back());
        windowRatio.push_back(real.back() / (bare.back() + bareWindow.back()));
    }
    std::printf("system-information window, %d runs (median, least):\n", runs);
    std::printf("  bare sequence of the calls:      %7.1f ms %7.1f ms\n", Median(bare), Least(bare));
    std::printf("  loading with real windows:       %7.1f ms %7.1f ms  ratio %.2f (least %.2f)\n", Median(real),
                Least(real), Median(realRatio), Least(real) / Least(bare));
    std::printf("  of which making the controls:    %7.1f ms %7.1f ms\n", Median(controls), Least(controls));
    std::printf("  a bare window of the first tab:  %7.1f ms %7.1f ms\n", Median(bareWindow), Least(bareWindow));
    std::printf("  real windows against the bare sequence and the bare window: ratio %.2f (least %.2f)\n",
                Median(windowRatio), Least(real) / (Least(bare) + Least(bareWindow)));
    std::printf("  loading kept in its state only:  %7.1f ms %7.1f ms  ratio %.2f (least %.2f)\n", Median(state),
                Least(state), Median(stateRatio), Least(state) / Least(bare));
    return 0;
}
