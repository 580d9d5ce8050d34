/*
 * Runs one trophy submission at a time on a worker thread and turns the HTTP outcome into a result
 * code. Send copies its inputs and marks the state SENDING before it starts ThreadProc. The worker
 * builds and encodes the payload, posts it, maps the reply through ParseTrophyReply and ends in
 * Finish, which stores the code and url and then DONE. The destructor cancels and joins any worker
 * that is left.
 */
#include "Scenes/Trophies/trophy_sender.h"

#include "Scenes/Trophies/trophy_http.h"
#include "Scenes/Trophies/trophy_payload.h"

#include <optional>

namespace {

constexpr size_t reply_limit = 260;
constexpr int http_ok = 200;
// The highest code a server reply may carry; a larger value makes the reply unreadable.
constexpr int last_code = TIMEOUT;

// Reads a run of at most nine digits at the text's start; false when there is none.
bool read_small_number(const std::string& text, size_t& at, int& value)
{
    const size_t start = at;
    value = 0;
    // Nine digits at most keep the value below 10^9, inside int; a tenth digit makes the read fail
    // instead.
    while (at < text.size() && at - start < 9 && text[at] >= '0' && text[at] <= '9')
        value = value * 10 + (text[at++] - '0');
    return at > start && (at == text.size() || text[at] < '0' || text[at] > '9');
}

} // namespace

bool ParseTrophyReply(const std::string& body, int& code, std::string& url)
{
    const size_t line_end = body.find('\n');
    // In "status\nCODE=0&URL=abc" the reading starts at "CODE="; a body with no newline is read
    // whole.
    std::string text = line_end == std::string::npos ? body : body.substr(line_end + 1);
    if (text.size() > reply_limit)
        text.resize(reply_limit - 1);
    static const std::string code_key = "CODE=";
    static const std::string url_key = "&URL=";
    if (text.compare(0, code_key.size(), code_key) != 0)
        return false;
    size_t at = code_key.size();
    int value = 0;
    if (!read_small_number(text, at, value) || value > last_code ||
        text.compare(at, url_key.size(), url_key) != 0)
        return false;
    at += url_key.size();
    code = value;
    // When no white space follows, npos - at still reaches past the end, so substr takes the rest.
    // "CODE=2&URL=x y" gives code 2 and url "x".
    url = text.substr(at, text.find_first_of(" \t\r\n\v\f", at) - at);
    return true;
}

CTrophySender::~CTrophySender()
{
    // Either no worker was ever started, or Send has already joined the last one.
    if (!_worker.joinable())
        return;
    if (GetState() == SENDING)
        Log("error: trophy sender is deleted, but thread still sending data to server.");
    // The request under way ends at once rather than at its time-out.
    _cancel.Cancel();
    _worker.join();
}

void CTrophySender::Send(const TrophySendData& data, const std::string& host,
                         const std::string& path, ITrophySendLog* logger, float timeout_seconds)
{
    if (GetState() == SENDING) {
        if (logger)
            logger->Log("\nWarning: already sending data!\n");
        return;
    }
    // The last worker has stored its results; it may still be returning.
    if (_worker.joinable())
        _worker.join();
    // The worker reads these copies, not the caller's objects, so the caller may change its own
    // after Send returns. The logger is only a pointer and is used until the worker finishes.
    _data = data;
    _host = host;
    _path = path;
    _logger = logger;
    _timeout = timeout_seconds;
    // The state is set before the thread starts, so a second Send right after this one already
    // sees SENDING.
    SetState(SENDING);
    _worker = std::thread(&CTrophySender::ThreadProc, this);
}

void CTrophySender::Log(const std::string& text) const
{
    if (_logger)
        _logger->Log(text);
}

void CTrophySender::Finish(int code, std::string url)
{
    // These are written before the release store of DONE, so an owner whose acquire load sees DONE
    // also sees them.
    _code = code;
    _url = std::move(url);
    SetState(DONE);
}

void CTrophySender::ThreadProc()
{
    SetState(SENDING);
    // A missing payload and a failed encoding both end the run as INVALIDDATA with an empty url,
    // and the network is never touched.
    const std::optional<std::string> payload = BuildTrophyPayload(_data);
    std::string encoded;
    if (!payload || !EncodeTrophyPayload(*payload, encoded)) {
        Log("Can't generate or crypt data.\n");
        Finish(INVALIDDATA, std::string());
        return;
    }
    // The log never sees the password's digest.
    if (_logger)
        Log("\n----DATA-BEGIN---------------------------------------------\n" +
            BuildTrophyPayload(_data, false).value_or(std::string()) +
            "\n----DATA-END-----------------------------------------------\n");
    const TrophyHttpReply reply =
        PostTrophyForm(_host, _path, encoded, _timeout, _plain_http_allowed, &_cancel);
    // Only a status-200 reply whose body parses overwrites code and url. Every other reply leaves
    // SYSTEMERROR, while a failed connection and a time-out get codes of their own, each with an
    // empty url.
    int code = SYSTEMERROR;
    std::string url;
    if (reply.status == TrophyHttpReply::no_connection)
        code = NOCONNECTION;
    else if (reply.status == TrophyHttpReply::timed_out)
        code = TIMEOUT;
    else if (reply.status != http_ok || !ParseTrophyReply(reply.body, code, url))
        code = SYSTEMERROR;
    // Only the part of a reply that is ever read goes to the log.
    if (_logger)
        Log("\nserver return(status): " + std::to_string(reply.status) +
            "\nserver message(body): " + reply.body.substr(0, reply_limit) + "\n");
    Finish(code, std::move(url));
}
