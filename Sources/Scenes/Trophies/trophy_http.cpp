#include "Scenes/Trophies/trophy_http.h"

#include "core/float_utils.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <memory>
#include <string>

namespace {

// Keeps a reply's first bytes. A reply that would grow past the bound stops the transfer
// (libcurl then reports a write error): a server that streams costs neither time nor memory.
size_t append_to_body(char* data, size_t size, size_t count, void* body)
{
    std::string& text = *static_cast<std::string*>(body);
    const size_t bytes = size * count;
    if (bytes > TrophyHttpReply::max_body - text.size())
        return 0;
    text.append(data, bytes);
    return bytes;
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

TrophyHttpReply reply_of(int status)
{
    TrophyHttpReply reply;
    reply.status = status;
    return reply;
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

using Url = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// One part of a parsed address; nothing when it has none.
bool read_part(CURLU* url, CURLUPart part, std::string& text)
{
    char* value = nullptr;
    const bool found = curl_url_get(url, part, &value, 0) == CURLUE_OK;
    if (found)
        text = value;
    curl_free(value);
    return found;
}

// An address as libcurl reads it, the same reading that the request is then made with; null
// for a text that is no address, and for one with user info, which hides the host it names
// behind text that looks like a host.
Url parse_address(const std::string& address)
{
    init_curl_once();
    Url url(curl_url(), &curl_url_cleanup);
    if (!url || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK)
        return Url(nullptr, &curl_url_cleanup);
    std::string unused;
    for (const CURLUPart part : {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_OPTIONS})
        if (read_part(url.get(), part, unused))
            return Url(nullptr, &curl_url_cleanup);
    return url;
}

bool is_plain_loopback(CURLU* url)
{
    std::string scheme;
    std::string host;
    if (!read_part(url, CURLUPART_SCHEME, scheme) || scheme != "http" ||
        !read_part(url, CURLUPART_HOST, host))
        return false;
    in_addr ipv4{};
    if (inet_pton(AF_INET, host.c_str(), &ipv4) == 1)
        return (ntohl(ipv4.s_addr) >> 24) == 127;
    return host == "localhost" || host == "[::1]";
}

} // namespace

// Runs one transfer in libcurl's multi interface, whose wait a cancel wakes at once.
class TrophyHttpTransfer {
public:
    TrophyHttpTransfer(CURL* easy, TrophyHttpCancel* cancel) : _easy(easy), _cancel(cancel) {}

    // What the transfer ended with; CURLE_ABORTED_BY_CALLBACK when it was cancelled.
    CURLcode Run()
    {
        const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(),
                                                                         &curl_multi_cleanup);
        if (!multi || curl_multi_add_handle(multi.get(), _easy) != CURLM_OK)
            return CURLE_OUT_OF_MEMORY;
        CURLcode result = CURLE_ABORTED_BY_CALLBACK;
        if (!_cancel || _cancel->Bind(multi.get())) {
            result = Wait(multi.get());
            if (_cancel)
                _cancel->Bind(nullptr);
        }
        curl_multi_remove_handle(multi.get(), _easy);
        return result;
    }

private:
    CURLcode Wait(CURLM* multi) const
    {
        for (;;) {
            int running = 0;
            if (curl_multi_perform(multi, &running) != CURLM_OK)
                return CURLE_OUT_OF_MEMORY;
            if (running == 0)
                return Finished(multi);
            if (curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK)
                return CURLE_OUT_OF_MEMORY;
            if (_cancel && _cancel->IsCancelled())
                return CURLE_ABORTED_BY_CALLBACK;
        }
    }

    static CURLcode Finished(CURLM* multi)
    {
        int left = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE)
                return message->data.result;
        return CURLE_GOT_NOTHING;
    }

    CURL* const _easy;
    TrophyHttpCancel* const _cancel;
};

void TrophyHttpCancel::Cancel()
{
    const std::lock_guard<std::mutex> lock(_mutex);
    _cancelled = true;
    if (_transfer)
        curl_multi_wakeup(static_cast<CURLM*>(_transfer));
}

bool TrophyHttpCancel::IsCancelled() const
{
    const std::lock_guard<std::mutex> lock(_mutex);
    return _cancelled;
}

bool TrophyHttpCancel::Bind(void* transfer)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    if (transfer && _cancelled)
        return false;
    _transfer = transfer;
    return true;
}

bool IsLoopbackHttpHost(const std::string& host)
{
    const Url url = parse_address(host);
    return url && is_plain_loopback(url.get());
}

TrophyHttpReply PostTrophyForm(const std::string& host, const std::string& path,
                               const std::string& body, float timeout_seconds,
                               bool plain_http_allowed, TrophyHttpCancel* cancel)
{
    const Url url = parse_address(url_of(host, path));
    std::string scheme;
    if (!url || !read_part(url.get(), CURLUPART_SCHEME, scheme))
        return reply_of(TrophyHttpReply::invalid_reply);
    const bool plain = scheme == "http";
    if (plain && !plain_http_allowed && !is_plain_loopback(url.get()))
        return reply_of(TrophyHttpReply::invalid_reply);
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                   &curl_easy_cleanup);
    if (!curl)
        return reply_of(TrophyHttpReply::invalid_reply);
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        curl_slist_append(curl_slist_append(nullptr, "Accept: */*"),
                          "Content-Type: application/x-www-form-urlencoded"),
        &curl_slist_free_all);
    TrophyHttpReply reply;
    CURL* const handle = curl.get();
    // The very address checked above, not a second reading of its text.
    curl_easy_setopt(handle, CURLOPT_CURLU, url.get());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, plain ? "http" : "https");
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // A name still being looked up is left to finish on its own when the transfer is dropped.
    curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(ovra::core::saturate_to_int(timeout_seconds * 1000.0f)));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &append_to_body);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reply.body);
    const CURLcode result = TrophyHttpTransfer(handle, cancel).Run();
    if (cancel && cancel->IsCancelled()) {
        reply.status = TrophyHttpReply::cancelled;
    } else if (result != CURLE_OK) {
        reply.status = status_of_failure(result);
    } else {
        long status = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        reply.status = static_cast<int>(status);
    }
    return reply;
}
