#pragma once

#include <string>

// What a request to the trophy service came back with.
struct TrophyHttpReply {
    // The HTTP status, or one of the three below.
    int status = 0;
    std::string body;

    static constexpr int invalid_reply = 1000; // not HTTP, refused here, or a local fault
    static constexpr int no_connection = 1001; // unreachable, refused or not trusted
    static constexpr int timed_out = 1002;
};

// POSTs the body as a form to the host at the path within the timeout. The host is reached
// over HTTPS with the server's certificate and name checked; a host written "http://..." is
// reached in plain text only when it is a loopback address or plain_http_allowed says so
// (otherwise nothing is sent). Redirects are not followed. Blocks: call it from a worker.
TrophyHttpReply PostTrophyForm(const std::string& host, const std::string& path,
                               const std::string& body, float timeout_seconds,
                               bool plain_http_allowed);

// "http://127.0.0.1:8080" and the like: hosts that never leave the machine.
bool IsLoopbackHttpHost(const std::string& host);
