#include "Scenes/Trophies/trophy_sender.h"

#include "Scenes/Trophies/trophy_http.h"
#include "Scenes/Trophies/trophy_payload.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

namespace {

constexpr size_t reply_limit = 260;

// Statuses after which the server's code cannot be trusted.
bool is_failed_status(int status)
{
    for (const int failed : {201, 202, 204, 300, 301, 302, 304, 400, 401, 403, 404, 500, 501,
                             502, 503, TrophyHttpReply::invalid_reply})
        if (status == failed)
            return true;
    return false;
}

} // namespace

void ParseTrophyReply(const std::string& body, int& code, std::string& url)
{
    const size_t line_end = body.find('\n');
    std::string text = line_end == std::string::npos ? body : body.substr(line_end + 1);
    if (text.size() > reply_limit)
        text.resize(reply_limit - 1);
    code = SUCCESS;
    url.clear();
    char address[reply_limit] = {};
    if (std::sscanf(text.c_str(), "CODE=%d&URL=%259s", &code, address) == 0)
        code = SUCCESS;
    url = address;
}

CTrophySender::~CTrophySender()
{
    if (!_worker.joinable())
        return;
    if (GetState() == SENDING)
        Log("error: trophy sender is deleted, but thread still sending data to server.");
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
    _data = data;
    _host = host;
    _path = path;
    _logger = logger;
    _timeout = timeout_seconds;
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
    _code = code;
    _url = std::move(url);
    SetState(DONE);
}

void CTrophySender::ThreadProc()
{
    SetState(SENDING);
    const std::string payload = BuildTrophyPayload(_data);
    // The log never sees the password's digest.
    Log("\n----DATA-BEGIN---------------------------------------------\n" +
        BuildTrophyPayload(_data, false) +
        "\n----DATA-END-----------------------------------------------\n");
    std::string encoded;
    if (!EncodeTrophyPayload(payload, encoded)) {
        Log("Can't generate or crypt data.\n");
        Finish(INVALIDDATA, std::string());
        return;
    }
    const TrophyHttpReply reply = PostTrophyForm(_host, _path, encoded, _timeout);
    int code = SUCCESS;
    std::string url;
    ParseTrophyReply(reply.body, code, url);
    if (reply.status == TrophyHttpReply::no_connection)
        code = NOCONNECTION;
    else if (is_failed_status(reply.status))
        code = SYSTEMERROR;
    Log("\nserver return(status): " + std::to_string(reply.status) +
        "\nserver message(body): " + reply.body + "\n");
    Finish(code, std::move(url));
}
