#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace ovra::kernel_impl {

// A running 64-bit digest of what a frame draws: values and byte ranges are mixed in in the
// order they come. Every step is a bijection of the running value, so a difference in any one
// of them always shows in the result. It tells pictures apart; it is no guard against forgery.
class frame_digest {
public:
    void Reset() { _value = start; }
    void Add(uint64_t value) { _value = Mix(_value ^ value); }
    // Objects without padding only: padding bytes hold anything.
    template <class T>
    void AddObject(const T& object)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        AddBytes(&object, sizeof object);
    }
    // Long ranges (a frame's vertices) go through four lanes of a cheaper step side by side,
    // each a bijection of its lane, which are mixed in at the end.
    void AddBytes(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t at = 0;
        if (size >= lane_block) {
            uint64_t lanes[lane_count] = {_value, _value + 1, _value + 2, _value + 3};
            for (; at + lane_block <= size; at += lane_block)
                for (std::size_t lane = 0; lane < lane_count; ++lane)
                    lanes[lane] = Step(lanes[lane], Word(bytes + at + lane * sizeof(uint64_t)));
            for (const uint64_t lane : lanes)
                Add(lane);
        }
        for (; at + sizeof(uint64_t) <= size; at += sizeof(uint64_t))
            Add(Word(bytes + at));
        uint64_t tail = 0;
        std::memcpy(&tail, bytes + at, size - at);
        Add(tail ^ (static_cast<uint64_t>(size) << 56));
    }
    uint64_t Get() const { return _value; }

private:
    static constexpr uint64_t start = 0x243F6A8885A308D3u;
    static constexpr std::size_t lane_count = 4;
    static constexpr std::size_t lane_block = lane_count * sizeof(uint64_t);

    static uint64_t Word(const unsigned char* bytes)
    {
        uint64_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }
    static uint64_t Step(uint64_t lane, uint64_t word)
    {
        lane = (lane ^ word) * 0x9E3779B97F4A7C15u;
        return lane ^ (lane >> 32);
    }

    // The finaliser of splitmix64.
    static uint64_t Mix(uint64_t x)
    {
        x ^= x >> 30;
        x *= 0xBF58476D1CE4E5B9u;
        x ^= x >> 27;
        x *= 0x94D049BB133111EBu;
        return x ^ (x >> 31);
    }

    uint64_t _value = start;
};

} // namespace ovra::kernel_impl
