// How a transfer's reports reach the thread that asked for it: any thread
// queues a report, and a message-only window of the asking thread takes them
// off the queue, one per message, when that thread's message loop runs (the
// main loop, a modal window's loop, a message box's). So the handlers run
// where every other handler of the program runs.
//
// Reports carry the serial number of their request; only the current
// request's are delivered, so once a request is aborted or replaced nothing
// of it that is still queued reaches the receiver. A progress report waiting
// in the queue is replaced by the next one of the same stage.
//
// The receiving thread can hold the reports (HeldReports): they wait in the
// queue, whatever loop runs meanwhile, and are delivered in order once the
// hold ends, unless the request is aborted or replaced before.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace liveupdate {

struct HttpReport {
    unsigned serial = 0;  // the request it belongs to
    int stage = 0;
    int total = 0;
    int done = 0;
    int errorCode = 0;  // with the error stage
    std::string errorText;
};

class HttpChannel : public std::enable_shared_from_this<HttpChannel> {
    struct MadeByCreate {};

public:
    using Receiver = std::function<void(const HttpReport&)>;

    // Made on the thread that receives; raises the system's error when its
    // window cannot be made.
    static std::shared_ptr<HttpChannel> Create(Receiver receiver);
    HttpChannel(MadeByCreate, Receiver receiver) : receiver_(std::move(receiver)) {}
    ~HttpChannel();
    HttpChannel(const HttpChannel&) = delete;
    HttpChannel& operator=(const HttpChannel&) = delete;

    // Any thread. `coalesce`: the report may replace the one waiting before
    // it, when that is of the same request and stage.
    void Post(const HttpReport& report, bool coalesce = false);

    // The receiving thread: whose reports are delivered from now on (0:
    // nobody's); the others' are dropped, queued or not.
    void SetCurrent(unsigned serial);

    // The receiving thread: nothing more is delivered and the window goes.
    // Safe inside a delivery: the channel lives until that delivery returns.
    void Close();

private:
    friend class HeldReports;
    // The receiving thread: reports wait from Hold until the last Release.
    void Hold();
    void Release();

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Takes one report off the queue and hands it to the receiver.
    void DeliverOne();
    // With the mutex held: posts the queue's message when reports wait,
    // none is posted and nothing holds them.
    void Signal();

    std::mutex mutex_;  // guards the queue, the serial and the window's life
    std::deque<HttpReport> queue_;
    bool signalled_ = false;  // a message for the queue waits in the window's queue
    int held_ = 0;
    unsigned current_ = 0;
    HWND window_ = nullptr;
    Receiver receiver_;  // used on the receiving thread only
};

// Holds a channel's reports for as long as it lives (on the receiving
// thread); a default one holds nothing.
class HeldReports {
public:
    HeldReports() = default;
    explicit HeldReports(std::shared_ptr<HttpChannel> channel);
    ~HeldReports();
    HeldReports(HeldReports&& other) noexcept = default;
    HeldReports& operator=(HeldReports&&) = delete;

private:
    std::shared_ptr<HttpChannel> channel_;
};

}  // namespace liveupdate
