#include "Scenes/Trophies/trophy_http.h"

#include "core/float_utils.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <memory>
#include <string>

namespace {

size_t append_to_body(char* data, size_t size, size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The reply status for a transfer that ended without a usable HTTP reply.
int status_of_failure(CURLcode result)
{
    switch (result) {
    case CURLE_OPERATION_TIMEDOUT:
        return TrophyHttpReply::timed_out;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return TrophyHttpReply::no_connection;
    default:
        return TrophyHttpReply::invalid_reply;
    }
}

constexpr const char* plain_scheme = "http://";
constexpr const char* secure_scheme = "https://";

bool starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::string url_of(const std::string& host, const std::string& path)
{
    const bool has_scheme = starts_with(host, secure_scheme) || starts_with(host, plain_scheme);
    std::string url = has_scheme ? host : secure_scheme + host;
    if (path.empty() || path.front() != '/')
        url += '/';
    return url + path;
}

// libcurl's process-wide set-up, once, before the first transfer.
void init_curl_once()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

} // namespace

bool IsLoopbackHttpHost(const std::string& host)
{
    if (!starts_with(host, plain_scheme))
        return false;
    const std::string rest = host.substr(std::char_traits<char>::length(plain_scheme));
    const std::string name = rest.substr(0, rest.find_first_of(":/"));
    in_addr ipv4{};
    const bool loopback_ipv4 =
        inet_pton(AF_INET, name.c_str(), &ipv4) == 1 && (ntohl(ipv4.s_addr) >> 24) == 127;
    return loopback_ipv4 || name == "localhost" || rest == "[::1]" ||
           starts_with(rest, "[::1]:") || starts_with(rest, "[::1]/");
}

TrophyHttpReply PostTrophyForm(const std::string& host, const std::string& path,
                               const std::string& body, float timeout_seconds,
                               bool plain_http_allowed)
{
    TrophyHttpReply reply;
    const bool plain = starts_with(host, plain_scheme);
    if (plain && !plain_http_allowed && !IsLoopbackHttpHost(host)) {
        reply.status = TrophyHttpReply::invalid_reply;
        return reply;
    }
    init_curl_once();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                   &curl_easy_cleanup);
    if (!curl) {
        reply.status = TrophyHttpReply::invalid_reply;
        return reply;
    }
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        curl_slist_append(curl_slist_append(nullptr, "Accept: */*"),
                          "Content-Type: application/x-www-form-urlencoded"),
        &curl_slist_free_all);
    const std::string url = url_of(host, path);
    CURL* const handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, plain ? "http" : "https");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(ovra::core::saturate_to_int(timeout_seconds * 1000.0f)));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &append_to_body);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reply.body);
    const CURLcode result = curl_easy_perform(handle);
    if (result != CURLE_OK) {
        reply.status = status_of_failure(result);
        return reply;
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    reply.status = static_cast<int>(status);
    return reply;
}
