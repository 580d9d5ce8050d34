#pragma once

#include "chunk_queue.h"
#include "decoder.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace mixer {

// The decoding side of one stream: fills its chunk queue from the decoder, outside the mixer's
// lock, on the decoding thread or the thread that renders offline.
class StreamFeed {
public:
    StreamFeed(std::unique_ptr<Decoder> decoder, std::string name);

    const std::shared_ptr<ChunkQueue>& Queue() const { return _queue; }
    int Rate() const { return _rate; }

    // Decodes into every free chunk. A warning for the log is added when the data gives nothing
    // where it should.
    void Fill(std::vector<std::string>& warnings);
    // Waits for a fill under way, then lets the decoder and its bytes go.
    void Close();

private:
    struct Decoded {
        int64_t first = 0;
        int64_t count = 0;
        bool at_end = false;
    };

    // What to decode into the order's chunk; false when nothing more is to come for now.
    bool Prepare(const ChunkQueue::Order& order);
    void StartAt(int64_t frame);
    Decoded Decode(int16_t* samples);

    std::mutex _decoding; // held while the decoder runs
    std::unique_ptr<Decoder> _decoder;
    std::shared_ptr<ChunkQueue> _queue;
    std::string _name;
    const int _rate;
    const int _channels;     // the decoder's
    const int64_t _claimed;  // frames the data claims to hold, or -1
    std::vector<float> _scratch;
    uint64_t _generation = 0;
    int64_t _next = 0;           // the frame the decoder reads next
    bool _carry = false;         // the last frame of the previous chunk starts the next one
    std::vector<int16_t> _carried;
    bool _exhausted = false;     // the data has ended; a loop starts it again
    bool _failed = false;        // nothing to play until the playback moves elsewhere
    bool _seeked = false;        // the next chunk is the first after a seek
    bool _seek_failed = false;
};

} // namespace mixer
