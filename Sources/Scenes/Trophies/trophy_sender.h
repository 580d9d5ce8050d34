#pragma once

#include "Scenes/Trophies/trophy_http.h"
#include "Scenes/Trophies/trophy_send_data.h"

#include <atomic>
#include <string>
#include <thread>

// Takes the sender's diagnostics, on the sender's worker thread.
class ITrophySendLog {
public:
    virtual void Log(const std::string& text) = 0;

protected:
    ~ITrophySendLog() = default;
};

// The codes of a submission: the server's, or 3, 5 and 7 from the sender itself.
enum TrophySendResult : int {
    SUCCESS = 0,
    NEEDAUTHENTICATION = 1,
    WRONGPASSWORD = 2,
    NOCONNECTION = 3,
    NOTACCEPTED = 4,
    INVALIDDATA = 5,
    SOCKETNOTCREATED = 6,
    SYSTEMERROR = 7,
    TIMEOUT = 8,
};

// Reads a reply body: after its first line (the whole body without one), "CODE=<0..8>&URL=<token>"
// with the token ending at the first white space. False, leaving code and url alone, for
// anything else.
bool ParseTrophyReply(const std::string& body, int& code, std::string& url);

// Submits trophies to the trophy service on a worker thread of its own. Only a reply of status
// 200 with a well-formed code counts; anything else is a connection, time-out or server error. The owner polls the
// state each frame: 1 while sending, 2 when the code and url are ready; it then sets the state
// back to 0 itself. The results are written before the state, which is the only value both
// threads touch while the worker runs.
class CTrophySender {
public:
    enum State : int { IDLE = 0, SENDING = 1, DONE = 2 };

    CTrophySender() = default;
    // Cancels a running submission and waits for its worker, which the cancel ends at once.
    ~CTrophySender();
    CTrophySender(const CTrophySender&) = delete;
    CTrophySender& operator=(const CTrophySender&) = delete;

    // Ignored, with a warning to the log, while a submission runs.
    void Send(const TrophySendData& data, const std::string& host, const std::string& path,
              ITrophySendLog* logger, float timeout_seconds);

    // Lets a host written "http://..." that is not a loopback address be reached in plain text.
    void AllowPlainHttp(bool allowed) { _plain_http_allowed = allowed; }

    int GetState() const { return _state.load(std::memory_order_acquire); }
    void SetState(int state) { _state.store(state, std::memory_order_release); }
    // Read only once the state is DONE.
    int GetCode() const { return _code; }
    const std::string& GetUrl() const { return _url; }

private:
    void ThreadProc();
    void Log(const std::string& text) const;
    void Finish(int code, std::string url);

    TrophySendData _data;
    std::string _host;
    std::string _path;
    ITrophySendLog* _logger = nullptr;
    float _timeout = 0.0f;
    bool _plain_http_allowed = false;
    std::atomic<int> _state{IDLE};
    int _code = SUCCESS;
    std::string _url;
    TrophyHttpCancel _cancel;
    std::thread _worker;
};
