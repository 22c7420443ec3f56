#include "liveupdate/HttpTransfer.h"

#include <wininet.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

#include "foundation/Error.h"
#include "foundation/ListedFile.h"
#include "foundation/LongPath.h"
#include "foundation/ProgramVersion.h"
#include "liveupdate/HttpRedirect.h"
#include "liveupdate/InternetErrors.h"
#include "ui/PumpSlice.h"

namespace liveupdate {
namespace {

constexpr DWORD kBufferSize = 256 * 1024;
constexpr int kMaxRedirects = 10;
constexpr ULONGLONG kProgressEveryMs = 30;
// How long Abort waits for the worker to let go of the receive file.
constexpr DWORD kReleaseWaitMs = 5000;

constexpr DWORD kOpenFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                             INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI;

struct Aborted {};

foundation::KernelHandle NewEvent()
{
    return foundation::KernelHandle(CreateEventA(nullptr, TRUE, FALSE, nullptr));
}

// What WinINet's callbacks work with. It lives until the request handle has
// closed, so an operation still pending when the worker stops (its buffer
// included) completes into memory that is still there.
struct InternetCalls {
    HttpTransfer* transfer = nullptr;
    std::function<void(int stage)> reportStage;
    foundation::KernelHandle completed = NewEvent();  // an asynchronous call has completed
    foundation::KernelHandle closed = NewEvent();     // the request handle has closed
    std::atomic<HINTERNET> created{nullptr};
    DWORD_PTR result = 0;
    DWORD error = 0;
    // Two buffers: the body's next piece arrives in one while the worker
    // writes the other.
    INTERNET_BUFFERSA buffers[2]{};
    std::vector<char> data[2] = {std::vector<char>(kBufferSize), std::vector<char>(kBufferSize)};
};

void CALLBACK StatusCallback(HINTERNET, DWORD_PTR context, DWORD status, LPVOID info, DWORD)
{
    auto* calls = reinterpret_cast<InternetCalls*>(context);
    if (!calls)
        return;  // the session's own notices
    switch (status) {
    case INTERNET_STATUS_RESOLVING_NAME:
        calls->reportStage(kStageResolve);
        break;
    case INTERNET_STATUS_CONNECTING_TO_SERVER:
        calls->reportStage(kStageConnect);
        break;
    case INTERNET_STATUS_SENDING_REQUEST:
        calls->reportStage(kStagePostData);
        break;
    case INTERNET_STATUS_HANDLE_CREATED: {
        HINTERNET none = nullptr;
        calls->created.compare_exchange_strong(none, reinterpret_cast<HINTERNET>(
                                                         static_cast<INTERNET_ASYNC_RESULT*>(info)->dwResult));
        break;
    }
    case INTERNET_STATUS_REQUEST_COMPLETE: {
        auto* result = static_cast<INTERNET_ASYNC_RESULT*>(info);
        calls->result = result->dwResult;
        calls->error = result->dwError;
        SetEvent(calls->completed.get());
        break;
    }
    case INTERNET_STATUS_HANDLE_CLOSING:
        SetEvent(calls->closed.get());
        break;
    }
}

// The worker's WinINet session and its one request at a time.
class Session {
public:
    Session(HANDLE abort, std::function<void(int)> reportStage) : abort_(abort)
    {
        calls_.reportStage = std::move(reportStage);
        session_ = InternetOpenA(foundation::App().ProductName.c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr,
                                 nullptr, INTERNET_FLAG_ASYNC);
        if (!session_)
            RaiseInternetError(GetLastError());
        InternetSetStatusCallbackA(session_, &StatusCallback);
    }

