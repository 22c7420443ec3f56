// The live update's transfer against a bare synchronous loop.
//
// The tests' server (tests/support/HttpServer.h) serves a 50 MB update
// package (a zip archive) on 127.0.0.1. The layer's transfer is what the
// live update does with it: HttpConn receives it on its worker into
// "TQUpdates.zip.part", reports to this thread through its message loop,
// checks that it opens as a zip archive, and SaveToFile moves it into
// place. The bare loop opens the same address with WinINet synchronously and
// writes each InternetReadFile piece to the same file. Each runs nine times,
// in turn; the best of each counts. Prints both times, their ratio (goal
// <= 1.2) and how often progress reached the owner. Run it through
// scripts/benchmark.sh.
#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/Handles.h"
#include "liveupdate/HttpConn.h"
#include "support/Files.h"
#include "support/HttpServer.h"
#include "zip/ZipReader.h"
#include "zip/ZipWriter.h"

namespace {

constexpr size_t kPackageBytes = 50u * 1024 * 1024;
constexpr int kRuns = 9;
constexpr char kPath[] = "/tolvupdates/TQUpdates.zip";

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A zip archive of one 50 MB file of bytes that do not compress (stored).
std::string MakePackage(const support::TempFolder& folder)
{
    std::string data(kPackageBytes, '\0');
    unsigned state = 12345;
    for (char& c : data) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    support::WriteFile(folder / "TQSetup.exe", data);
    zip::ZipWriter writer;
    writer.SetArchiveFileName(folder / "package.zip");
    writer.Prepare();
    writer.AddFile(folder / "TQSetup.exe");
    writer.Archive();
    return support::ReadFile(folder / "package.zip");
}

struct InternetHandle {
    HINTERNET handle;
    ~InternetHandle()
    {
        if (handle)
            InternetCloseHandle(handle);
    }
};

// The bare loop; the bytes written.
unsigned long long BareTransfer(const std::string& url, const std::string& file)
{
    InternetHandle session{InternetOpenA("bare", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)};
    InternetHandle request{InternetOpenUrlA(session.handle, url.c_str(), nullptr, 0,
                                            INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0)};
    foundation::FileHandle out(
        CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!request.handle || !out)
        return 0;
    std::vector<char> buffer(256 * 1024);
    unsigned long long total = 0;
    DWORD got = 0;
    while (InternetReadFile(request.handle, buffer.data(), static_cast<DWORD>(buffer.size()), &got) && got > 0) {
        DWORD written = 0;
        WriteFile(out.get(), buffer.data(), got, &written, nullptr);
        total += written;
    }
    return total;
}

struct LayerRun {
    bool complete = false;
    int progress = 0;         // progress events raised
    double widestGap = 0;     // the longest time between two of them, seconds
    double narrowestGap = 1;  // the shortest
};

// The layer's transfer, with this thread's message loop running.
LayerRun LayerTransfer(const std::string& url, const std::string& file)
{
    LayerRun run;
    bool ended = false;
    Clock::time_point last{};
    liveupdate::HttpConn http;
    http.UseNotification = true;
    http.AllowRedirect = true;
    http.ReceiveFile = file + ".part";
    http.CheckBody = [](const std::string& part) {
        zip::ZipReader reader;
        reader.SetArchivePath(part);
        reader.ListEntries();
    };
    http.OnProgress = [&](int stage, int, int) {
        if (stage == liveupdate::HttpConn::STAGE_RECEIVE_BODY) {
            Clock::time_point now = Clock::now();
            if (run.progress++ > 0) {
                double gap = std::chrono::duration<double>(now - last).count();
                run.widestGap = std::max(run.widestGap, gap);
                run.narrowestGap = std::min(run.narrowestGap, gap);
            }
            last = now;
        } else if (stage == liveupdate::HttpConn::STAGE_COMPLETE) {
            http.SaveToFile(file);
            run.complete = ended = true;
        } else if (stage == liveupdate::HttpConn::STAGE_ERROR) {
            std::printf("  error %d (%s)\n", http.LastErrorCode(), http.LastErrorText().c_str());
            ended = true;
        }
    };
    if (http.SendAsyncRequestURL(0, url) != 0)
        return run;
    MSG msg;
    while (!ended && GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return run;
}

}  // namespace

int main()
{
    support::TempFolder folder;
    std::string package = MakePackage(folder);
    support::HttpServer server;
    server.Answer(kPath, support::HttpAnswer::Ok(package));
    std::string url = server.Address() + kPath;
    std::string target = folder / "TQUpdates.zip";

    double bare = 1e9;
    double layer = 1e9;
    LayerRun best;
    for (int i = 0; i < kRuns; ++i) {
        DeleteFileA(target.c_str());
        Clock::time_point start = Clock::now();
        unsigned long long got = BareTransfer(url, target);
        double seconds = SecondsSince(start);
        if (got == package.size())
            bare = std::min(bare, seconds);
        else
            std::printf("  bare loop run %d: %llu bytes\n", i + 1, got);

        DeleteFileA(target.c_str());
        start = Clock::now();
        LayerRun run = LayerTransfer(url, target);
        seconds = SecondsSince(start);
        bool whole = run.complete && support::Exists(target) && !support::Exists(target + ".part");
        if (whole && seconds < layer) {
            layer = seconds;
            best = run;
        } else if (!whole) {
            std::printf("  layer run %d did not complete\n", i + 1);
        }
    }
    std::printf("live update: a %.1f MB package from the tests' server, best of %d\n",
                package.size() / (1024.0 * 1024.0), kRuns);
    std::printf("  bare loop %.3f s, layer %.3f s, ratio %.2f (goal <= 1.2)\n", bare, layer, layer / bare);
    std::printf("  progress raised %d times, %.0f to %.0f ms apart\n", best.progress, best.narrowestGap * 1000,
                best.widestGap * 1000);
    return 0;
}
