#include "Scenes/Trophies/trophy_http.h"

#include "core/float_utils.h"

#include <curl/curl.h>

#include <memory>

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
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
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

std::string url_of(const std::string& host, const std::string& path)
{
    const bool has_scheme = host.rfind("https://", 0) == 0 || host.rfind("http://", 0) == 0;
    std::string url = has_scheme ? host : "https://" + host;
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

TrophyHttpReply PostTrophyForm(const std::string& host, const std::string& path,
                               const std::string& body, float timeout_seconds)
{
    init_curl_once();
    TrophyHttpReply reply;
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
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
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
