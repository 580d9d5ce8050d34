#pragma once

#include <string>

// What a request to the trophy service came back with.
struct TrophyHttpReply {
    // The HTTP status, or one of the two below.
    int status = 0;
    std::string body;

    static constexpr int invalid_reply = 1000; // the server did not speak HTTP, or a local fault
    static constexpr int no_connection = 1001; // unreachable, refused, timed out, or not trusted
};

// POSTs the body as a form to the host (HTTPS unless the host names "http://" itself) at the
// path, within the timeout. The server's certificate is checked; redirects are not followed.
// Blocks: call it from a worker thread.
TrophyHttpReply PostTrophyForm(const std::string& host, const std::string& path,
                               const std::string& body, float timeout_seconds);
