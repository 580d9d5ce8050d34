#pragma once

#include <imaging/decode.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace ovra::kernel_impl {

// A picture file as a texture takes it: bgra8 pixels with the transparent ones bled, the
// format the file stored them in, or the reason it could not be decoded.
struct DecodedPicture {
    bool decoded = false;
    imaging::Image pixels;
    imaging::PixelFormat file_format = imaging::PixelFormat::bgra8;
    std::string error;
    std::size_t file_size = 0;
};

// Decodes a picture file for a texture; a side above max_side is refused from the header.
DecodedPicture DecodePicture(const uint8_t* data, std::size_t size, uint32_t max_side);

// Picture files decoded on a worker thread of their own, ahead of the texture loads that will
// ask for them, so that start-up decodes while the splash screens show. A load takes its
// picture once (waiting while it is still being decoded); what no load took is dropped.
class CDecodedPictures {
public:
    CDecodedPictures() = default;
    CDecodedPictures(const CDecodedPictures&) = delete;
    CDecodedPictures& operator=(const CDecodedPictures&) = delete;
    ~CDecodedPictures();

    // Queues the file's bytes for decoding under its name; a name already queued or decoded
    // is left as it is. A side above max_side is refused, as the device would.
    void Decode(const std::string& name, std::vector<uint8_t> file, uint32_t max_side);
    // The decoded picture of the name: waited for while the worker decodes it, decoded on the
    // caller's thread while it still waits its turn; nothing for a name not queued.
    std::optional<DecodedPicture> Take(const std::string& name);
    // Forgets every picture not taken and every one queued, and ends the worker (a later
    // Decode starts it again).
    void Drop();

private:
    struct Job {
        std::string name;
        std::vector<uint8_t> file;
        uint32_t max_side = 0;
    };

    void Work();

    std::mutex _lock;
    std::condition_variable _changed;
    std::deque<Job> _queue;
    std::map<std::string, std::optional<DecodedPicture>> _pictures; // empty while not decoded yet
    std::thread _worker;
    bool _stopping = false; // the worker is to end
};

} // namespace ovra::kernel_impl