    // Waits for what WinINet still does with the request (after an abort,
    // until the server answers or the connection ends), then closes.
    ~Session()
    {
        CloseRequest();
        InternetCloseHandle(session_);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Sends the request for `url` and waits for the response's headers.
    void Open(const std::string& url)
    {
        CloseRequest();
        StopIfAborted();
        ResetEvent(calls_.completed.get());
        ResetEvent(calls_.closed.get());
        calls_.created = nullptr;
        request_ = InternetOpenUrlA(session_, url.c_str(), nullptr, 0, kOpenFlags, Context());
        if (request_)
            return;
        DWORD error = GetLastError();
        if (error != ERROR_IO_PENDING)
            RaiseInternetError(error);
        openPending_ = true;
        WaitForCall();
        openPending_ = false;
        request_ = reinterpret_cast<HINTERNET>(calls_.result);
        if (!request_)
            RaiseInternetError(calls_.error);
    }

    unsigned long StatusCode() const
    {
        DWORD status = 0;
        DWORD size = sizeof status;
        HttpQueryInfoA(request_, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr);
        return status;
    }

    // A header's text; nothing when the response has none.
    std::optional<std::string> Header(DWORD query) const
    {
        std::vector<char> text(256);
        DWORD size = static_cast<DWORD>(text.size());
        if (!HttpQueryInfoA(request_, query, text.data(), &size, nullptr)) {
            if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
                return std::nullopt;
            text.resize(size + 1);
            if (!HttpQueryInfoA(request_, query, text.data(), &size, nullptr))
                return std::nullopt;
        }
        return std::string(text.data(), size);
    }

    // Starts reading the body's next piece into buffer `slot`; EndRead
    // gives it.
    void BeginRead(int slot)
    {
        StopIfAborted();
        INTERNET_BUFFERSA& buffers = calls_.buffers[slot];
        buffers = INTERNET_BUFFERSA{};
        buffers.dwStructSize = sizeof buffers;
        buffers.lpvBuffer = calls_.data[slot].data();
        buffers.dwBufferLength = static_cast<DWORD>(calls_.data[slot].size());
        reading_ = slot;
        ResetEvent(calls_.completed.get());
        readPending_ = !InternetReadFileExA(request_, &buffers, IRF_ASYNC, Context());
        if (readPending_ && GetLastError() != ERROR_IO_PENDING)
            RaiseInternetError(GetLastError());
    }

    // The piece read, in Data(); 0 at the body's end. When it has not come
    // within `pauseMs`, runs `onPause` once and waits on.
    DWORD EndRead(DWORD pauseMs, const std::function<void()>& onPause)
    {
        if (readPending_) {
            if (!WaitForCall(pauseMs)) {
                onPause();
                WaitForCall();
            }
            readPending_ = false;
            if (!calls_.result)
                RaiseInternetError(calls_.error);
        }
        return calls_.buffers[reading_].dwBufferLength;
    }

    const char* Data(int slot) const { return calls_.data[slot].data(); }

    void StopIfAborted() const
    {
        if (WaitForSingleObject(abort_, 0) == WAIT_OBJECT_0)
            throw Aborted{};
    }

private:
    DWORD_PTR Context() { return reinterpret_cast<DWORD_PTR>(&calls_); }

    // Waits for the pending call to complete (true) or for `ms` to pass
    // (false); throws Aborted when the abort comes first.
    bool WaitForCall(DWORD ms = INFINITE)
    {
        HANDLE events[] = {calls_.completed.get(), abort_};
        DWORD woken = WaitForMultipleObjects(2, events, FALSE, ms);
        if (woken == WAIT_TIMEOUT)
            return false;
        if (woken != WAIT_OBJECT_0)
            throw Aborted{};
        return true;
    }

    void CloseRequest()
    {
        HINTERNET request = request_ ? request_ : calls_.created.load();
        if (!request && openPending_) {
            // Stopped before the open completed and with no handle to close:
            // the open still completes, into calls_.
            WaitForSingleObject(calls_.completed.get(), INFINITE);
            request = reinterpret_cast<HINTERNET>(calls_.result);
        }
        request_ = nullptr;
        calls_.created = nullptr;
        openPending_ = false;
        if (!request)
            return;
        InternetCloseHandle(request);
        WaitForSingleObject(calls_.closed.get(), INFINITE);
    }

    HANDLE abort_;
    InternetCalls calls_;
    HINTERNET session_ = nullptr;
    HINTERNET request_ = nullptr;
    bool openPending_ = false;
    int reading_ = 0;
    bool readPending_ = false;
};

std::optional<unsigned long long> ParseLength(const std::optional<std::string>& text)
{
    if (!text || text->empty() || text->size() > 18 ||
        !std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoull(*text);
}

int Clamp(unsigned long long value)
{
    return static_cast<int>(std::min<unsigned long long>(value, INT_MAX));
}

DWORD WINAPI RunTransfer(void* parameter)
{
    std::unique_ptr<std::shared_ptr<HttpTransfer>> transfer(static_cast<std::shared_ptr<HttpTransfer>*>(parameter));
    (*transfer)->Run();
    return 0;
}

}  // namespace

DWORD HttpTransfer::Start(HttpRequest request, std::shared_ptr<HttpChannel> channel, unsigned serial,
                          std::shared_ptr<HttpTransfer>& started)
{
    auto transfer = std::make_shared<HttpTransfer>(std::move(request), std::move(channel), serial);
    if (!transfer->abort_ || !transfer->released_)
        return GetLastError();
    // The thread owns a reference until it ends.
    auto reference = std::make_unique<std::shared_ptr<HttpTransfer>>(transfer);
    foundation::KernelHandle thread(CreateThread(nullptr, 0, &RunTransfer, reference.get(), 0, nullptr));
    if (!thread)
        return GetLastError();
    reference.release();
    started = std::move(transfer);
    return 0;
}

HttpTransfer::HttpTransfer(HttpRequest request, std::shared_ptr<HttpChannel> channel, unsigned serial)
    : request_(std::move(request)), channel_(std::move(channel)), serial_(serial), abort_(NewEvent()),
      released_(NewEvent())
{
}

void HttpTransfer::Report(int stage, unsigned long long total, unsigned long long done, bool coalesce)
{
    HttpReport report;
    report.serial = serial_;
    report.stage = stage;
    report.total = Clamp(total);
    report.done = Clamp(done);
    channel_->Post(report, coalesce);
}

void HttpTransfer::ReportError(int code, const std::string& text)
{
    HttpReport report;
    report.serial = serial_;
    report.stage = kStageError;
    report.errorCode = code;
    report.errorText = text;
    channel_->Post(report);
}

void HttpTransfer::Run()
{
    // The receive file, made new by this transfer: deleted through its own
    // handle when the transfer fails while it is open, and once it is
    // closed (for the body's check) only when its name still names a file
    // of its own, never what a link there leads to.
    std::optional<foundation::ListedFile> file;
    bool made = false;
    auto discardFile = [&] {
        if (made && !(file && file->Delete()))
            foundation::DeleteOwnFile(request_.receiveFile);
        file.reset();
        made = false;
    };
    std::optional<Session> session;
    try {
        session.emplace(abort_.get(), [this](int stage) { Report(stage, 0, 0); });
        std::string url = request_.url;
        session->Open(url);
        unsigned long status = session->StatusCode();
        for (int hops = 0; request_.allowRedirect && IsRedirectStatus(status); ++hops) {
            if (hops == kMaxRedirects)
                RaiseInternetError(ERROR_HTTP_REDIRECT_FAILED);
            url = RedirectTarget(url, session->Header(HTTP_QUERY_LOCATION).value_or(""));
            session->Open(url);
            status = session->StatusCode();
        }
        if (status != HTTP_STATUS_OK)
            foundation::Raise(static_cast<std::int32_t>(status), session->Header(HTTP_QUERY_STATUS_TEXT).value_or(""));

        std::optional<unsigned long long> length = ParseLength(session->Header(HTTP_QUERY_CONTENT_LENGTH));
        unsigned long long total = length.value_or(0);
        // Never over what is at its name: a leftover is taken away before a
        // transfer starts, and a link there is left, and what it leads to.
        file.emplace(foundation::ListedFile::CreateNew(request_.receiveFile, GENERIC_WRITE, FILE_SHARE_READ));
        if (!file->Listed())
            foundation::RaiseLastError(file->Elsewhere() ? ERROR_ACCESS_DENIED : file->Error());
        made = true;

        // The amount received reaches the window at most every 30 ms, and
        // within 30 ms when the body pauses.
        unsigned long long done = 0;
        unsigned long long reported = 0;
        ULONGLONG reportedAt = ui::PumpSlice::CounterMilliseconds();
        Report(kStageReceiveBody, total, done);
        auto reportProgress = [&] {
            if (done != reported)
                Report(kStageReceiveBody, total, done, true);
            reported = done;
            reportedAt = ui::PumpSlice::CounterMilliseconds();
        };
        int slot = 0;
        session->BeginRead(slot);
        for (;;) {
            ULONGLONG since = ui::PumpSlice::CounterMilliseconds() - reportedAt;
            DWORD got = session->EndRead(static_cast<DWORD>(since >= kProgressEveryMs ? 0 : kProgressEveryMs - since),
                                         reportProgress);
            if (got == 0)
                break;
            int filled = slot;
            slot = 1 - slot;
            session->BeginRead(slot);
            DWORD written = 0;
            if (!WriteFile(file->Handle(), session->Data(filled), got, &written, nullptr) || written != got)
                foundation::RaiseLastError(GetLastError());
            done += got;
            if (ui::PumpSlice::CounterMilliseconds() - reportedAt >= kProgressEveryMs)
                reportProgress();
        }
        session->StopIfAborted();
        // WinINet ends a body cut short by the server as if it were whole.
        if (length && done != *length)
            RaiseInternetError(ERROR_INTERNET_CONNECTION_ABORTED);
        file->Close();
        if (request_.checkBody)
            request_.checkBody(request_.receiveFile);
        reportProgress();

        completed_ = true;
        SetEvent(released_.get());
        Report(kStageComplete, total, done);
    } catch (const Aborted&) {
        discardFile();
    } catch (...) {
        foundation::Error error = foundation::CurrentError();
        discardFile();
        SetEvent(released_.get());
        ReportError(error.Number(), error.Description());
    }
    SetEvent(released_.get());
    finished_ = true;
    // ~Session waits here for WinINet to let go of what it still uses.
}

void HttpTransfer::Abort()
{
    SetEvent(abort_.get());
    WaitForSingleObject(released_.get(), kReleaseWaitMs);
    if (completed_ && !saved_)
        foundation::DeleteOwnFile(request_.receiveFile);
    saved_ = true;  // nothing of it to save or delete any more
}

void HttpTransfer::SaveTo(const std::string& path)
{
    if (!completed_ || saved_)
        foundation::Raise(5, "Invalid procedure call or argument");
    // Never a rename by path: under Wine it renames and replaces whatever the
    // names lead to at the call. Once the ".part" is checked, the file at
    // `path` goes only when it is a plain file of its folder (a link or a
    // folder there stops the save, and is left with what it leads to); then
    // the body is copied from the ".part" into a new file there, checked
    // through its own handle, and the ".part" deleted through its handle
    // (ListedFile::MoveTo).
    foundation::ListedFile received = foundation::ListedFile::OpenOwn(
        request_.receiveFile, GENERIC_READ | DELETE, foundation::OwnFileOpening::Existing,
        foundation::ListedFile::kShareAll);
    if (!received.Listed())
        received.RaiseNotOwn(request_.receiveFile);
    foundation::RemoveOwnFile(path);
    if (!received.MoveTo(path, foundation::OwnFolderPlace(foundation::LongFullPath(path))))
        foundation::RaiseLastError(received.Error());
    saved_ = true;
}

}  // namespace liveupdate
