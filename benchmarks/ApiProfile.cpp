/*
 * Measures time by swapping function pointers: import table entries and two shell link method
 * table entries are pointed at wrappers, and each wrapper holds a Timing object while the real
 * function runs. The BENCH_PROFILED list is expanded into the slot numbers, the printed names and
 * the patch table, so a name added there reaches all three. Timing adds into the global counts by
 * slot, and Print turns those into sorted rows. The original pointers are kept in patched, from
 * which the destructor writes them back.
 */
#include "ApiProfile.h"

#include <windows.h>
#include <objbase.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <vector>

// The functions timed, by their names in the import table.
#define BENCH_PROFILED(X)                                                                                   \
    X(RegOpenKeyExA) X(RegOpenKeyA) X(RegEnumKeyExA) X(RegEnumValueA) X(RegQueryValueExA) X(RegCloseKey)    \
    X(RegEnumKeyExW) X(RegEnumValueW) X(RegQueryValueExW) X(RegOpenKeyExW) X(RegCreateKeyExW)                 \
    X(RegDeleteValueW) X(RegSetValueExW) X(RegQueryInfoKeyW) X(FlushFileBuffers) X(GetFileAttributesW)        \
    X(GetFileAttributesA) X(FindFirstFileA) X(FindNextFileA) X(FindClose) X(GetDriveTypeA)                  \
    X(FindFirstFileW) X(FindNextFileW) X(WideCharToMultiByte) X(GetFinalPathNameByHandleA)                  \
    X(GetFinalPathNameByHandleW) X(SetFileInformationByHandle) X(CompareStringOrdinal) X(DeleteFileA)       \
    X(GetFullPathNameA)                                                                                      \
    X(GetVolumeInformationA) X(GetLogicalDrives) X(SetErrorMode) X(GetSystemDirectoryA)                     \
    X(GetWindowsDirectoryA) X(MultiByteToWideChar) X(CoCreateInstance) X(CoInitializeEx) X(CoUninitialize)  \
    X(PeekMessageA) X(TranslateMessage) X(DispatchMessageA) X(SendMessageA) X(InvalidateRect)               \
    X(UpdateWindow) X(SetWindowTextA) X(GetTickCount) X(GetTickCount64) X(CreateFileA) X(CloseHandle)       \
    X(BeginPaint) X(EndPaint) X(BitBlt) X(CreateCompatibleDC) X(CreateCompatibleBitmap) X(DeleteDC)         \
    X(DeleteObject) X(SelectObject) X(DrawTextA) X(CreateFontIndirectA) X(FillRect) X(StretchBlt)        \
    X(CreateWindowExA) X(ShowWindow) X(SetWindowPos) X(SetForegroundWindow) X(Shell_NotifyIconA)           \
    X(LoadImageA) X(LoadBitmapA) X(LoadIconA) X(LoadCursorA) X(RegisterClassExA) X(RegisterClassA)         \
    X(CreateMutexA) X(RegCreateKeyExA) X(RegSetValueExA) X(RegDeleteKeyA) X(CreateDirectoryA)               \
    X(InitCommonControlsEx) X(GetDC) X(ReleaseDC) X(GetTextExtentPoint32A) X(CreateFontA)                  \
    X(DestroyWindow) X(SetWindowLongPtrA) X(GetWindowLongPtrA) X(SetPropA) X(GetPropA) X(FindResourceA)      \
    X(CreateSolidBrush) X(DefWindowProcA) X(CallWindowProcA) X(EnableWindow) X(IsWindowVisible)             \
    X(GetClientRect) X(SystemParametersInfoA) X(SetCursor) X(EnumThreadWindows) X(GetWindow) X(ReadFile)    \
    X(WriteFile) X(SaveDC) X(RestoreDC) X(GetClipBox) X(SetTextColor) X(SetBkColor) X(DrawEdge) X(TextOutA)

