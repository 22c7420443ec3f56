// Small owners for the Win32 handles lomarin uses: each frees its handle
// when it goes.
#pragma once

#include <windows.h>

#include <utility>

namespace lomarin {

// Sole owner of one handle: it can be moved but not copied, so Free runs once for it.
// MinusOneIsNone is for handle kinds whose failure value is INVALID_HANDLE_VALUE.
template <typename H, auto Free, bool MinusOneIsNone = false>
class Owned {
public:
    Owned() = default;
    explicit Owned(H h) : h_(h) {}
    ~Owned() { reset(); }
    Owned(Owned&& o) noexcept : h_(std::exchange(o.h_, H{})) {}
    Owned& operator=(Owned&& o) noexcept
    {
        // Without this test, moving an object onto itself would free its handle and leave it
        // empty.
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, H{});
        }
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    H get() const { return h_; }
    // For calls that return a handle through a pointer; the old handle is freed first, as the call
    // overwrites it unseen.
    H* put()
    {
        reset();
        return &h_;
    }
    explicit operator bool() const { return Valid(h_); }
    // The new handle must not be the one already held, which would be freed and then kept.
    void reset(H h = H{})
    {
        if (Valid(h_))
            Free(h_);
        h_ = h;
    }

private:
    static bool Valid(H h)
    {
        if constexpr (MinusOneIsNone)
            return h != H{} && h != INVALID_HANDLE_VALUE;
        else
            return h != H{};
    }

    H h_{};
};

namespace detail {
inline void CloseKernel(HANDLE h) { ::CloseHandle(h); }
inline void CloseKey(HKEY h) { ::RegCloseKey(h); }
inline void CloseFind(HANDLE h) { ::FindClose(h); }
inline void DeleteGdi(HGDIOBJ h) { ::DeleteObject(h); }
inline void DeleteMemoryDc(HDC h) { ::DeleteDC(h); }
inline void UnloadLibrary(HMODULE h) { ::FreeLibrary(h); }
}  // namespace detail

using KernelHandle = Owned<HANDLE, detail::CloseKernel, true>;
using FindHandle = Owned<HANDLE, detail::CloseFind, true>;
using RegKey = Owned<HKEY, detail::CloseKey>;
using GdiObject = Owned<HGDIOBJ, detail::DeleteGdi>;
using MemoryDc = Owned<HDC, detail::DeleteMemoryDc>;
using Library = Owned<HMODULE, detail::UnloadLibrary>;

// Selects an object into a drawing context and puts the previous one back.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
    // Should run while the context still exists and before the selected object is deleted, so
    // declare this after the owners of both.
    ~SelectedObject() { ::SelectObject(dc_, previous_); }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace lomarin
