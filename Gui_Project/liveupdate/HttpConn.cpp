/*
 * Runs one HTTP request at a time and turns its reports into state and progress calls.
 * SendAsyncRequestURL ends the earlier request, checks its arguments and starts a transfer under a
 * new serial; the channel brings the reports to Receive, which updates the state that SaveToFile
 * and the error getters rely on.
 */
#include "liveupdate/HttpConn.h"

#include <wininet.h>

#include "foundation/Error.h"
#include "liveupdate/HttpRedirect.h"
#include "liveupdate/InternetErrors.h"

namespace liveupdate {

const ConnectedStateTest kInternetGetConnectedStateEx = &::InternetGetConnectedStateExA;

HttpConn::HttpConn() : channel_(HttpChannel::Create([this](const HttpReport& report) { Receive(report); }))
{
}

HttpConn::~HttpConn()
{
    // A worker may still share the channel, whose receiver captures this object, so the channel is
    // closed before the object goes.
    AbortRequest();
    channel_->Close();
}

int HttpConn::Refuse(unsigned long code)
{
    lastErrorCode_ = static_cast<int>(code);
    lastErrorText_ = InternetErrorText(code);
    return lastErrorCode_;
}

int HttpConn::SendAsyncRequestURL(int kind, const std::string& url)
{
    // The earlier request ends even when the new one is then refused.
    AbortRequest();
    if (kind != 0 || ReceiveFile.empty())
        return Refuse(ERROR_INVALID_PARAMETER);
    int scheme = AddressScheme(url);
    if (scheme == INTERNET_SCHEME_UNKNOWN)
        return Refuse(ERROR_INTERNET_INVALID_URL);
    if (scheme != INTERNET_SCHEME_HTTP && scheme != INTERNET_SCHEME_HTTPS)
        return Refuse(ERROR_INTERNET_UNRECOGNIZED_SCHEME);
    complete_ = false;
    // The serial becomes current before the worker starts, or its first reports would be dropped.
    channel_->SetCurrent(++serial_);
    DWORD error = HttpTransfer::Start({url, AllowRedirect, ReceiveFile, CheckBody}, channel_, serial_, transfer_);
    if (error != 0) {
        channel_->SetCurrent(0);
        return Refuse(error);
    }
    return 0;
}

void HttpConn::SaveToFile(const std::string& path)
{
    if (!transfer_ || !complete_)
        foundation::Raise(5, "Invalid procedure call or argument");
    transfer_->SaveTo(path);
}

int HttpConn::AbortRequest()
{
    channel_->SetCurrent(0);
    if (transfer_) {
        transfer_->Abort();
        transfer_.reset();
    }
    return 0;
}

void HttpConn::Receive(const HttpReport& report)
{
    // Recorded before the handler runs, so the handler can call SaveToFile during STAGE_COMPLETE,
    // and also when notifications are off.
    if (report.stage == STAGE_COMPLETE)
        complete_ = true;
    if (report.stage == STAGE_ERROR) {
        lastErrorCode_ = report.errorCode;
        lastErrorText_ = report.errorText;
    }
    if (!UseNotification || !OnProgress)
        return;
    // The handler may replace this object: it runs from a copy, last.
    auto handler = OnProgress;
    handler(report.stage, report.total, report.done);
}

}  // namespace liveupdate