namespace bench {
namespace {

// One number per timed function, in list order, then the two shell link methods, which are not
// imports. kSlots comes last and so equals their count; it sizes kNames and counts.
enum Slot {
#define BENCH_SLOT(name) k##name,
    BENCH_PROFILED(BENCH_SLOT)
#undef BENCH_SLOT
    kPersistFileLoad,
    kShellLinkGetPath,
    kSlots
};

// Indexed by Slot, so the two names written by hand must keep the order of the last two slots. A
// slot added to the enum but not here would leave Print a null name.
const char* const kNames[kSlots] = {
#define BENCH_NAME(name) #name,
    BENCH_PROFILED(BENCH_NAME)
#undef BENCH_NAME
    "IPersistFile::Load",
    "IShellLinkA::GetPath",
};

struct Counts {
    long long calls = 0;
    long long self = 0;  // performance-counter ticks
};

// The profile is of the whole program: the stand-ins are plain functions.
Counts counts[kSlots];
long long started = 0;
long long childTicks[64];  // per nesting depth: ticks spent in listed calls below
int depth = 0;

long long Now()
{
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// Times one call of a listed function.
class Timing {
public:
    explicit Timing(Slot slot) : slot_(slot), start_(Now())
    {
        // Each nested call gets a level of its own, zeroed because an earlier call at the same
        // depth left its sum there.
        if (depth < 63)
            childTicks[++depth] = 0;
    }
    ~Timing()
    {
        long long spent = Now() - start_;
        counts[slot_].calls += 1;
        // Self time is the whole span less the listed calls made inside it. If DispatchMessageA
        // takes 100 ticks and a BitBlt within it 30, BitBlt adds 30 to its own self time and to
        // the level above, and DispatchMessageA then gets 100 - 30 = 70.
        counts[slot_].self += spent - childTicks[depth];
        --depth;
        // The caller's level is charged the full span, not the self part, so that time spent
        // deeper down is taken off the caller too.
        childTicks[depth] += spent;
    }

private:
    Slot slot_;
    long long start_;
};

template <typename Function, Slot S>
struct StandIn;

// Takes a function pointer type apart so that Call has the very signature of the function it
// replaces. The slot is part of the type, which gives functions of equal signature separate real
// pointers and counts.
template <typename R, typename... Args, Slot S>
struct StandIn<R (*)(Args...), S> {
    static inline R (*real)(Args...) = nullptr;
    static R Call(Args... args)
    {
        // Lives until real has returned, so its destructor takes the end time after the call.
        Timing timing(S);
        return real(args...);
    }
};

struct Patch {
    const char* name;
    void* standIn;
    void** real;
};

const Patch kPatches[] = {
#define BENCH_PATCH(name)                                                                                   \
    {#name, reinterpret_cast<void*>(&StandIn<decltype(&::name), k##name>::Call),                              \
     reinterpret_cast<void**>(&StandIn<decltype(&::name), k##name>::real)},
    BENCH_PROFILED(BENCH_PATCH)
#undef BENCH_PATCH
};

// The tables may lie in read-only pages, so the page is made writable for the store and then gets
// its old protection back. The second call passes old again because VirtualProtect fails without a
// place to write the previous protection.
void WriteSlot(void** slot, void* value)
{
    DWORD old = 0;
    ::VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old);
    *slot = value;
    ::VirtualProtect(slot, sizeof *slot, old, &old);
}

struct Patched {
    void** slot;
    void* original;
};
std::vector<Patched> patched;

// Points the program's import table entries of the listed functions at
// their stand-ins.
void PatchImports()
{
    // A null name gives the module of the running program itself, so the import tables of other
    // loaded modules stay as they are.
    auto* base = reinterpret_cast<BYTE*>(::GetModuleHandleA(nullptr));
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // The descriptors end with one whose Name is zero, and the entries of each library with a zero
    // one, so no counts are needed.
    for (auto* library = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); library->Name;
         ++library) {
        // Two arrays run in parallel: the loader overwrites the FirstThunk one with addresses,
        // while the OriginalFirstThunk one keeps the names. Entry n of the first holds the address
        // of the function named by entry n of the second.
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(
            base + (library->OriginalFirstThunk ? library->OriginalFirstThunk : library->FirstThunk));
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // An import by ordinal has no name to compare, so it stays untimed.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            for (const Patch& patch : kPatches) {
                if (std::strcmp(reinterpret_cast<const char*>(byName->Name), patch.name) != 0)
                    continue;
                void** slot = reinterpret_cast<void**>(&slots->u1.Function);
                *patch.real = *slot;
                patched.push_back({slot, *slot});
                WriteSlot(slot, patch.standIn);
            }
        }
    }
}

// The shell link's methods are reached through its method tables, shared by
// every shell link object of the process.
HRESULT(STDMETHODCALLTYPE* realLoad)(IPersistFile*, LPCOLESTR, DWORD) = nullptr;
HRESULT(STDMETHODCALLTYPE* realGetPath)(IShellLinkA*, LPSTR, int, WIN32_FIND_DATAA*, DWORD) = nullptr;

HRESULT STDMETHODCALLTYPE TimedLoad(IPersistFile* self, LPCOLESTR name, DWORD mode)
{
    Timing timing(kPersistFileLoad);
    return realLoad(self, name, mode);
}

HRESULT STDMETHODCALLTYPE TimedGetPath(IShellLinkA* self, LPSTR path, int size, WIN32_FIND_DATAA* found,
                                       DWORD flags)
{
    Timing timing(kShellLinkGetPath);
    return realGetPath(self, path, size, found, flags);
}

// Makes one shell link only to reach the method tables, then releases it; the changed entries also
// serve links made later. If the object or its IPersistFile cannot be had, neither method is
// patched and the profile goes on without them.
void PatchShellLink()
{
    IShellLinkA* link = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                  reinterpret_cast<void**>(&link))))
        return;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        void** fileMethods = *reinterpret_cast<void***>(file);
        void** linkMethods = *reinterpret_cast<void***>(link);
        // IPersistFile: IUnknown's three, GetClassID, IsDirty, Load.
        realLoad = reinterpret_cast<decltype(realLoad)>(fileMethods[5]);
        patched.push_back({&fileMethods[5], fileMethods[5]});
        WriteSlot(&fileMethods[5], reinterpret_cast<void*>(&TimedLoad));
        // IShellLinkA: IUnknown's three, GetPath.
        realGetPath = reinterpret_cast<decltype(realGetPath)>(linkMethods[3]);
        patched.push_back({&linkMethods[3], linkMethods[3]});
        WriteSlot(&linkMethods[3], reinterpret_cast<void*>(&TimedGetPath));
        file->Release();
    }
    link->Release();
}

}  // namespace

