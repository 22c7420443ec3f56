// One request of the HTTP component (liveupdate/HttpConn.h), run by a worker
// thread of its own over WinINet in its asynchronous mode: the worker waits
// for each WinINet call to complete or for the abort, whichever comes first,
// so an abort never waits for the network. (Under Wine, closing a handle
// does not end a blocking read or connect on another thread: a synchronous
// worker would sit in its read until the server sends or closes.)
//
// The worker follows redirects itself (liveupdate/HttpRedirect.h), receives a
// status-200 body into the request's receive file, and reports through the
// channel: resolve, connect and post data as WinINet reaches them, the body
// as it arrives (at most every 30 ms), then complete or error. Complete
// comes only for a body that arrived whole (as long as Content-Length says,
// when sent) and passed the request's check; anything else is the error,
// with the status and its text or the error number and its text, and the
// receive file deleted.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "foundation/Handles.h"
#include "liveupdate/HttpChannel.h"

namespace liveupdate {

struct HttpRequest {
    std::string url;
    bool allowRedirect = false;
    // Made new by the transfer: anything at its name (a link included) ends
    // the transfer in the error stage, untouched.
    std::string receiveFile;
    // Runs on the worker once the body is whole, with the receive file; an
    // error it raises ends the transfer in the error stage with that error.
    std::function<void(const std::string& file)> checkBody;
};

// The stages a transfer reports (the values of HttpConn's STAGE_ names).
enum HttpStage : int {
    kStageResolve = 1,
    kStageConnect,
    kStagePostData,
    kStageReceiveBody,
    kStageComplete,
    kStageError,
};

class HttpTransfer {
public:
    // Starts the worker for `request`, reporting through `channel` under
    // `serial`; 0, or the system's error when no worker could start.
    static DWORD Start(HttpRequest request, std::shared_ptr<HttpChannel> channel, unsigned serial,
                       std::shared_ptr<HttpTransfer>& started);

    HttpTransfer(HttpRequest request, std::shared_ptr<HttpChannel> channel, unsigned serial);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Ends the transfer: the worker stops at its next step and deletes the
    // receive file; a body received whole and not saved is deleted too. When
    // this returns the file is gone (the worker is given a few seconds for
    // its file work; past that it deletes the file when it gets there).
    void Abort();

    // Moves the body received whole and checked to `path`, replacing a
    // plain file there (never by a rename: it is copied, then the receive
    // file deleted); raises 75 when a folder or a link to a file or a folder
    // stands at `path` (left as it is, with what it leads to), the system's
    // error when it cannot (80 for a link to no file: nothing is made
    // through it).
    void SaveTo(const std::string& path);

    // The worker has yet to make its last report.
    bool Running() const { return !finished_; }

    // The worker's part (the thread runs this).
    void Run();

private:
    void Report(int stage, unsigned long long total, unsigned long long done, bool coalesce = false);
    void ReportError(int code, const std::string& text);

    HttpRequest request_;
    std::shared_ptr<HttpChannel> channel_;
    unsigned serial_;
    foundation::KernelHandle abort_;     // set: stop
    foundation::KernelHandle released_;  // set: the worker is done with the receive file
    std::atomic<bool> completed_{false};  // the body is whole, checked and closed
    std::atomic<bool> finished_{false};
    bool saved_ = false;
};

}  // namespace liveupdate
