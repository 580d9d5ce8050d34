/*
 * Tests the submission path below the room. TrophySendData becomes an XML payload with escaped
 * values and validated costs. The payload is then encoded into printable text, and the password
 * becomes a hex digest. HTTP replies are parsed into a code and a URL. Hosts are checked for plain
 * HTTP to loopback only, and PostTrophyForm enforces its bounds and refusals. CTrophySender runs a
 * send on its own thread from SENDING to DONE. LocalHttpServer supplies one-shot replies, and its
 * hold mode keeps a request unanswered so the tests can catch the sender mid-send, time it out or
 * destroy it.
 */
#include "Scenes/Trophies/trophy_http.h"
#include "Scenes/Trophies/trophy_payload.h"
#include "Scenes/Trophies/trophy_send_data.h"
#include "Scenes/Trophies/trophy_sender.h"

#include "local_http_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

TrophySendData Submission(const std::string& login)
{
    TrophySendData data;
    // The login, the game name and the trophy id hold '<', '>' and '&', so the expected payload
    // shows each value escaped.
    data.SetUser(login, "d1g3st", "game<1>", "1.0");
    data.AddTrophyWithTime("gold&silver", 0);
    return data;
}

TEST(TrophyPayload, EscapesEveryValueAndSendsOnlyTheParametersGiven)
{
    // Unset parameters are left out, so only param0 and param3 appear. Time 0 is formatted as the
    // epoch.
    EXPECT_EQ(BuildTrophyPayload(Submission("a<b&c")),
              "<DATA><GAME id=\"game&lt;1&gt;\"/><USER login=\"a&lt;b&amp;c\" pass=\"d1g3st\" />"
              "<TROPHY param0=\"gold&amp;silver\" param3=\"01/01/70 00:00:00\"/></DATA>");
    TrophySendData empty;
    empty.SetUser("ann", "x", "g", "1");
    // With false, the pass attribute is written empty even though a digest was given.
    EXPECT_EQ(BuildTrophyPayload(empty, false),
              "<DATA><GAME id=\"g\"/><USER login=\"ann\" pass=\"\" /></DATA>");
    EXPECT_EQ(XmlEscape("\"'<>&z"), "&quot;&apos;&lt;&gt;&amp;z");
    // A value the service could not take whole is refused, not cut.
    empty.AddTrophyWithTime(std::string(9000, 'x'), 0);
    // 9000 bytes exceed what one value may carry, so the whole payload is refused and comes back
    // as an empty optional.
    EXPECT_FALSE(BuildTrophyPayload(empty));
}

TEST(TrophyPayload, CostMustBeADecimalInteger)
{
    TrophySendData data;
    const struct {
        const char* cost;
        bool accepted;
    } cases[] = {{"", true}, {" 12", true}, {"-7", true}, {"abc", false}, {"  ", false},
                 {"12x", false}};
    for (const auto& c : cases) {
        TrophySendData::Trophy trophy{"id", "", "", "", c.cost, ""};
        const size_t before = data.trophies.size();
        if (c.accepted) {
            EXPECT_NO_THROW(data.AddTrophy(trophy)) << c.cost;
            EXPECT_EQ(data.trophies.size(), before + 1);
        } else {
            // A refused cost throws and adds nothing to the list.
            EXPECT_THROW(data.AddTrophy(trophy), std::runtime_error) << c.cost;
            EXPECT_EQ(data.trophies.size(), before);
        }
    }
    // Times are formatted as two-digit month, day and year, then 24-hour time.
    EXPECT_EQ(FormatTrophyTime(1700000000), "11/14/23 22:13:20");
}

// Every carried byte has an image of its own, so the service can turn the text back.
TEST(TrophyPayload, TheEncodingCarriesPrintableTextOnly)
{
    std::string all;
    // All 96 bytes from 0x20 through 0x7F. 96 distinct encoded characters means no two bytes share
    // an image.
    for (int byte = 0x20; byte < 0x80; ++byte)
        all += static_cast<char>(byte);
    std::string encoded;
    ASSERT_TRUE(EncodeTrophyPayload(all, encoded));
    EXPECT_EQ(std::set<char>(encoded.begin(), encoded.end()).size(), 96u);
    ASSERT_TRUE(EncodeTrophyPayload("\n\t", encoded));
    // Newline and tab are written as backslash escapes.
    EXPECT_EQ(encoded, "\\n\\t");
    EXPECT_TRUE(EncodeTrophyPayload("", encoded));
    EXPECT_TRUE(encoded.empty());
    // A byte above 0x7F cannot be encoded, so the call returns false.
    EXPECT_FALSE(EncodeTrophyPayload("caf\xE9", encoded));
}

