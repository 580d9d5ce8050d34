#pragma once

// Compatibility constants of the trophy service's protocol: the transport substitution and the
// password digest. The service holds the same values; they are not secrets. The tests pin them
// with known vectors, so a change here shows up as a broken exchange with the service.
#include <array>
#include <cstdint>

namespace trophy_service {

// Transport: byte 0x20 + i becomes 0x20 + (multiplier i + offset) mod 96. The multiplier is
// prime to 96, so every byte has an image of its own and the service can turn it back.
constexpr unsigned char first_carried = 0x20;
constexpr unsigned carried_count = 96;
constexpr unsigned substitution_multiplier = 37;
constexpr unsigned substitution_offset = 11;

constexpr std::array<unsigned char, carried_count> make_substitution()
{
    std::array<unsigned char, carried_count> table{};
    for (unsigned i = 0; i < carried_count; ++i)
        table[i] = static_cast<unsigned char>(
            first_carried + (i * substitution_multiplier + substitution_offset) % carried_count);
    return table;
}
constexpr std::array<unsigned char, carried_count> substitution = make_substitution();

// Password digest.
constexpr unsigned digest_block_size = 64;
constexpr uint32_t digest_seed_0 = 0x6A09E667u;
constexpr uint32_t digest_seed_1 = 0xBB67AE85u;
constexpr std::array<uint32_t, 4> digest_start = {0x01234567u, 0x089ABCDEu, 0x0FEDCBA9u,
                                                  0x07654321u};
constexpr uint32_t digest_round_multiplier = 0x9E3779B1u;
constexpr uint32_t digest_mask = 0xA5C3u;
constexpr uint64_t digest_modulus = 0x0FFFFFC7u; // 28 bits

} // namespace trophy_service
