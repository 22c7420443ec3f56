// A small HTTP server inside the test program, for the live update: a thread
// listening on 127.0.0.1 on a port the system picks, one more thread per
// connection, each request answered from the test's script by its path
// (status, headers, body, a pause in the body, a connection closed mid-body,
// a redirect). Every answer closes its connection. A path with no script
// gets 404. Start one in a fixture; it stops, closing every connection, when
// it goes.
//
//     support::HttpServer server;
//     server.Answer("/tolvupdates/TQVersion.ini", support::HttpAnswer::Ok(ini));
//     server.Answer("/old", support::HttpAnswer::Redirect("/tolvupdates/TQVersion.ini"));
//     std::string site = server.Address();  // "http://127.0.0.1:49152"
#pragma once

#include <winsock2.h>
#include <windows.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace support {

struct HttpAnswer {
    int status = 200;
    std::string reason = "OK";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Content-Length: the body's size (-1), another number, or none (-2).
    long long contentLength = -1;
    // The connection closes after this many bytes of the body.
    size_t cutAfter = std::string::npos;
    // The body stops after this many bytes until the server's Release(), or
    // for pauseMs when that is above 0.
    size_t pauseAfter = std::string::npos;
    int pauseMs = 0;

    static HttpAnswer Ok(std::string body);
    static HttpAnswer Status(int status, std::string reason, std::string body = {});
    static HttpAnswer Redirect(std::string location, int status = 302);
};

class HttpServer {
public:
    HttpServer();
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string Address() const;

    // The answer for `path` from now on.
    void Answer(const std::string& path, HttpAnswer answer);
    // Lets every paused body go on, now and from now on.
    void Release();

    // The paths asked for, in order.
    std::vector<std::string> Requests() const;
    // Connections that have ended (answered, cut, or closed by the client).
    int Finished() const;

private:
    void Listen();
    void Serve(SOCKET connection);
    // Waits for `ms` (0: until Release) or until the server stops; false
    // when it stops.
    bool Pause(int ms);

    WSADATA wsa_{};
    SOCKET listener_ = INVALID_SOCKET;
    int port_ = 0;
    HANDLE stop_ = nullptr;     // manual reset: the server stops
    HANDLE release_ = nullptr;  // manual reset: paused bodies go on
    mutable std::mutex mutex_;
    // Shared with the connections that send them (a body may be large).
    std::vector<std::pair<std::string, std::shared_ptr<const HttpAnswer>>> answers_;
    std::vector<std::string> requests_;
    std::vector<SOCKET> open_;
    int finished_ = 0;
    std::vector<std::thread> threads_;
    std::thread listening_;
};

}  // namespace support
