/*
 * Accepts loopback connections on one thread and serves each on its own, which reads the request
 * head, looks up the scripted answer and sends it with its pause or cut. One mutex guards the
 * scripts, recorded paths, open sockets and finished count, and is not held while bytes travel.
 * The destructor depends on its order: it sets the stop event, ends the listener, then shuts down
 * and joins the connections before the events are closed.
 */
#include "support/HttpServer.h"

#include <ws2tcpip.h>

#include <algorithm>

namespace support {
namespace {

bool SendAll(SOCKET connection, const char* data, size_t size)
{
    while (size > 0) {
        int sent = send(connection, data, static_cast<int>(std::min<size_t>(size, 64 * 1024)), 0);
        if (sent <= 0)
            return false;
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

// The request's path, once its head has arrived; "" when the client went.
std::string ReadRequestPath(SOCKET connection)
{
    std::string head;
    char buffer[4096];
    // A head may come in several pieces; once 65536 bytes are in without a blank line, it is
    // parsed as it stands.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        int got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            return "";
        head.append(buffer, static_cast<size_t>(got));
    }
    // A head starting "GET /old HTTP/1.1" gives "/old"; one without two spaces gives "", and Serve
    // then closes without an answer.
    size_t start = head.find(' ');
    size_t end = start == std::string::npos ? start : head.find(' ', start + 1);
    return end == std::string::npos ? "" : head.substr(start + 1, end - start - 1);
}

}  // namespace

HttpAnswer HttpAnswer::Ok(std::string body)
{
    HttpAnswer answer;
    answer.body = std::move(body);
    return answer;
}

HttpAnswer HttpAnswer::Status(int status, std::string reason, std::string body)
{
    HttpAnswer answer;
    answer.status = status;
    answer.reason = std::move(reason);
    answer.body = std::move(body);
    return answer;
}

HttpAnswer HttpAnswer::Redirect(std::string location, int status)
{
    HttpAnswer answer = Status(status, "Found");
    answer.headers.emplace_back("Location", std::move(location));
    return answer;
}

HttpServer::HttpServer()
{
    WSAStartup(MAKEWORD(2, 2), &wsa_);
    stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    release_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    int length = sizeof address;
    if (listener_ == INVALID_SOCKET || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, SOMAXCONN) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;  // Port() stays 0: every request fails to connect
    // Known before the thread starts; after a failure above there is no thread, hence the joinable
    // check in the destructor.
    port_ = ntohs(address.sin_port);
    listening_ = std::thread([this] { Listen(); });
}

HttpServer::~HttpServer()
{
    SetEvent(stop_);
    if (listener_ != INVALID_SOCKET)
        closesocket(listener_);
    if (listening_.joinable())
        listening_.join();
    {
        // The shutdown wakes threads blocked in recv or send. The lock must go before the joins
        // below, since Serve takes it to finish.
        std::lock_guard<std::mutex> lock(mutex_);
        for (SOCKET connection : open_)
            shutdown(connection, SD_BOTH);
    }
    for (auto& thread : threads_)
        thread.join();
    CloseHandle(release_);
    CloseHandle(stop_);
    WSACleanup();
}

std::string HttpServer::Address() const
{
    return "http://127.0.0.1:" + std::to_string(port_);
}

void HttpServer::Answer(const std::string& path, HttpAnswer answer)
{
    auto shared = std::make_shared<const HttpAnswer>(std::move(answer));
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [known, given] : answers_) {
        if (known == path) {
            // A connection still sending the former answer holds its own pointer, so that answer
            // lives until it is done.
            given = std::move(shared);
            return;
        }
    }
    answers_.emplace_back(path, std::move(shared));
}

void HttpServer::Release()
{
    SetEvent(release_);
}

std::vector<std::string> HttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

int HttpServer::Finished() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_;
}

void HttpServer::Listen()
{
    for (;;) {
        SOCKET connection = accept(listener_, nullptr, nullptr);
        if (connection == INVALID_SOCKET)
            return;  // closed: the server stops
        std::lock_guard<std::mutex> lock(mutex_);
        // A connection accepted after the stop event was set is dropped here instead of getting a
        // thread.
        if (WaitForSingleObject(stop_, 0) == WAIT_OBJECT_0) {
            closesocket(connection);
            return;
        }
        open_.push_back(connection);
        // Threads are joined when the server stops (the listener is joined
        // first, so none is added after).
        threads_.emplace_back([this, connection] { Serve(connection); });
    }
}

bool HttpServer::Pause(int ms)
{
    HANDLE events[] = {stop_, release_};
    // With a time, only stop_ is waited for, so Release() does not shorten it, and running out
    // counts as going on. Without one, both events count; stop_ stands first, so it wins when both
    // are set.
    DWORD woken = WaitForMultipleObjects(ms > 0 ? 1 : 2, events, FALSE, ms > 0 ? static_cast<DWORD>(ms) : INFINITE);
    return woken != WAIT_OBJECT_0;
}

void HttpServer::Serve(SOCKET connection)
{
    std::string path = ReadRequestPath(connection);
    if (!path.empty()) {
        static const auto notFound = std::make_shared<const HttpAnswer>(
            HttpAnswer::Status(404, "Not Found", "<html><body>Not Found</body></html>"));
        std::shared_ptr<const HttpAnswer> found = notFound;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Noted before a byte goes out, so a client that has its answer finds its path in
            // Requests().
            requests_.push_back(path);
            for (const auto& [known, given] : answers_)
                if (known == path)
                    found = given;
        }
        const HttpAnswer& answer = *found;
        std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " " + answer.reason + "\r\n";
        for (const auto& [name, value] : answer.headers)
            head += name + ": " + value + "\r\n";
        if (answer.contentLength != -2)
            head += "Content-Length: " +
                    std::to_string(answer.contentLength == -1 ? static_cast<long long>(answer.body.size())
                                                              : answer.contentLength) +
                    "\r\n";
        head += "Connection: close\r\n\r\n";
        const std::string& body = answer.body;
        // A body of 10 bytes with cutAfter 6 and pauseAfter 4 sends 4, waits, then sends 2; with
        // cutAfter 4 and pauseAfter 6 both become 4 and nothing waits.
        size_t end = std::min(body.size(), answer.cutAfter);
        size_t pause = std::min(end, answer.pauseAfter);
        if (SendAll(connection, head.data(), head.size()) && SendAll(connection, body.data(), pause) &&
            (pause == end || Pause(answer.pauseMs)))
            SendAll(connection, body.data() + pause, end - pause);
        // Lets the client read to the end before the connection goes.
        shutdown(connection, SD_SEND);
        // Closing with input unread can reset the connection and lose the answer's tail, so input
        // is dropped until the client closes or the destructor shuts the socket down.
        char rest[4096];
        while (recv(connection, rest, sizeof rest, 0) > 0) {
        }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Removed and closed under one lock, so the destructor cannot shut down a closed socket whose
    // number was given out again.
    open_.erase(std::remove(open_.begin(), open_.end(), connection), open_.end());
    closesocket(connection);
    ++finished_;
}

}  // namespace support
