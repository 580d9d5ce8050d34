#pragma once

#include "frame_source.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace mixer {

// Frames of a stream decoded ahead of its playback, handed from the thread that decodes to the
// thread that mixes. The chunks are made once; after that both sides only move indices, so the
// mixing side never waits for decoding, touches a file or allocates. Chunks are published in
// the order they were decoded: after the chunk that ends the data, a looping stream goes on
// with chunks from its start.
class ChunkQueue {
public:
    static constexpr int chunk_count = 8;
    static constexpr int64_t chunk_frames = 4096;

    // A chunk handed to the decoding side, with what it must decode into it.
    struct Order {
        int chunk = 0;
        int16_t* samples = nullptr;
        uint64_t generation = 0; // changes whenever the playback moves elsewhere
        int64_t start_frame = 0; // where decoding starts again for a new generation
        bool loop = false;
    };

    ChunkQueue(int channels, int64_t claimed_length);
    ChunkQueue(const ChunkQueue&) = delete;
    ChunkQueue& operator=(const ChunkQueue&) = delete;

    int Channels() const { return _channels; }

    // Mixing side.
    int64_t Length() const;
    bool Failed() const;
    // Releases the chunks the playback has left behind. Pending when the frame is not decoded
    // yet; a span ending before the frame when the data ends there.
    FrameSpan Span(int64_t frame);
    // Plays on from the frame: from the queue when it is decoded already, otherwise decoding
    // starts again there.
    void Restart(int64_t frame);
    void SetLoop(bool loop);

    // Decoding side.
    std::optional<Order> Claim();
    // Gives back a claimed chunk that was not filled.
    void Return(const Order& order);
    // Queues a filled chunk, unless the playback moved elsewhere meanwhile. at_end: the data
    // ends after it; failed: it ended where data was expected.
    void Publish(const Order& order, int64_t first, int64_t count, bool at_end, bool failed);

private:
    struct Chunk {
        std::vector<int16_t> samples;
        int64_t first = 0;
        int64_t count = 0;
        bool at_end = false;
    };

    bool Contains(const Chunk& chunk, int64_t frame) const;
    void DropFront();

    const int _channels;
    mutable std::mutex _lock;
    std::array<Chunk, chunk_count> _chunks;
    std::array<int, chunk_count> _free{};  // a stack of free chunk indices
    int _free_count = 0;
    std::array<int, chunk_count> _ready{}; // a ring of published chunks, oldest first
    int _ready_front = 0;
    int _ready_count = 0;
    uint64_t _generation = 1;
    int64_t _start_frame = 0;
    bool _loop = false;
    bool _failed = false;
    int64_t _length;
};

} // namespace mixer
