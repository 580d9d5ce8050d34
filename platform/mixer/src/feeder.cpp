/*
 * Keeps the list of stream feeds and calls Fill on each one. This happens either on its own
 * thread, each round or when woken, or on whatever thread calls FillAll. Warnings from fills are
 * stored under _lock until TakeWarnings collects them. The destructor stops and joins the thread
 * before it closes the feeds.
 */
#include "feeder.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace mixer {

namespace {
// A queue holds about three quarters of a second at 44.1 kHz: a round every 10 ms keeps it
// far from empty.
constexpr auto round_interval = std::chrono::milliseconds(10);
// Warnings that nobody collects do not pile up.
constexpr size_t max_warnings = 16;
} // namespace

Feeder::Feeder(bool own_thread)
{
    if (own_thread)
        _thread = std::thread([this] { Run(); });
}

Feeder::~Feeder()
{
    {
        std::lock_guard guard(_wake_lock);
        // Set under _wake_lock so Run cannot miss it between checking its condition and waiting.
        _stopping = true;
    }
    _wake.notify_one();
    if (_thread.joinable())
        _thread.join();
    // The thread has been joined by now, so no fill is running while the feeds are closed.
    for (const auto& feed : _feeds)
        feed->Close();
}

void Feeder::Add(std::shared_ptr<StreamFeed> feed)
{
    {
        std::lock_guard guard(_lock);
        _feeds.push_back(std::move(feed));
    }
    Wake();
}

void Feeder::Remove(const std::shared_ptr<ChunkQueue>& queue)
{
    std::shared_ptr<StreamFeed> removed;
    {
        std::lock_guard guard(_lock);
        auto found = std::find_if(_feeds.begin(), _feeds.end(),
                                  [&](const auto& feed) { return feed->Queue() == queue; });
        if (found == _feeds.end())
            return;
        removed = std::move(*found);
        _feeds.erase(found);
    }
    // Close runs outside _lock. A FillAll already under way keeps its own copy of this feed until
    // its Fill returns.
    removed->Close();
}

void Feeder::FillAll()
{
    std::vector<std::shared_ptr<StreamFeed>> feeds;
    {
        std::lock_guard guard(_lock);
        // Fills from a copy so decoding runs without holding _lock; Add, Remove and TakeWarnings
        // do not wait for it.
        feeds = _feeds;
    }
    std::vector<std::string> warnings;
    for (const auto& feed : feeds)
        feed->Fill(warnings);
    if (warnings.empty())
        return;
    std::lock_guard guard(_lock);
    // Warnings beyond max_warnings are dropped.
    for (auto& warning : warnings)
        if (_warnings.size() < max_warnings)
            _warnings.push_back(std::move(warning));
}

void Feeder::Wake()
{
    {
        std::lock_guard guard(_wake_lock);
        _woken = true;
    }
    _wake.notify_one();
}

std::vector<std::string> Feeder::TakeWarnings()
{
    std::lock_guard guard(_lock);
    return std::exchange(_warnings, {});
}

void Feeder::Run()
{
    std::unique_lock lock(_wake_lock);
    while (!_stopping) {
        // Cleared before filling, so a Wake that arrives during the fill makes the wait return at
        // once for another round.
        _woken = false;
        lock.unlock();
        FillAll();
        lock.lock();
        _wake.wait_for(lock, round_interval, [this] { return _stopping || _woken; });
    }
}

} // namespace mixer