// Known vectors of the constants shared with the service.
TEST(TrophyPayload, TheServiceConstantsGiveTheirKnownVectors)
{
    std::string encoded;
    ASSERT_TRUE(EncodeTrophyPayload("<DATA/>", encoded));
    // The exact outputs pin the encoding and digest constants.
    EXPECT_EQ(encoded, "w\x7F" "p/pva");
    EXPECT_EQ(ComputePasswordDigest("secret"), "1555e49777e339dbf5cb707b9ecc");
}

TEST(TrophyPayload, PasswordDigestReadsTheFirst64Bytes)
{
    const std::string digest = ComputePasswordDigest("secret");
    EXPECT_EQ(digest, ComputePasswordDigest("secret"));
    EXPECT_NE(digest, ComputePasswordDigest("secreT"));
    EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
    const std::string long_password(64, 'p');
    // Only the first 64 bytes count, so extra bytes after 64 'p's give the same digest.
    EXPECT_EQ(ComputePasswordDigest(long_password), ComputePasswordDigest(long_password + "xyz"));
}

TEST(TrophyReply, ReadsOnlyAWellFormedCodeAfterTheFirstLine)
{
    const struct {
        const char* body;
        bool read;
        int code;
        const char* url;
    } cases[] = {
        {"hello\nCODE=2&URL=", true, 2, ""},
        {"CODE=4&URL=https://example.org/r?a=1 tail", true, 4, "https://example.org/r?a=1"},
        {"first\nnothing here", false, -1, "old"},
        {"", false, -1, "old"},
        {"x\nCODE=12&URL=u", false, -1, "old"},
        {"x\nCODE=-1&URL=u", false, -1, "old"},
        {"x\nCODE=99999999999999&URL=u", false, -1, "old"},
        {"x\nCODE=3", false, -1, "old"},
    };
    for (const auto& c : cases) {
        int code = -1;
        std::string url = "old";
        EXPECT_EQ(ParseTrophyReply(c.body, code, url), c.read) << c.body;
        EXPECT_EQ(code, c.code) << c.body;
        EXPECT_EQ(url, c.url) << c.body;
    }
}

