/*
 * A byte-wise stream cipher over zlib's CRC table. The keys start at fixed values and are stirred
 * by every password byte. Each data byte is XORed with a byte drawn from the keys, and the keys
 * are then stirred by the plain byte, so decrypt and encrypt differ only in when that byte is
 * known.
 */
#include "kernel/file_system/impl/pak_cipher.h"

#include <zlib.h>

namespace ovra::kernel_impl {

namespace {

constexpr uint32_t initial_keys[3] = {0x12345678u, 0x23456789u, 0x34567890u};
constexpr uint32_t key_multiplier = 134775813u;

uint32_t crc_step(const uint32_t* table, uint32_t crc, uint8_t byte)
{
    // One step of the table-driven CRC-32 update.
    return (crc >> 8) ^ table[(crc ^ byte) & 0xffu];
}

} // namespace

pak_cipher::pak_cipher(std::string_view password)
    : _crc_table(reinterpret_cast<const uint32_t*>(get_crc_table())),
      _keys{initial_keys[0], initial_keys[1], initial_keys[2]}
{
    for (const char c : password)
        update_keys(_keys, _crc_table, static_cast<uint8_t>(c));
}

uint8_t pak_cipher::key_stream_byte(const keys& k)
{
    // Draws the next key byte from the low 16 bits of the third key.
    const uint32_t temp = (k.k2 | 2u) & 0xffffu;
    return static_cast<uint8_t>((temp * (temp ^ 1u)) >> 8);
}

void pak_cipher::update_keys(keys& k, const uint32_t* crc_table, uint8_t plain)
{
    k.k0 = crc_step(crc_table, k.k0, plain);
    k.k1 = (k.k1 + (k.k0 & 0xffu)) * key_multiplier + 1u;
    k.k2 = crc_step(crc_table, k.k2, static_cast<uint8_t>(k.k1 >> 24));
}

// The keys live in locals: stores through the byte pointer could otherwise alias them.
void pak_cipher::decrypt(uint8_t* data, size_t size)
{
    keys k = _keys;
    for (size_t i = 0; i < size; ++i) {
        // The recovered plain byte, not the cipher byte, drives the key update.
        const auto plain = static_cast<uint8_t>(data[i] ^ key_stream_byte(k));
        data[i] = plain;
        update_keys(k, _crc_table, plain);
    }
    _keys = k;
}

void pak_cipher::encrypt(uint8_t* data, size_t size)
{
    keys k = _keys;
    for (size_t i = 0; i < size; ++i) {
        // The plain byte is taken before it is overwritten, since it drives the key update.
        const uint8_t plain = data[i];
        data[i] = static_cast<uint8_t>(plain ^ key_stream_byte(k));
        update_keys(k, _crc_table, plain);
    }
    _keys = k;
}

std::string derive_pak_password(std::string_view text)
{
    std::string password(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<uint8_t>(text[i]);
        // The position goes into each byte, so one letter repeated gives different bytes.
        const auto mixed = static_cast<uint8_t>(c * 29u + i * 113u + 0x5bu);
        // A zero result is replaced by a fixed non-zero byte, which keeps the promise of no zero
        // bytes.
        password[i] = static_cast<char>(mixed ? mixed : 0xa5u);
    }
    return password;
}

} // namespace ovra::kernel_impl
