#pragma once

#include "chunk_queue.h"
#include "frame_source.h"

#include <memory>

namespace mixer {

// A voice's view of a stream: only the frames already decoded into its queue. It holds no
// decoder, so mixing a stream cannot decode, seek a file or allocate.
class StreamSource final : public FrameSource {
public:
    StreamSource(std::shared_ptr<ChunkQueue> queue, int rate) : _queue(std::move(queue)), _rate(rate) {}

    int Rate() const override { return _rate; }
    int64_t Length() const override { return _queue->Length(); }
    FrameSpan Span(int64_t frame) override { return _queue->Span(frame); }
    bool Failed() const override { return _queue->Failed(); }
    void Restart(int64_t frame) override { _queue->Restart(frame); }
    void SetLoop(bool loop) override { _queue->SetLoop(loop); }

private:
    std::shared_ptr<ChunkQueue> _queue;
    int _rate;
};

} // namespace mixer
