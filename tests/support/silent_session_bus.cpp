/*
 * Listens on a Unix socket at _path and accepts connections on a thread of its own. It keeps each
 * connection open, writing nothing to it, until the object goes. WaitForClient lets a test wait
 * until a client has connected. The destructor stops and joins the thread before closing the
 * connections and the listener.
 */
#include "silent_session_bus.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

SilentSessionBus::SilentSessionBus()
{
    _listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path is cut to fit sun_path, and its last byte stays zero.
    std::strncpy(address.sun_path, _path.c_str(), sizeof address.sun_path - 1);
    bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(_listener, 4);
    // The thread starts only once the socket is listening.
    _thread = std::thread([this] { Listen(); });
}

SilentSessionBus::~SilentSessionBus()
{
    _stopping = true;
    // Joined before the sockets close, so Listen never accepts on a closed listener; a 20 ms poll
    // means the join waits at most about that long.
    _thread.join();
    for (const int connection : _connections)
        close(connection);
    close(_listener);
}

bool SilentSessionBus::WaitForClient() const
{
    // Up to 1000 waits of 10 ms, about 10 seconds.
    for (int i = 0; i < 1000 && _clients == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return _clients > 0;
}

// Polls, so that it notices its end between connections.
void SilentSessionBus::Listen()
{
    pollfd waiting{_listener, POLLIN, 0};
    // Waits at most 20 ms at a time, so _stopping is checked again at least that often.
    while (!_stopping)
        if (poll(&waiting, 1, 20) > 0) {
            _connections.push_back(accept(_listener, nullptr, nullptr));
            ++_clients;
        }
}
