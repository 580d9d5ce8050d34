#include "kernel/graphics/impl/decoded_pictures.h"

#include <imaging/alpha_bleed.h>

#include <algorithm>
#include <utility>

namespace ovra::kernel_impl {

CDecodedPictures::~CDecodedPictures() { Drop(); }

void CDecodedPictures::Decode(const std::string& name, std::vector<uint8_t> file,
                              uint32_t max_side)
{
    {
        std::lock_guard guard(_lock);
        if (!_pictures.emplace(name, std::nullopt).second)
            return;
        _queue.push_back({name, std::move(file), max_side});
        if (!_worker.joinable())
            _worker = std::thread(&CDecodedPictures::Work, this);
    }
    _changed.notify_all();
}

std::optional<DecodedPicture> CDecodedPictures::Take(const std::string& name)
{
    std::unique_lock lock(_lock);
    if (!_pictures.contains(name))
        return std::nullopt;
    // Still waiting its turn: decoded here rather than after the pictures before it.
    const auto queued = std::find_if(_queue.begin(), _queue.end(),
                                     [&](const Job& job) { return job.name == name; });
    if (queued != _queue.end()) {
        const Job job = std::move(*queued);
        _queue.erase(queued);
        _pictures.erase(name);
        lock.unlock();
        return DecodePicture(job.file.data(), job.file.size(), job.max_side);
    }
    auto found = _pictures.end();
    _changed.wait(lock, [&] {
        found = _pictures.find(name);
        return found == _pictures.end() || found->second.has_value();
    });
    if (found == _pictures.end())
        return std::nullopt; // dropped meanwhile
    std::optional<DecodedPicture> result = std::move(found->second);
    _pictures.erase(found);
    return result;
}

// The worker ends with the pictures: it lives only while the start-up decodes ahead.
void CDecodedPictures::Drop()
{
    {
        std::lock_guard guard(_lock);
        _queue.clear();
        _pictures.clear();
        _stopping = true;
    }
    _changed.notify_all();
    if (_worker.joinable())
        _worker.join();
    std::lock_guard guard(_lock);
    _stopping = false;
}

void CDecodedPictures::Work()
{
    std::unique_lock lock(_lock);
    for (;;) {
        _changed.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_stopping)
            return;
        const Job job = std::move(_queue.front());
        _queue.pop_front();
        lock.unlock();
        DecodedPicture result = DecodePicture(job.file.data(), job.file.size(), job.max_side);
        lock.lock();
        if (const auto waiting = _pictures.find(job.name); waiting != _pictures.end())
            waiting->second = std::move(result);
        _changed.notify_all();
    }
}

DecodedPicture DecodePicture(const uint8_t* data, std::size_t size, uint32_t max_side)
{
    DecodedPicture result;
    result.file_size = size;
    imaging::Image image;
    if (!imaging::decode(data, size, image, result.error, max_side) ||
        !imaging::decompress_to_bgra(image, result.pixels))
        return result;
    result.file_format = image.format;
    // Filtering would mix the black of clear texels into the edges that show, as a dark rim.
    if (imaging::clear_pixels_are_black(result.pixels))
        imaging::bleed_alpha(result.pixels);
    result.decoded = true;
    return result;
}

} // namespace ovra::kernel_impl
