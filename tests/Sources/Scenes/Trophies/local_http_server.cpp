/*
 * Serves one HTTP exchange on a loopback port picked by the system. The constructor listens and
 * starts a thread that runs Serve: it waits for a single connection and reads one request. It
 * keeps that request for TakeRequest and, when built holding, waits for Release. Then it sends the
 * reply, followed by `stream` filler bytes, until the client hangs up. The destructor releases and
 * stops that thread, then joins it. ClosedLocalPort gives a port with nothing listening on it.
 */
#include "local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Port 0 lets the system choose a free port; getsockname reads the chosen one back, converted to
// host order.
int bind_loopback(int& port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// Headers up to the blank line, then as many body bytes as Content-Length says.
std::string read_request(int fd)
{
    std::string request;
    char buffer[4096];
    size_t wanted = std::string::npos;
    // `wanted` stays npos until the blank line arrives, and then becomes the whole request's size;
    // for example, headers ending at offset 100 with Content-Length 5 give 100 + 4 + 5 = 109. A
    // hang-up or a failed recv ends the read early.
    while (request.size() < wanted) {
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        request.append(buffer, static_cast<size_t>(got));
        const size_t headers_end = request.find("\r\n\r\n");
        if (headers_end != std::string::npos && wanted == std::string::npos) {
            const size_t length_at = request.find("Content-Length: ");
            // 16 is the length of "Content-Length: "; without that header the body counts as
            // empty.
            const size_t body = length_at == std::string::npos
                                    ? 0
                                    : std::strtoul(request.c_str() + length_at + 16, nullptr, 10);
            wanted = headers_end + 4 + body;
        }
    }
    return request;
}

// The bytes that went before the client hung up.
size_t SendAll(int fd, const char* data, size_t size)
{
    size_t sent = 0;
    while (sent < size) {
        // MSG_NOSIGNAL turns a hung-up client into a failed send instead of SIGPIPE, so the short
        // count is returned.
        const ssize_t went = send(fd, data + sent, size - sent, MSG_NOSIGNAL);
        if (went <= 0)
            break;
        sent += static_cast<size_t>(went);
    }
    return sent;
}

} // namespace

LocalHttpServer::LocalHttpServer(std::string reply, bool hold, size_t stream)
    : _reply(std::move(reply)), _stream(stream), _released(!hold)
{
    _listener = bind_loopback(_port);
    listen(_listener, 1);
    _thread = std::thread(&LocalHttpServer::Serve, this);
}

LocalHttpServer::~LocalHttpServer()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        // Setting `_released` as well wakes a Serve still held, so the join in Finish can return.
        _released = true;
    }
    _released_cv.notify_all();
    Finish();
    close(_listener);
}

void LocalHttpServer::Finish()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    if (_thread.joinable())
        _thread.join();
}

std::string LocalHttpServer::Address() const
{
    return "http://127.0.0.1:" + std::to_string(_port);
}

void LocalHttpServer::Release()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _released = true;
    }
    _released_cv.notify_all();
}

std::string LocalHttpServer::TakeRequest()
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _request;
}

void LocalHttpServer::Serve()
{
    // Polls so that a test without a request still ends.
    pollfd waiting{_listener, POLLIN, 0};
    for (;;) {
        // Checks `_stopping` every 50 ms until a connection is waiting; only the first one is
        // served.
        if (poll(&waiting, 1, 50) > 0)
            break;
        std::lock_guard<std::mutex> lock(_mutex);
        if (_stopping)
            return;
    }
    const int connection = accept(_listener, nullptr, nullptr);
    std::string request = read_request(connection);
    {
        std::unique_lock<std::mutex> lock(_mutex);
        _request = std::move(request);
        // The request is visible to TakeRequest before the reply goes, while a held server waits
        // here.
        _released_cv.wait(lock, [this] { return _released; });
    }
    _sent = SendAll(connection, _reply.data(), _reply.size());
    // The filler goes out until the client hangs up, or all of it has gone.
    const std::string filler(64 * 1024, 'x');
    // With a 10-byte reply and a stream of 100000, the filler goes out as 65536 bytes, then 34464.
    while (_sent < _reply.size() + _stream) {
        const size_t part = std::min(filler.size(), _reply.size() + _stream - _sent);
        const size_t went = SendAll(connection, filler.data(), part);
        _sent += went;
        if (went < part)
            break;
    }
    close(connection);
}

int ClosedLocalPort()
{
    int port = 0;
    const int fd = bind_loopback(port);
    close(fd);
    return port;
}