TEST(TrophyReply, PlainHttpOnlyToTheMachineItself)
{
    const struct {
        const char* host;
        bool loopback;
    } cases[] = {
        {"http://127.0.0.1:8080", true},
        {"http://localhost/x", true},
        {"http://[::1]:80", true},
        {"http://127.evil.example", false},
        {"http://example.org", false},
        {"https://127.0.0.1", false},
        // User info: the host is what follows the '@'.
        {"http://127.0.0.1:1@192.0.2.2:8098", false},
        {"http://localhost@192.0.2.2", false},
        {"http://[::1]:80@192.0.2.2/", false},
        {"http://user:pw@127.0.0.1:8080", false},
        {"http://192.0.2.2#@127.0.0.1", false},
        {"http://192.0.2.2?@127.0.0.1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsLoopbackHttpHost(c.host), c.loopback) << c.host;
    // Refused before any connection.
    EXPECT_EQ(PostTrophyForm("http://example.org", "/", "", 1.0f, false).status,
              TrophyHttpReply::invalid_reply);
}

std::string HttpReply(const std::string& status, const std::string& body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// An address whose text starts with the local server's but whose host is another machine is
// refused before any connection, even where plain text may go anywhere; so is user info on
// the local server's own address.
TEST(TrophyReply, AnAddressWithUserInfoIsRefusedBeforeAnyConnection)
{
    LocalHttpServer server(HttpReply("200 OK", "CODE=0&URL=u"));
    const std::string local = server.Address(); // "http://127.0.0.1:port"
    // Everything after the last ':' in the server's address is the port.
    const std::string port = local.substr(local.rfind(':') + 1);
    for (const std::string& host : {"http://127.0.0.1:" + port + "@192.0.2.2:8098",
                                    "http://ann:pw@127.0.0.1:" + port})
        for (const bool plain_http_allowed : {false, true})
            EXPECT_EQ(PostTrophyForm(host, "/submit", "x", 1.0f, plain_http_allowed).status,
                      TrophyHttpReply::invalid_reply)
                << host << (plain_http_allowed ? ", plain text allowed" : "");
    // Finish waits for any connection that was taken. An empty request afterwards shows that none
    // was made.
    server.Finish();
    EXPECT_EQ(server.TakeRequest(), "");
}

// A reply is a line or two. A server that streams without end is cut off once the reply
// passes its bound, which is all that is kept, and the reply counts as invalid.
TEST(TrophyReply, AStreamedReplyIsCutOffAtItsBound)
{
    // 64 MiB of filler follows the reply, far more than the reply's bound allows.
    constexpr size_t streamed = size_t{64} << 20;
    LocalHttpServer server("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nCODE=0&URL=", false,
                           streamed);
    const TrophyHttpReply reply = PostTrophyForm(server.Address(), "/submit", "x", 10.0f, false);
    EXPECT_EQ(reply.status, TrophyHttpReply::invalid_reply);
    EXPECT_LE(reply.body.size(), TrophyHttpReply::max_body);
    server.Finish();
    // Fewer bytes left the server than it offered, so the client closed the connection instead of
    // reading the whole stream.
    EXPECT_LT(server.BytesSent(), streamed) << "the client hung up";
}

// The sender logs from its own thread while the test reads, so both sides take the mutex.
class RecordingLog : public ITrophySendLog {
public:
    void Log(const std::string& text) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines += text;
    }
    std::string Text()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }

private:
    std::mutex mutex;
    std::string lines;
};

void WaitUntilDone(const CTrophySender& sender)
{
    // Polls every 10 ms for up to 1000 rounds, about 10 s.
    for (int i = 0; i < 1000 && sender.GetState() != CTrophySender::DONE; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(sender.GetState(), CTrophySender::DONE);
}

TEST(TrophySender, PostsTheEncodedSubmissionAndReadsTheServersCode)
{
    // The held reply keeps the sender in SENDING, so the second Send is made while the first is
    // still running.
    LocalHttpServer server(HttpReply("200 OK", "OK\nCODE=2&URL=https://example.org/r"), true);
    RecordingLog log;
    CTrophySender sender;
    const TrophySendData data = Submission("ann");
    sender.Send(data, server.Address(), "submit", &log, 10.0f);
    EXPECT_EQ(sender.GetState(), CTrophySender::SENDING);
    // A second submission while one runs only warns.
    sender.Send(Submission("bob"), server.Address(), "other", &log, 10.0f);
    server.Release();
    WaitUntilDone(sender);
    // Reply code 2 maps to WRONGPASSWORD, and the URL is kept as sent.
    EXPECT_EQ(sender.GetCode(), WRONGPASSWORD);
    EXPECT_EQ(sender.GetUrl(), "https://example.org/r");
    sender.SetState(CTrophySender::IDLE);

    const std::string request = server.TakeRequest();
    // A path without a leading '/' is still requested as /submit.
    EXPECT_EQ(request.rfind("POST /submit HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("Accept: */*\r\n"), std::string::npos);
    EXPECT_NE(request.find("Content-Type: application/x-www-form-urlencoded\r\n"),
              std::string::npos);
    std::string encoded;
    ASSERT_TRUE(EncodeTrophyPayload(BuildTrophyPayload(data).value(), encoded));
    // The body is exactly the encoded payload, with no form field name around it.
    EXPECT_EQ(request.substr(request.find("\r\n\r\n") + 4), encoded);

    const std::string logged = log.Text();
    EXPECT_NE(logged.find("Warning: already sending data!"), std::string::npos);
    // The logged payload shows pass empty, and the digest itself never appears.
    EXPECT_NE(logged.find("login=\"ann\" pass=\"\""), std::string::npos);
    EXPECT_EQ(logged.find("d1g3st"), std::string::npos);
    EXPECT_NE(logged.find("server return(status): 200"), std::string::npos);
}

// Only status 200 with a well-formed code counts.
TEST(TrophySender, RepliesAndFailuresBecomeCodes)
{
    const struct {
        const char* reply;
        int code;
        const char* url;
    } replies[] = {
        {"200 OK|x\nCODE=2&URL=u", WRONGPASSWORD, "u"},
        {"200 OK|CODE=4&URL=u", NOTACCEPTED, "u"},
        {"404 Not Found|CODE=0&URL=u", SYSTEMERROR, ""},
        {"200 OK|all fine", SYSTEMERROR, ""},
        {"200 OK|x\nCODE=42&URL=u", SYSTEMERROR, ""},
        {"500 Server Error|x\nCODE=0&URL=u", SYSTEMERROR, ""},
    };
    // One sender is reused: each Send starts afresh once the last one is DONE.
    CTrophySender sender;
    for (const auto& c : replies) {
        const std::string text = c.reply;
        const size_t bar = text.find('|');
        LocalHttpServer server(HttpReply(text.substr(0, bar), text.substr(bar + 1)));
        sender.Send(Submission("ann"), server.Address(), "/submit", nullptr, 10.0f);
        WaitUntilDone(sender);
        EXPECT_EQ(sender.GetCode(), c.code) << c.reply;
        EXPECT_EQ(sender.GetUrl(), c.url) << c.reply;
    }
    {
        // A reply that is not HTTP also ends as SYSTEMERROR.
        LocalHttpServer server("this is not HTTP\r\n\r\n");
        sender.Send(Submission("ann"), server.Address(), "/submit", nullptr, 10.0f);
        WaitUntilDone(sender);
        EXPECT_EQ(sender.GetCode(), SYSTEMERROR);
    }
    // Nothing listens on this port, so the connection fails and the sender reports NOCONNECTION.
    sender.Send(Submission("ann"), "http://127.0.0.1:" + std::to_string(ClosedLocalPort()),
                "/submit", nullptr, 10.0f);
    WaitUntilDone(sender);
    EXPECT_EQ(sender.GetCode(), NOCONNECTION);
    {
        // The server takes the request and never answers.
        LocalHttpServer server(HttpReply("200 OK", "CODE=0&URL=u"), true);
        // A 0.5 s limit against a held reply ends with TIMEOUT. Release follows because the
        // server's destructor waits until the held reply is released.
        sender.Send(Submission("ann"), server.Address(), "/submit", nullptr, 0.5f);
        WaitUntilDone(sender);
        EXPECT_EQ(sender.GetCode(), TIMEOUT);
        server.Release();
    }
    {
        // A byte the encoding cannot carry stops the submission before any request.
        LocalHttpServer server(HttpReply("200 OK", "CODE=0&URL=x"));
        sender.Send(Submission("Ren\xE9"), server.Address(), "/submit", nullptr, 10.0f);
        WaitUntilDone(sender);
        // Encoding fails before any connection, so the server sees no request.
        EXPECT_EQ(sender.GetCode(), INVALIDDATA);
        EXPECT_EQ(sender.GetUrl(), "");
        EXPECT_EQ(server.TakeRequest(), "");
    }
}

// The log holds the start of a reply, the part that is read, and no more.
TEST(TrophySender, TheLogKeepsOnlyTheStartOfAReply)
{
    // A URL of 900 'u's makes the body much longer than what the log keeps.
    LocalHttpServer server(HttpReply("200 OK", "x\nCODE=0&URL=" + std::string(900, 'u')));
    RecordingLog log;
    CTrophySender sender;
    sender.Send(Submission("ann"), server.Address(), "/submit", &log, 10.0f);
    WaitUntilDone(sender);
    EXPECT_EQ(sender.GetCode(), SUCCESS);
    const std::string logged = log.Text();
    EXPECT_NE(logged.find("server message(body): x\nCODE=0&URL=uuu"), std::string::npos);
    // The log keeps fewer than 260 of the URL's characters.
    EXPECT_EQ(logged.find(std::string(260, 'u')), std::string::npos);
}

// A sender destroyed while its request waits for an answer ends the request at once, neither
// by the server (which holds its reply) nor by the time-out (a minute).
TEST(TrophySender, DestroyingTheSenderCancelsTheRequestUnderWay)
{
    LocalHttpServer server(HttpReply("200 OK", "CODE=0&URL=u"), true);
    RecordingLog log;
    {
        CTrophySender sender;
        // A 60 s limit and a held reply mean that only the destructor can end the request within
        // the test.
        sender.Send(Submission("ann"), server.Address(), "/submit", &log, 60.0f);
        // Waits up to about 10 s until the server has the request, so destruction happens while
        // the request waits for its answer.
        for (int i = 0; i < 1000 && server.TakeRequest().empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_FALSE(server.TakeRequest().empty());
    }
    const std::string logged = log.Text();
    // The destructor logs that the thread was still sending, and the request ends with the
    // cancelled status.
    EXPECT_NE(logged.find("thread still sending data"), std::string::npos);
    EXPECT_NE(logged.find("server return(status): " +
                          std::to_string(TrophyHttpReply::cancelled)),
              std::string::npos)
        << logged;
    // Lets the server's destructor finish, since it waits for the held reply.
    server.Release();
}

} // namespace
