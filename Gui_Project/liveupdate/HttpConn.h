// HttpConn: the program's HTTP component, over WinINet, with the members the
// live update uses. Set the properties, then SendAsyncRequestURL: it returns
// at once and the transfer runs on a worker thread (liveupdate/HttpTransfer.h).
// OnProgress(stage, total, done) reaches the object's owner on the thread
// that made the object, through that thread's message loop; the owner may
// start a new request, or drop this object for a new one, from inside it.
//
//     auto http = std::make_unique<HttpConn>();
//     http->UseNotification = true;
//     http->ReceiveFile = folder + "TQVersion.ini.part";
//     http->OnProgress = [&](int stage, int total, int done) {
//         if (stage == http->STAGE_COMPLETE) http->SaveToFile(folder + "TQVersion.ini");
//     };
//     http->SendAsyncRequestURL(0, address);
//
// What a request guarantees:
//  - STAGE_COMPLETE comes only after status 200, with the whole body (as
//    long as Content-Length says, when sent) in ReceiveFile and passed by
//    CheckBody; SaveToFile then moves it into place. Nothing is saved
//    anywhere else, and nothing before that.
//  - Anything else ends in STAGE_ERROR, with LastErrorCode and LastErrorText:
//    the HTTP status and its text ("404", "Not Found"), or the WinINet or
//    system error number and the system's text; ReceiveFile is deleted.
//  - With AllowRedirect, redirects are followed (at most ten), but never from
//    https to http; https is checked with WinINet's certificate checks.
//  - After AbortRequest, a new request or the object's end, no report of the
//    request reaches OnProgress (queued or not), and ReceiveFile is gone,
//    also a body received whole and not saved. An abort raises no error.
//  - Progress (STAGE_RECEIVE_BODY) comes at most about every 30 ms; every
//    change of stage comes.
//  - While HoldReports' object lives, no report reaches OnProgress.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "liveupdate/HttpChannel.h"
#include "liveupdate/HttpTransfer.h"

namespace liveupdate {

class HttpConn {
public:
    static constexpr int STAGE_RESOLVE = kStageResolve;
    static constexpr int STAGE_CONNECT = kStageConnect;
    static constexpr int STAGE_POST_DATA = kStagePostData;
    static constexpr int STAGE_RECEIVE_BODY = kStageReceiveBody;
    static constexpr int STAGE_COMPLETE = kStageComplete;
    static constexpr int STAGE_ERROR = kStageError;

    // On the thread that is to receive the events; raises the system's
    // error when its message window cannot be made.
    HttpConn();
    ~HttpConn();
    HttpConn(const HttpConn&) = delete;
    HttpConn& operator=(const HttpConn&) = delete;

    // OnProgress is raised only while this is true.
    bool UseNotification = false;
    // Redirects are followed (else a redirect's status is the error).
    bool AllowRedirect = false;
    // Where the body is received while it arrives (a "<name>.part" file).
    std::string ReceiveFile;
    // Runs on the worker with ReceiveFile once the body is whole; an error
    // it raises makes the request end in the error stage with that error.
    std::function<void(const std::string& file)> CheckBody;
    // stage, total (Content-Length, 0 when not sent), amount received.
    std::function<void(int stage, int total, int done)> OnProgress;

    // Starts a GET of `url` (`kind` 0; no other kind is offered), ending a
    // request still running. 0 when started; otherwise the error's number,
    // also in LastErrorCode: an address that is not http or https with a
    // host (12005, 12006), no ReceiveFile or another kind (87), no worker.
    int SendAsyncRequestURL(int kind, const std::string& url);
    // Moves the completed request's body to `path` (replacing a plain file
    // there, never a link: see HttpTransfer::SaveTo). Raises 5 when no body
    // is complete, 75 for a folder or a link to a file or a folder at `path`,
    // or the system's error (80 for a link to no file, made nothing through).
    void SaveToFile(const std::string& path);
    // Stops the running request; returns 0.
    int AbortRequest();

    // While the object returned lives, OnProgress is not raised: the
    // reports wait (no stage advances, nothing is saved), whatever message
    // loop runs, and come in order once it goes, unless the request is
    // aborted or replaced before.
    [[nodiscard]] HeldReports HoldReports() { return HeldReports(channel_); }

    int LastErrorCode() const { return lastErrorCode_; }
    const std::string& LastErrorText() const { return lastErrorText_; }

    // The request's worker has yet to make its last report (tests).
    bool Running() const { return transfer_ && transfer_->Running(); }

private:
    int Refuse(unsigned long code);
    void Receive(const HttpReport& report);

    std::shared_ptr<HttpChannel> channel_;
    std::shared_ptr<HttpTransfer> transfer_;
    unsigned serial_ = 0;
    bool complete_ = false;  // the request's completion has been raised
    int lastErrorCode_ = 0;
    std::string lastErrorText_;
};

// The connection test made before a download, in the shape of
// InternetGetConnectedStateEx (flags, connection name, its length, 0): the
// machine counts as connected when it returns 1. Tests stand in for it.
using ConnectedStateTest = BOOL(WINAPI*)(LPDWORD flags, LPSTR connectionName, DWORD nameLength, DWORD reserved);
extern const ConnectedStateTest kInternetGetConnectedStateEx;

}  // namespace liveupdate
