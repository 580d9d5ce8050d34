#pragma once

#include "stream_feed.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace mixer {

// Keeps the streams' queues filled ahead of their playback: on a thread of its own while SDL's
// audio thread mixes, and on the rendering thread when the caller mixes offline.
class Feeder {
public:
    explicit Feeder(bool own_thread);
    ~Feeder();
    Feeder(const Feeder&) = delete;
    Feeder& operator=(const Feeder&) = delete;

    void Add(std::shared_ptr<StreamFeed> feed);
    // Takes the stream out; its decoder goes once a fill under way has ended.
    void Remove(const std::shared_ptr<ChunkQueue>& queue);
    // Fills every queue on the calling thread.
    void FillAll();
    // Asks the thread to look at the queues now rather than at its next round.
    void Wake();
    // Warnings found while decoding, for the owner's thread to report.
    std::vector<std::string> TakeWarnings();

private:
    void Run();

    std::mutex _lock; // guards the list of feeds and the warnings
    std::vector<std::shared_ptr<StreamFeed>> _feeds;
    std::vector<std::string> _warnings;

    std::mutex _wake_lock;
    std::condition_variable _wake;
    bool _woken = false;
    bool _stopping = false;
    std::thread _thread; // last: it starts once everything above is ready
};

} // namespace mixer
