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
    data.SetUser(login, "d1g3st", "game<1>", "1.0");
    data.AddTrophyWithTime("gold&silver", 0);
    return data;
}

TEST(TrophyPayload, EscapesTheUserAndSendsOnlyTheParametersGiven)
{
    EXPECT_EQ(BuildTrophyPayload(Submission("a<b&c")),
              "<DATA><GAME id=\"game<1>\"/><USER login=\"a&lt;b&amp;c\" pass=\"d1g3st\" />"
              "<TROPHY param0=\"gold&silver\" param3=\"01/01/70 00:00:00\"/></DATA>");
    TrophySendData empty;
    empty.SetUser("ann", "x", "g", "1");
    EXPECT_EQ(BuildTrophyPayload(empty, false),
              "<DATA><GAME id=\"g\"/><USER login=\"ann\" pass=\"\" /></DATA>");
    EXPECT_EQ(XmlEscape("\"'<>&z"), "&quot;&apos;&lt;&gt;&amp;z");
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
            EXPECT_THROW(data.AddTrophy(trophy), std::runtime_error) << c.cost;
            EXPECT_EQ(data.trophies.size(), before);
        }
    }
    EXPECT_EQ(FormatTrophyTime(1700000000), "11/14/23 22:13:20");
}

// Every carried byte has an image of its own, so the service can turn the text back.
TEST(TrophyPayload, TheEncodingCarriesPrintableTextOnly)
{
    std::string all;
    for (int byte = 0x20; byte < 0x80; ++byte)
        all += static_cast<char>(byte);
    std::string encoded;
    ASSERT_TRUE(EncodeTrophyPayload(all, encoded));
    EXPECT_EQ(std::set<char>(encoded.begin(), encoded.end()).size(), 96u);
    ASSERT_TRUE(EncodeTrophyPayload("\n\t", encoded));
    EXPECT_EQ(encoded, "\\n\\t");
    EXPECT_TRUE(EncodeTrophyPayload("", encoded));
    EXPECT_TRUE(encoded.empty());
    EXPECT_FALSE(EncodeTrophyPayload("caf\xE9", encoded));
}

TEST(TrophyPayload, PasswordDigestReadsTheFirst64Bytes)
{
    const std::string digest = ComputePasswordDigest("secret");
    EXPECT_EQ(digest, ComputePasswordDigest("secret"));
    EXPECT_NE(digest, ComputePasswordDigest("secreT"));
    EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
    const std::string long_password(64, 'p');
    EXPECT_EQ(ComputePasswordDigest(long_password), ComputePasswordDigest(long_password + "xyz"));
}

TEST(TrophyReply, ReadsTheCodeAndAddressAfterTheFirstLine)
{
    const struct {
        const char* body;
        int code;
        const char* url;
    } cases[] = {
        {"hello\nCODE=2&URL=", 2, ""},
        {"CODE=4&URL=https://example.org/r?a=1 tail", 4, "https://example.org/r?a=1"},
        {"first\nnothing here", 0, ""},
        {"", 0, ""},
        {"x\nCODE=12&URL=u", 12, "u"},
    };
    for (const auto& c : cases) {
        int code = -1;
        std::string url = "old";
        ParseTrophyReply(c.body, code, url);
        EXPECT_EQ(code, c.code) << c.body;
        EXPECT_EQ(url, c.url) << c.body;
    }
}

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
    for (int i = 0; i < 1000 && sender.GetState() != CTrophySender::DONE; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(sender.GetState(), CTrophySender::DONE);
}

std::string HttpReply(const std::string& status, const std::string& body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

TEST(TrophySender, PostsTheEncodedSubmissionAndReadsTheServersCode)
{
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
    EXPECT_EQ(sender.GetCode(), WRONGPASSWORD);
    EXPECT_EQ(sender.GetUrl(), "https://example.org/r");
    sender.SetState(CTrophySender::IDLE);

    const std::string request = server.TakeRequest();
    EXPECT_EQ(request.rfind("POST /submit HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("Accept: */*\r\n"), std::string::npos);
    EXPECT_NE(request.find("Content-Type: application/x-www-form-urlencoded\r\n"),
              std::string::npos);
    std::string encoded;
    ASSERT_TRUE(EncodeTrophyPayload(BuildTrophyPayload(data), encoded));
    EXPECT_EQ(request.substr(request.find("\r\n\r\n") + 4), encoded);

    const std::string logged = log.Text();
    EXPECT_NE(logged.find("Warning: already sending data!"), std::string::npos);
    EXPECT_NE(logged.find("login=\"ann\" pass=\"\""), std::string::npos);
    EXPECT_EQ(logged.find("d1g3st"), std::string::npos);
    EXPECT_NE(logged.find("server return(status): 200"), std::string::npos);
}

TEST(TrophySender, FailuresBecomeTheSendersCodes)
{
    CTrophySender sender;
    {
        LocalHttpServer server(HttpReply("404 Not Found", "CODE=0&URL=x"));
        sender.Send(Submission("ann"), server.Address(), "/submit", nullptr, 10.0f);
        WaitUntilDone(sender);
        EXPECT_EQ(sender.GetCode(), SYSTEMERROR);
    }
    {
        LocalHttpServer server("this is not HTTP\r\n\r\n");
        sender.Send(Submission("ann"), server.Address(), "/submit", nullptr, 10.0f);
        WaitUntilDone(sender);
        EXPECT_EQ(sender.GetCode(), SYSTEMERROR);
    }
    sender.Send(Submission("ann"), "http://127.0.0.1:" + std::to_string(ClosedLocalPort()),
                "/submit", nullptr, 10.0f);
    WaitUntilDone(sender);
    EXPECT_EQ(sender.GetCode(), NOCONNECTION);
    {
        // A byte the encoding cannot carry stops the submission before any request.
        LocalHttpServer server(HttpReply("200 OK", "CODE=0&URL=x"));
        sender.Send(Submission("Ren\xE9"), server.Address(), "/submit", nullptr, 10.0f);
        WaitUntilDone(sender);
        EXPECT_EQ(sender.GetCode(), INVALIDDATA);
        EXPECT_EQ(sender.GetUrl(), "");
        EXPECT_EQ(server.TakeRequest(), "");
    }
}

} // namespace
