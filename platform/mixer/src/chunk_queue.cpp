/*
 * Hands decoded chunks from the decoding side to the mixing side, all under _lock. Each chunk is
 * on the free stack, claimed by the decoder, or in the ready ring. Claim pops a chunk from the
 * stack and Publish moves it into the ring; Span and Restart release chunks from the ring's front
 * back to the stack. Restart raises the generation when it must decode from elsewhere, and Publish
 * returns any chunk claimed under an older generation to the stack instead of queueing it.
 */
#include "chunk_queue.h"

namespace mixer {

ChunkQueue::ChunkQueue(int channels, int64_t claimed_length)
    : _channels(channels), _length(claimed_length > 0 ? claimed_length : -1)
{
    for (int i = 0; i < chunk_count; ++i) {
        _chunks[static_cast<size_t>(i)].samples.resize(static_cast<size_t>(chunk_frames * channels));
        _free[static_cast<size_t>(_free_count++)] = i;
    }
}

int64_t ChunkQueue::Length() const
{
    std::lock_guard guard(_lock);
    return _length;
}

bool ChunkQueue::Failed() const
{
    std::lock_guard guard(_lock);
    return _failed;
}

// Take a chunk with first 0 and count 4096. If it is not the end, it holds frames 0 to 4094. If it
// ends the data, it holds frames 0 to 4095.
bool ChunkQueue::Contains(const Chunk& chunk, int64_t frame) const
{
    // The last frame of a chunk that is not the end only lends its value to the frame before;
    // it is played from the next chunk, which starts with it.
    return frame >= chunk.first &&
           (frame + 1 < chunk.first + chunk.count || (chunk.at_end && frame < chunk.first + chunk.count));
}

void ChunkQueue::DropFront()
{
    _free[static_cast<size_t>(_free_count++)] = _ready[static_cast<size_t>(_ready_front)];
    _ready_front = (_ready_front + 1) % chunk_count;
    --_ready_count;
}

FrameSpan ChunkQueue::Span(int64_t frame)
{
    std::lock_guard guard(_lock);
    while (_ready_count > 0) {
        const Chunk& chunk = _chunks[static_cast<size_t>(_ready[static_cast<size_t>(_ready_front)])];
        // A chunk that ends the data before the frame is returned, not dropped. The caller then
        // sees a span stopping short of the frame and knows the data ends there.
        const bool ends_before = chunk.at_end && frame >= chunk.first && frame >= chunk.first + chunk.count;
        if (Contains(chunk, frame) || ends_before)
            return {chunk.samples.data(), _channels, chunk.first, chunk.count, chunk.at_end, false};
        // Any other front chunk that does not hold the frame is released, in order, back to the
        // free stack.
        DropFront();
    }
    FrameSpan pending;
    pending.pending = true;
    return pending;
}

void ChunkQueue::Restart(int64_t frame)
{
    std::lock_guard guard(_lock);
    // Already decoded: play on from the chunk that holds it.
    for (int i = 0; i < _ready_count; ++i)
        if (Contains(_chunks[static_cast<size_t>(_ready[static_cast<size_t>((_ready_front + i) % chunk_count)])], frame)) {
            // Releases only the chunks in front of the one that holds the frame.
            while (i-- > 0)
                DropFront();
            return;
        }
    while (_ready_count > 0)
        DropFront();
    // Chunks being decoded for the old position still carry the old generation, so Publish frees
    // them instead of queueing them.
    ++_generation;
    _start_frame = frame;
    _failed = false;
}

void ChunkQueue::SetLoop(bool loop)
{
    std::lock_guard guard(_lock);
    _loop = loop;
}

std::optional<ChunkQueue::Order> ChunkQueue::Claim()
{
    std::lock_guard guard(_lock);
    // No chunk is free: every chunk is ready or being decoded.
    if (_free_count == 0)
        return std::nullopt;
    Order order;
    order.chunk = _free[static_cast<size_t>(--_free_count)];
    order.samples = _chunks[static_cast<size_t>(order.chunk)].samples.data();
    order.generation = _generation;
    order.start_frame = _start_frame;
    order.loop = _loop;
    return order;
}

void ChunkQueue::Return(const Order& order)
{
    std::lock_guard guard(_lock);
    _free[static_cast<size_t>(_free_count++)] = order.chunk;
}

void ChunkQueue::Publish(const Order& order, int64_t first, int64_t count, bool at_end, bool failed)
{
    std::lock_guard guard(_lock);
    // The playback moved while this chunk was decoded, so the chunk goes back to the free stack
    // unqueued.
    if (order.generation != _generation) {
        _free[static_cast<size_t>(_free_count++)] = order.chunk;
        return;
    }
    Chunk& chunk = _chunks[static_cast<size_t>(order.chunk)];
    chunk.first = first;
    chunk.count = count;
    chunk.at_end = at_end;
    _ready[static_cast<size_t>((_ready_front + _ready_count) % chunk_count)] = order.chunk;
    ++_ready_count;
    // The length comes only from an end chunk that did not fail. For example, first 8192 and count
    // 1000 give a length of 9192.
    if (failed)
        _failed = true;
    else if (at_end)
        _length = first + count;
}

} // namespace mixer
