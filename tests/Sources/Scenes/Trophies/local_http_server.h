#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

// A one-request HTTP server on 127.0.0.1 for the tests: it takes one connection, keeps the
// request, and answers with the reply it was given once the test lets it.
class LocalHttpServer {
public:
    // hold: the reply waits for Release. stream: after the reply, as many bytes more of filler
    // as long as the client takes them.
    LocalHttpServer(std::string reply, bool hold = false, size_t stream = 0);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // "http://127.0.0.1:port"
    std::string Address() const;
    void Release();
    // The whole request, once the server has read it (empty when none came).
    std::string TakeRequest();
    // Stops waiting for a connection and waits until the one taken, if any, is served (a held
    // reply must have been released).
    void Finish();
    // The bytes of the reply and the filler that went out; read after Finish.
    size_t BytesSent() const { return _sent; }

private:
    void Serve();

    int _listener = -1;
    int _port = 0;
    std::string _reply;
    size_t _stream = 0;
    size_t _sent = 0;
    std::mutex _mutex;
    std::condition_variable _released_cv;
    bool _released = true;
    bool _stopping = false;
    std::string _request;
    std::thread _thread;
};

// A port on 127.0.0.1 where nothing listens.
int ClosedLocalPort();
