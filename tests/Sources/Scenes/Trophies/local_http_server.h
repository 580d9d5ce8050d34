#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// A one-request HTTP server on 127.0.0.1 for the tests: it takes one connection, keeps the
// request, and answers with the reply it was given once the test lets it.
class LocalHttpServer {
public:
    // hold: the reply waits for Release.
    LocalHttpServer(std::string reply, bool hold = false);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // "http://127.0.0.1:port"
    std::string Address() const;
    void Release();
    // The whole request, once the server has answered (empty when none came).
    std::string TakeRequest();

private:
    void Serve();

    int _listener = -1;
    int _port = 0;
    std::string _reply;
    std::mutex _mutex;
    std::condition_variable _released_cv;
    bool _released = true;
    bool _stopping = false;
    std::string _request;
    std::thread _thread;
};

// A port on 127.0.0.1 where nothing listens.
int ClosedLocalPort();
