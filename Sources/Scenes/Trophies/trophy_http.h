#pragma once

#include <cstddef>
#include <mutex>
#include <string>

// What a request to the trophy service came back with.
struct TrophyHttpReply {
    // The HTTP status, or one of the four below.
    int status = 0;
    // At most max_body bytes: a reply is a line or two, and a longer one is refused as it
    // arrives.
    std::string body;

    static constexpr size_t max_body = 1024;

    static constexpr int invalid_reply = 1000; // not HTTP, too long, refused here, or a local fault
    static constexpr int no_connection = 1001; // unreachable, refused or not trusted
    static constexpr int timed_out = 1002;
    static constexpr int cancelled = 1003;
};

// Ends a request under way from another thread: the request's wait wakes at once and it
// answers `cancelled`. A request started after the cancel ends before it connects.
class TrophyHttpCancel {
public:
    TrophyHttpCancel() = default;
    TrophyHttpCancel(const TrophyHttpCancel&) = delete;
    TrophyHttpCancel& operator=(const TrophyHttpCancel&) = delete;

    void Cancel();
    bool IsCancelled() const;

private:
    friend class TrophyHttpTransfer;

    // Binds libcurl's multi handle of the waiting transfer while it runs (null when none);
    // false once cancelled.
    bool Bind(void* transfer);

    mutable std::mutex _mutex;
    void* _transfer = nullptr;
    bool _cancelled = false;
};

// POSTs the body as a form to the host at the path within the timeout. The host is reached
// over HTTPS with the server's certificate and name checked; a host written "http://..." is
// reached in plain text only when it is a loopback address or plain_http_allowed says so
// (otherwise nothing is sent). An address with user info ("http://a@b") is refused: the host
// it names is not the one it seems to. Redirects are not followed. Blocks until the reply, the
// timeout or the cancel: call it from a worker.
TrophyHttpReply PostTrophyForm(const std::string& host, const std::string& path,
                               const std::string& body, float timeout_seconds,
                               bool plain_http_allowed, TrophyHttpCancel* cancel = nullptr);

// "http://127.0.0.1:8080" and the like, as libcurl reads the address: hosts that never leave
// the machine. False for an address with user info.
bool IsLoopbackHttpHost(const std::string& host);
