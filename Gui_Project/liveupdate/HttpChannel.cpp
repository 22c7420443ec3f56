/*
 * Carries reports from worker threads to one receiving thread through a locked queue and a
 * message-only window. Post queues a report and Signal posts a window message, on which WindowProc
 * calls DeliverOne to take one report and run the receiver outside the lock. The queue, the
 * current serial, the hold count and the window handle are shared under the mutex. Close has to
 * run on the thread that called Create, since that thread owns the window.
 */
#include "liveupdate/HttpChannel.h"

#include "foundation/Error.h"
#include "ui/SystemCallback.h"

namespace liveupdate {
namespace {

constexpr char kClassName[] = "BrindollHttpReports";
// Posted to the channel's window while reports wait in its queue.
constexpr UINT kReportsWaiting = WM_APP + 0x210;

void RegisterClassOnce(WNDPROC procedure)
{
    // The static runs its initialiser once for the process, so every later channel shares the
    // class registered by the first.
    static const bool registered = [procedure] {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kClassName;
        return RegisterClassExA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    if (!registered)
        foundation::RaiseLastError(GetLastError());
}

}  // namespace

std::shared_ptr<HttpChannel> HttpChannel::Create(Receiver receiver)
{
    RegisterClassOnce(&HttpChannel::WindowProc);
    auto channel = std::make_shared<HttpChannel>(MadeByCreate{}, std::move(receiver));
    channel->window_ = CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                       GetModuleHandleA(nullptr), nullptr);
    if (!channel->window_)
        foundation::RaiseLastError(GetLastError());
    // The window keeps a bare pointer that owns nothing; Close clears it before the window is
    // destroyed.
    SetWindowLongPtrA(channel->window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(channel.get()));
    return channel;
}

HttpChannel::~HttpChannel()
{
    // Closed by its owner on the receiving thread; a worker may hold the
    // last reference, and a worker cannot destroy another thread's window.
}

void HttpChannel::Post(const HttpReport& report, bool coalesce)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!window_ || report.serial != current_)
        return;
    // Only the newest waiting report is compared, so the order of stages is kept: with done 10
    // waiting, done 20 of the same stage takes its place, but not once another stage has been
    // queued between them.
    if (coalesce && !queue_.empty() && queue_.back().serial == report.serial &&
        queue_.back().stage == report.stage) {
        queue_.back() = report;
        return;
    }
    queue_.push_back(report);
    Signal();
}

void HttpChannel::Signal()
{
    // One message stands for the whole queue: DeliverOne posts the next.
    if (signalled_ || held_ > 0 || queue_.empty())
        return;
    // A failed post leaves signalled_ false, so a later Signal tries again.
    signalled_ = PostMessageA(window_, kReportsWaiting, 0, 0) != FALSE;
}

void HttpChannel::Hold()
{
    std::lock_guard<std::mutex> lock(mutex_);
    ++held_;
}

void HttpChannel::Release()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Holds nest: with two alive, the first release leaves held_ at 1 and the reports still wait.
    if (--held_ == 0 && window_)
        Signal();
}

void HttpChannel::SetCurrent(unsigned serial)
{
    std::lock_guard<std::mutex> lock(mutex_);
    current_ = serial;
    // A message already posted may now find the queue empty; DeliverOne then just returns.
    std::erase_if(queue_, [serial](const HttpReport& r) { return r.serial != serial; });
}

void HttpChannel::Close()
{
    HWND window = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Once the handle is null under the lock, Post queues nothing more, and a second Close
        // finds no window to destroy.
        std::swap(window, window_);
        queue_.clear();
        current_ = 0;
    }
    receiver_ = nullptr;
    if (window) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
}

void HttpChannel::DeliverOne()
{
    HttpReport report;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // This message is used up even if nothing can be delivered now; left true, the flag would
        // stop Release from posting another.
        signalled_ = false;
        if (!window_ || held_ > 0 || queue_.empty())
            return;
        report = std::move(queue_.front());
        queue_.pop_front();
        // The next message is posted before the receiver runs, so a modal loop opened inside the
        // receiver still gets the later reports.
        Signal();
    }
    // The receiver may close this channel or make a new one: it runs from a
    // copy, and the caller keeps the channel alive.
    Receiver receiver = receiver_;
    if (receiver)
        ui::CalledBySystem([&] { receiver(report); });
}

HeldReports::HeldReports(std::shared_ptr<HttpChannel> channel) : channel_(std::move(channel))
{
    if (channel_)
        channel_->Hold();
}

HeldReports::~HeldReports()
{
    if (channel_)
        channel_->Release();
}

LRESULT CALLBACK HttpChannel::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kReportsWaiting) {
        if (auto* channel = reinterpret_cast<HttpChannel*>(GetWindowLongPtrA(window, GWLP_USERDATA))) {
            std::shared_ptr<HttpChannel> keep = channel->shared_from_this();
            keep->DeliverOne();
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace liveupdate
