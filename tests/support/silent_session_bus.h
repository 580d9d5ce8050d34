#pragma once

#include "scoped_temp_folder.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

// A session bus that takes connections and never says a word, as a secret service does while
// it waits for the keyring to be unlocked. It listens on a socket of its own until it goes;
// point DBUS_SESSION_BUS_ADDRESS at Address() to make the desktop's services wait on it.
class SilentSessionBus {
public:
    SilentSessionBus();
    ~SilentSessionBus();
    SilentSessionBus(const SilentSessionBus&) = delete;
    SilentSessionBus& operator=(const SilentSessionBus&) = delete;

    std::string Address() const { return "unix:path=" + _path; }
    // Whether a client connected within a few seconds.
    bool WaitForClient() const;

private:
    void Listen();

    scoped_temp_folder _folder;
    std::string _path = _folder / "bus";
    int _listener = -1;
    std::vector<int> _connections;
    std::atomic<int> _clients{0};
    std::atomic<bool> _stopping{false};
    std::thread _thread;
};