ApiProfile::ApiProfile()
{
    // COM stays initialised while the profile lives: the shell link's code
    // must stay loaded.
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Done before the imports are patched, so the CoCreateInstance in it goes straight to the
    // system.
    PatchShellLink();
    PatchImports();
    Reset();
}

ApiProfile::~ApiProfile()
{
    // Newest first, so a slot recorded twice ends up with its oldest pointer. This has to precede
    // CoUninitialize, which may unload the library holding the shell link's method tables.
    for (auto it = patched.rbegin(); it != patched.rend(); ++it)
        WriteSlot(it->slot, it->original);
    patched.clear();
    ::CoUninitialize();
}

void ApiProfile::Reset()
{
    for (Counts& c : counts)
        c = {};
    // Call Reset only while no listed call is running: a Timing still alive here would later count
    // depth down below zero.
    depth = 0;
    childTicks[0] = 0;
    started = Now();
}

void ApiProfile::Print(std::FILE* out, const char* title, int top) const
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    // Ticks per millisecond: a frequency of 10,000,000 per second gives 10,000.
    double perMs = static_cast<double>(frequency.QuadPart) / 1000.0;
    // Read before the rows are built, so sorting and printing are not part of the wall time.
    long long wall = Now() - started;
    struct Row {
        const char* name;
        long long calls;
        long long self;
    };
    std::vector<Row> rows;
    long long listed = 0;
    for (int i = 0; i < kSlots; ++i) {
        if (counts[i].calls) {
            rows.push_back({kNames[i], counts[i].calls, counts[i].self});
            listed += counts[i].self;
        }
    }
    // Self times of nested calls do not overlap, so the wall time less their sum is what passed
    // outside them. The row is sorted with the others and can fall below the top entries; its zero
    // calls mark it for the shorter format.
    rows.push_back({"(outside the listed calls)", 0, wall - listed});
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.self > b.self; });
    std::fprintf(out, "  profile of %s: %.0f ms\n", title, static_cast<double>(wall) / perMs);
    for (int i = 0; i < top && i < static_cast<int>(rows.size()); ++i) {
        const Row& row = rows[i];
        double ms = static_cast<double>(row.self) / perMs;
        // With 20 calls taking 5 ms together, the last column is 1000 * 5 / 20 = 250.0 us. The
        // other branch has no such column, as it would divide by zero.
        if (row.calls)
            std::fprintf(out, "    %-28s %8lld calls %9.0f ms %5.1f%% %8.1f us/call\n", row.name, row.calls, ms,
                         100.0 * static_cast<double>(row.self) / static_cast<double>(wall),
                         1000.0 * ms / static_cast<double>(row.calls));
        else
            std::fprintf(out, "    %-28s %14s %9.0f ms %5.1f%%\n", row.name, "", ms,
                         100.0 * static_cast<double>(row.self) / static_cast<double>(wall));
    }
}

}  // namespace bench
