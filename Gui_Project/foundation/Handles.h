// Small owners for Win32 handles: each closes its handle when it goes.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <wininet.h>

#include <utility>

namespace foundation {

// Traits: the handle type, how to close it, and which values mean "none".
template <typename Traits>
class UniqueHandle {
public:
    using H = typename Traits::Handle;

    UniqueHandle() = default;
    explicit UniqueHandle(H h) : h_(h) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(UniqueHandle&& o) noexcept : h_(std::exchange(o.h_, H{})) {}
    UniqueHandle& operator=(UniqueHandle&& o) noexcept
    {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, H{});
        }
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    H get() const { return h_; }
    H* put() { reset(); return &h_; }
    H release() { return std::exchange(h_, H{}); }
    explicit operator bool() const { return Traits::Valid(h_); }
    void reset(H h = H{})
    {
        if (Traits::Valid(h_))
            Traits::Close(h_);
        h_ = h;
    }

private:
    H h_{};
};

namespace detail {
template <typename T, auto CloseFn, bool MinusOneIsNone = false>
struct Traits {
    using Handle = T;
    static bool Valid(T h)
    {
        if constexpr (MinusOneIsNone)
            return h != nullptr && h != INVALID_HANDLE_VALUE;
        else
            return h != nullptr;
    }
    static void Close(T h) { CloseFn(h); }
};
inline void CloseHandleFn(HANDLE h) { ::CloseHandle(h); }
inline void CloseKeyFn(HKEY h) { ::RegCloseKey(h); }
inline void FindCloseFn(HANDLE h) { ::FindClose(h); }
inline void FindCloseUrlCacheFn(HANDLE h) { ::FindCloseUrlCache(h); }
inline void DeleteObjectFn(HGDIOBJ h) { ::DeleteObject(h); }
inline void FreeLibraryFn(HMODULE h) { ::FreeLibrary(h); }
inline void DestroyIconFn(HICON h) { ::DestroyIcon(h); }
inline void DeleteDcFn(HDC h) { ::DeleteDC(h); }
inline void HeapFreeFn(char* p) { ::HeapFree(::GetProcessHeap(), 0, p); }
inline void HeapFreeWideFn(wchar_t* p) { ::HeapFree(::GetProcessHeap(), 0, p); }
}  // namespace detail

// Files, processes, mutexes: INVALID_HANDLE_VALUE and null both count as none.
using FileHandle = UniqueHandle<detail::Traits<HANDLE, detail::CloseHandleFn, true>>;
using KernelHandle = FileHandle;
using FindHandle = UniqueHandle<detail::Traits<HANDLE, detail::FindCloseFn, true>>;
// An enumeration of the internet cache (FindFirstUrlCacheEntry).
using UrlCacheFind = UniqueHandle<detail::Traits<HANDLE, detail::FindCloseUrlCacheFn>>;
using RegKey = UniqueHandle<detail::Traits<HKEY, detail::CloseKeyFn>>;
using GdiObject = UniqueHandle<detail::Traits<HGDIOBJ, detail::DeleteObjectFn>>;
using Library = UniqueHandle<detail::Traits<HMODULE, detail::FreeLibraryFn>>;
using IconHandle = UniqueHandle<detail::Traits<HICON, detail::DestroyIconFn>>;
// A text the system allocated on the process heap for the caller to free.
using HeapText = UniqueHandle<detail::Traits<char*, detail::HeapFreeFn>>;
using HeapWideText = UniqueHandle<detail::Traits<wchar_t*, detail::HeapFreeWideFn>>;
// A drawing context of our own making (CreateCompatibleDC, CreateDC).
using MemoryDc = UniqueHandle<detail::Traits<HDC, detail::DeleteDcFn>>;

// A window's drawing context from GetDC, given back to the window when it goes.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(::GetDC(window)) {}
    ~WindowDc()
    {
        if (dc_)
            ::ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;

    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// The drawing of one WM_PAINT: BeginPaint now, EndPaint when it goes.
class PaintScope {
public:
    explicit PaintScope(HWND window) : window_(window), dc_(::BeginPaint(window, &paint_)) {}
    ~PaintScope() { ::EndPaint(window_, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    HDC get() const { return dc_; }
    const PAINTSTRUCT& info() const { return paint_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// Selects an object into a drawing context and puts the previous one back.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(::SelectObject(dc, object)) {}
    ~SelectedObject() { ::SelectObject(dc_, previous_); }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// COM on this thread for as long as it lives (apartment-threaded, as the
// shell objects want); uninitialises only when its own call succeeded.
class ComScope {
public:
    ComScope() : ok_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComScope()
    {
        if (ok_)
            ::CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool ok_;
};

// One reference to a COM object, released when it goes.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T** put() { reset(); return &p_; }
    void** put_void() { return reinterpret_cast<void**>(put()); }
    explicit operator bool() const { return p_ != nullptr; }
    void reset()
    {
        if (p_)
            std::exchange(p_, nullptr)->Release();
    }

private:
    T* p_ = nullptr;
};

}  // namespace foundation
