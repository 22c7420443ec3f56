// The HTTP layer against the tests' own server: what reaches the owner, by
// stage and on its thread; what is saved and what is not; aborts and
// replacements while reports still wait in the queue.
#include <gtest/gtest.h>

#include <windows.h>
#include <wininet.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Error.h"
#include "liveupdate/HttpChannel.h"
#include "liveupdate/HttpConn.h"
#include "liveupdate/HttpRedirect.h"
#include "liveupdate/InternetErrors.h"
#include "support/Files.h"
#include "support/HttpServer.h"
#include "support/Links.h"
#include "support/Waiting.h"
#include "ui/Pump.h"

using liveupdate::HttpConn;
using support::HttpAnswer;

namespace {

// One call of OnProgress, with the thread it was raised on.
struct Event {
    int stage, total, done;
    DWORD thread;
};

// Fills the body with lowercase letters whose pattern shifts by one every 251 bytes, so that a
// missing or misplaced block is likely to show in a comparison. Byte 0 is 'a' and byte 1 is 'h';
// byte 251 is 'q', from (1757 + 1) % 26 = 16, where the pattern without the shift would give 'p'.
std::string Body(size_t size)
{
    std::string body(size, '\0');
    for (size_t i = 0; i < size; ++i)
        body[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return body;
}

struct HttpLayer : ::testing::Test {
    support::HttpServer server;
    support::TempFolder folder;
    std::string part = folder / "body.part";
    std::vector<Event> events;
    // The place at the end matters twice: Make reads part, which is ready by then, and http is
    // destroyed first, while the events, folder and server that its callback and request use still
    // exist.
    std::unique_ptr<HttpConn> http = Make();

    // Every connection made here receives into the same part file and reports into the same events
    // list, so a second object goes on where the first one left off.
    std::unique_ptr<HttpConn> Make()
    {
        auto made = std::make_unique<HttpConn>();
        made->UseNotification = true;
        made->ReceiveFile = part;
        made->OnProgress = [this](int stage, int total, int done) {
            events.push_back({stage, total, done, GetCurrentThreadId()});
        };
        return made;
    }

    // Counts ends of either kind, completion or error. A test that lets two requests run into one
    // events list asks for 2.
    bool Ended(size_t requests = 1) const
    {
        size_t ends = 0;
        for (const auto& e : events)
            ends += e.stage == HttpConn::STAGE_COMPLETE || e.stage == HttpConn::STAGE_ERROR;
        return ends >= requests;
    }

    // A result of 0 means only that the request has started; its outcome arrives through the
    // events. Ended() is also met by an older end still in the list, so events must be cleared
    // before a second Fetch. A failed ASSERT leaves this method alone, and the calling test goes
    // on.
    void Fetch(const std::string& path)
    {
        ASSERT_EQ(http->SendAsyncRequestURL(0, server.Address() + path), 0);
        ASSERT_TRUE(support::PumpUntil([&] { return Ended(); }));
    }

    // The stages in order, each run of one stage counted once.
    std::vector<int> Stages() const
    {
        // STAGE_RESOLVE is left out, so the result doesn't depend on whether a name lookup is
        // reported. Connect, body, body, complete comes out as connect, body, complete.
        std::vector<int> stages;
        for (const auto& e : events)
            if (e.stage != HttpConn::STAGE_RESOLVE && (stages.empty() || stages.back() != e.stage))
                stages.push_back(e.stage);
        return stages;
    }
};

TEST_F(HttpLayer, AWholeBodyArrivesByStageOnThisThreadAndIsSavedWhereAsked)
{
    std::string body = Body(700 * 1024);
    server.Answer("/file", HttpAnswer::Ok(body));
    Fetch("/file");

    EXPECT_EQ(Stages(), (std::vector<int>{HttpConn::STAGE_CONNECT, HttpConn::STAGE_POST_DATA,
                                          HttpConn::STAGE_RECEIVE_BODY, HttpConn::STAGE_COMPLETE}));
    for (const auto& e : events)
        EXPECT_EQ(e.thread, GetCurrentThreadId());
    // back() must not be called on an empty list, and the thread loop above would pass without a
    // single event.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().total, static_cast<int>(body.size()));
    EXPECT_EQ(events.back().done, static_cast<int>(body.size()));
    // The done counts may repeat but must not fall, and each body report already gives the full
    // 716,800 bytes as its total.
    int before = 0;
    for (const auto& e : events) {
        if (e.stage != HttpConn::STAGE_RECEIVE_BODY)
            continue;
        EXPECT_EQ(e.total, static_cast<int>(body.size()));
        EXPECT_GE(e.done, before);
        before = e.done;
    }

    // Received into the ".part" file; saving moves it into place.
    EXPECT_EQ(support::ReadFile(part), body);
    // An ordinary file at the target is replaced by the save.
    support::WriteFile(folder / "file", "an older copy");
    http->SaveToFile(folder / "file");
    EXPECT_EQ(support::ReadFile(folder / "file"), body);
    EXPECT_FALSE(support::Exists(part));
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/file"});
}

// A link at the name the body is saved to, to a file or a folder elsewhere
// (or another name of a file there), is neither followed nor replaced:
// saving raises, what it leads to is untouched, and the body stays in its
// ".part" file until the request goes.
TEST_F(HttpLayer, ALinkWhereTheBodyIsSavedIsLeftWithWhatItLeadsTo)
{
    server.Answer("/file", HttpAnswer::Ok("the body"));
    for (support::PlantedLinks::Kind kind : support::PlantedLinks::kKinds) {
        const char* what = support::PlantedLinks::Describe(kind);
        // Without this, Fetch would take the completion of the previous kind for its own and
        // return before the new body is there.
        events.clear();
        Fetch("/file");
        support::PlantedLinks links;
        links.Plant(folder / "file", kind);
        EXPECT_THROW(http->SaveToFile(folder / "file"), foundation::Error) << what;
        EXPECT_TRUE(links.Untouched()) << what;
        EXPECT_EQ(support::ReadFile(part), "the body") << what;
        // The request has completed, but its body was never moved away, so it is the abort that
        // removes the part file.
        http->AbortRequest();
        EXPECT_FALSE(support::Exists(part)) << what;
    }
}

TEST_F(HttpLayer, EverythingElseIsTheErrorStageWithNothingLeft)
{
    HttpAnswer cut = HttpAnswer::Ok(Body(100000));
    // The answer breaks off after 40,000 of its 100,000 bytes.
    cut.cutAfter = 40000;
    HttpAnswer offWeb = HttpAnswer::Redirect("ftp://127.0.0.1/file");
    struct Case {
        const char* what;
        std::string path;
        HttpAnswer answer;
        bool allowRedirect;
        int code;
        std::string text;
        std::string address = {};  // another server
    } cases[] = {
        {"404", "/missing", HttpAnswer::Status(404, "Not Found", "<html>gone</html>"), true, 404, "Not Found"},
        {"500", "/broken", HttpAnswer::Status(500, "Internal Server Error", "oops"), true, 500,
         "Internal Server Error"},
        {"a cut body", "/cut", cut, true, ERROR_INTERNET_CONNECTION_ABORTED,
         liveupdate::InternetErrorText(ERROR_INTERNET_CONNECTION_ABORTED)},
        {"a redirect not allowed", "/moved", HttpAnswer::Redirect("/file"), false, 302, "Found"},
        {"a redirect off the web", "/far", offWeb, true, ERROR_HTTP_REDIRECT_FAILED,
         liveupdate::InternetErrorText(ERROR_HTTP_REDIRECT_FAILED)},
        {"a redirect without end", "/loop", HttpAnswer::Redirect("/loop"), true, ERROR_HTTP_REDIRECT_FAILED,
         liveupdate::InternetErrorText(ERROR_HTTP_REDIRECT_FAILED)},
        {"nobody listening", "/file", {}, true, ERROR_INTERNET_CANNOT_CONNECT,
         liveupdate::InternetErrorText(ERROR_INTERNET_CANNOT_CONNECT), "http://127.0.0.1:1"},
    };
    // One connection object serves all the cases, so each start also shows that the failure before
    // it left the object usable.
    for (auto& c : cases) {
        events.clear();
        server.Answer(c.path, c.answer);
        http->AllowRedirect = c.allowRedirect;
        // An empty address means the test's own server. The last case names a port of this machine
        // where no one is expected to listen.
        std::string address = c.address.empty() ? server.Address() : c.address;
        ASSERT_EQ(http->SendAsyncRequestURL(0, address + c.path), 0) << c.what;
        ASSERT_TRUE(support::PumpUntil([&] { return Ended(); })) << c.what;
        EXPECT_EQ(events.back().stage, HttpConn::STAGE_ERROR) << c.what;
        // For an HTTP status the code is the status itself and the text is the server's reason
        // phrase, and a redirect that isn't allowed counts as such a status (302, "Found"). The
        // other cases give a WinINet error number with the words of InternetErrorText.
        EXPECT_EQ(http->LastErrorCode(), c.code) << c.what;
        EXPECT_EQ(http->LastErrorText(), c.text) << c.what;
        EXPECT_FALSE(support::Exists(part)) << c.what;
        // A failed request has no body to save, so saving must raise and must not create the
        // target either.
        EXPECT_THROW(http->SaveToFile(folder / "file"), foundation::Error) << c.what;
        EXPECT_FALSE(support::Exists(folder / "file")) << c.what;
    }
}

TEST_F(HttpLayer, TheBodysCheckDecidesLastAndItsErrorIsTheErrorStage)
{
    server.Answer("/file", HttpAnswer::Ok("<html>an error page</html>"));
    std::string checked;
    // The transfer itself succeeds with a good status, so the failure can come only from this
    // check. It is given the name of the file, which already holds the whole body, and the number
    // and text it raises become the connection's last error.
    http->CheckBody = [&](const std::string& file) {
        checked = support::ReadFile(file);
        foundation::Raise(321, "not an archive");
    };
    Fetch("/file");
    EXPECT_EQ(checked, "<html>an error page</html>");
    EXPECT_EQ(events.back().stage, HttpConn::STAGE_ERROR);
    EXPECT_EQ(http->LastErrorCode(), 321);
    EXPECT_EQ(http->LastErrorText(), "not an archive");
    EXPECT_FALSE(support::Exists(part));
}

TEST_F(HttpLayer, RedirectsGoOnlyWhereTheyMay)
{
    // A relative location is resolved against the address it came from: seen from /x/y, "/z" gives
    // /z while "z" gives /x/z. Going from http to https is allowed and the way back is not, and
    // the row in capitals shows that the scheme is recognised in either case. An empty location is
    // an error, not a redirect to the same page.
    struct Case {
        const char* from;
        const char* location;
        std::string to;  // or the error's number
        int error = 0;
    } cases[] = {
        {"http://a.example/x/y", "/z", "http://a.example/z"},
        {"http://a.example/x/y", "z", "http://a.example/x/z"},
        {"http://a.example/x", "https://b.example/q", "https://b.example/q"},
        {"https://a.example/x", "https://b.example/q", "https://b.example/q"},
        {"https://a.example/x", "/local", "https://a.example/local"},
        {"https://a.example/x", "http://b.example/q", "", ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR},
        {"HTTPS://a.example/x", "HTTP://b.example/q", "", ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR},
        {"http://a.example/x", "ftp://b.example/q", "", ERROR_HTTP_REDIRECT_FAILED},
        {"http://a.example/x", "file:///C:/windows/notepad.exe", "", ERROR_HTTP_REDIRECT_FAILED},
        {"http://a.example/x", "", "", ERROR_HTTP_REDIRECT_FAILED},
    };
    for (const auto& c : cases) {
        // An error of 0 marks a row whose redirect is followed. For the others RedirectTarget has
        // to throw, so getting past the call is itself a failure.
        if (c.error == 0) {
            EXPECT_EQ(liveupdate::RedirectTarget(c.from, c.location), c.to) << c.from << " " << c.location;
            continue;
        }
        try {
            liveupdate::RedirectTarget(c.from, c.location);
            ADD_FAILURE() << c.from << " " << c.location << " was followed";
        } catch (const foundation::Error& e) {
            EXPECT_EQ(e.Number(), c.error) << c.from << " " << c.location;
            EXPECT_FALSE(e.Description().empty());
        }
    }
}

TEST_F(HttpLayer, AFollowedRedirectIsReportedAndCompletes)
{
    server.Answer("/old", HttpAnswer::Redirect("/new"));
    server.Answer("/new", HttpAnswer::Ok("moved"));
    http->AllowRedirect = true;
    Fetch("/old");
    EXPECT_EQ(events.back().stage, HttpConn::STAGE_COMPLETE);
    // One Fetch causes two requests, and the part file ends up with the body of the second answer
    // alone.
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/old", "/new"}));
    EXPECT_EQ(support::ReadFile(part), "moved");
}

TEST_F(HttpLayer, RequestsThatCannotStartSayWhy)
{
    // Each row spoils one thing: the kind of request, the file to receive into, the scheme or the
    // address.
    struct Case {
        int kind;
        std::string url;
        bool receiveFile;
        int code;
    } cases[] = {
        {1, server.Address() + "/file", true, ERROR_INVALID_PARAMETER},
        {0, server.Address() + "/file", false, ERROR_INVALID_PARAMETER},
        {0, "ftp://127.0.0.1/file", true, ERROR_INTERNET_UNRECOGNIZED_SCHEME},
        {0, "http://", true, ERROR_INTERNET_INVALID_URL},
        {0, "http://:80/file", true, ERROR_INTERNET_INVALID_URL},
        {0, "no address", true, ERROR_INTERNET_INVALID_URL},
    };
    for (const auto& c : cases) {
        http->ReceiveFile = c.receiveFile ? part : "";
        // A request that can't start reports its error as the return value and keeps it as the
        // last error; it raises no event.
        EXPECT_EQ(http->SendAsyncRequestURL(c.kind, c.url), c.code) << c.url;
        EXPECT_EQ(http->LastErrorCode(), c.code) << c.url;
        EXPECT_EQ(http->LastErrorText(), liveupdate::InternetErrorText(c.code)) << c.url;
        EXPECT_FALSE(http->Running());
    }
    // A report queued by mistake would be raised here, which gives the empty list below its
    // meaning.
    ui::DispatchWaiting();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(server.Requests().empty());
}

// A body that stops halfway: the abort does not wait for the server, leaves
// no file, and nothing of the request is raised after it.
TEST_F(HttpLayer, AbortEndsAtOnceWithNothingAfterIt)
{
    HttpAnswer slow = HttpAnswer::Ok(Body(1024 * 1024));
    // The server sends 307,200 bytes and holds the rest until Release, so the request can't
    // complete before the abort.
    slow.pauseAfter = 300 * 1024;
    server.Answer("/slow", slow);
    ASSERT_EQ(http->SendAsyncRequestURL(0, server.Address() + "/slow"), 0);
    ASSERT_TRUE(support::PumpUntil([&] { return !events.empty() && events.back().stage == HttpConn::STAGE_RECEIVE_BODY; }));
    ASSERT_TRUE(support::Exists(part));

    EXPECT_EQ(http->AbortRequest(), 0);
    EXPECT_FALSE(support::Exists(part));
    EXPECT_FALSE(http->Running());
    // Taken after the abort. The server is then let go and the queue emptied, so a late report
    // would raise the count.
    size_t raised = events.size();
    server.Release();
    ASSERT_TRUE(support::PumpUntil([&] { return server.Finished() == 1; }));
    ui::DispatchWaiting();
    EXPECT_EQ(events.size(), raised);
    EXPECT_EQ(http->LastErrorCode(), 0);
    EXPECT_FALSE(support::Exists(part));
}

// Every report of the request waits in the queue, completion included, when
// the abort comes: none is raised, and the body received whole goes.
TEST_F(HttpLayer, ACompletionStillQueuedAtTheAbortIsNeverRaised)
{
    server.Answer("/file", HttpAnswer::Ok(Body(50000)));
    ASSERT_EQ(http->SendAsyncRequestURL(0, server.Address() + "/file"), 0);
    // This wait must not dispatch messages. PumpUntil would raise the reports while waiting and
    // leave none in the queue for the abort to drop.
    ASSERT_TRUE(support::WaitUntil([&] { return !http->Running(); }));
    ASSERT_TRUE(support::Exists(part));
    http->AbortRequest();
    ui::DispatchWaiting();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(support::Exists(part));
    EXPECT_THROW(http->SaveToFile(folder / "file"), foundation::Error);
}

// The owner drops the object whose completion is being raised for a new
// one, and starts that one's request from inside the event.
TEST_F(HttpLayer, ANewObjectMadeInsideTheCompletionTakesOver)
{
    server.Answer("/first", HttpAnswer::Ok("first"));
    server.Answer("/second", HttpAnswer::Ok("second"));
    // Kept so that the replacement below can go on recording into events.
    auto first = http->OnProgress;
    http->OnProgress = [&](int stage, int total, int done) {
        first(stage, total, done);
        if (stage != HttpConn::STAGE_COMPLETE)
            return;
        // Saving comes first because the second request receives into the same part file.
        http->SaveToFile(folder / "first");
        // The new object gets the plain recording callback from Make, so its own completion
        // doesn't start a third request.
        http = Make();
        EXPECT_EQ(http->SendAsyncRequestURL(0, server.Address() + "/second"), 0);
    };
    ASSERT_EQ(http->SendAsyncRequestURL(0, server.Address() + "/first"), 0);
    ASSERT_TRUE(support::PumpUntil([&] { return Ended(2); }));
    EXPECT_EQ(events.back().stage, HttpConn::STAGE_COMPLETE);
    EXPECT_EQ(support::ReadFile(folder / "first"), "first");
    EXPECT_EQ(support::ReadFile(part), "second");
}

// The channel alone: a waiting progress report gives way to the next of
// its stage; a change of stage never does; another request's reports and
// those queued before a change of request are dropped.
TEST(HttpReports, ProgressWaitingIsReplacedButNoStageIsLost)
{
    std::vector<liveupdate::HttpReport> got;
    auto channel = liveupdate::HttpChannel::Create([&](const liveupdate::HttpReport& r) { got.push_back(r); });
    channel->SetCurrent(7);
    // Serial says which request a report belongs to, and coalesce lets it take the place of a
    // waiting report of its stage.
    auto post = [&](unsigned serial, int stage, int done, bool coalesce) {
        liveupdate::HttpReport report;
        report.serial = serial;
        report.stage = stage;
        report.total = 100;
        report.done = done;
        channel->Post(report, coalesce);
    };
    // All eight reports are posted before any is dispatched. The body reports with 0, 10, 20 and
    // 30 done shrink to one with 30, even though a report of request 8 was posted between the last
    // two. That one is dropped for its serial, so connect, post data, body and complete remain:
    // four in all.
    post(7, HttpConn::STAGE_CONNECT, 0, false);
    post(7, HttpConn::STAGE_POST_DATA, 0, false);
    post(7, HttpConn::STAGE_RECEIVE_BODY, 0, false);
    post(7, HttpConn::STAGE_RECEIVE_BODY, 10, true);
    post(7, HttpConn::STAGE_RECEIVE_BODY, 20, true);
    post(8, HttpConn::STAGE_ERROR, 0, false);
    post(7, HttpConn::STAGE_RECEIVE_BODY, 30, true);
    post(7, HttpConn::STAGE_COMPLETE, 30, false);
    ASSERT_TRUE(support::PumpUntil([&] { return got.size() >= 4; }));
    // Empties the queue after the fourth report, so that a fifth one would be noticed.
    ui::DispatchWaiting();
    ASSERT_EQ(got.size(), 4u);
    int stages[] = {HttpConn::STAGE_CONNECT, HttpConn::STAGE_POST_DATA, HttpConn::STAGE_RECEIVE_BODY,
                    HttpConn::STAGE_COMPLETE};
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i].stage, stages[i]) << i;
    EXPECT_EQ(got[2].done, 30);

    got.clear();
    post(7, HttpConn::STAGE_CONNECT, 0, false);
    // The report of request 7 was current when it was posted but is still waiting at this point,
    // so only that of request 9 may arrive.
    channel->SetCurrent(9);
    post(9, HttpConn::STAGE_CONNECT, 0, false);
    ASSERT_TRUE(support::PumpUntil([&] { return !got.empty(); }));
    ui::DispatchWaiting();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].serial, 9u);
    channel->Close();
}

}  // namespace
