#include "kernel/file_system/impl/pak_cipher.h"

#include <zlib.h>

namespace ovra::kernel_impl {

namespace {

constexpr uint32_t initial_keys[3] = {0x12345678u, 0x23456789u, 0x34567890u};
constexpr uint32_t key_multiplier = 134775813u;

uint32_t crc_step(const uint32_t* table, uint32_t crc, uint8_t byte)
{
    return (crc >> 8) ^ table[(crc ^ byte) & 0xffu];
}

} // namespace

pak_cipher::pak_cipher(std::string_view password)
    : _crc_table(reinterpret_cast<const uint32_t*>(get_crc_table())),
      _keys{initial_keys[0], initial_keys[1], initial_keys[2]}
{
    for (const char c : password)
        update_keys(static_cast<uint8_t>(c));
}

uint8_t pak_cipher::key_stream_byte() const
{
    const uint32_t temp = (_keys[2] | 2u) & 0xffffu;
    return static_cast<uint8_t>((temp * (temp ^ 1u)) >> 8);
}

void pak_cipher::update_keys(uint8_t plain)
{
    _keys[0] = crc_step(_crc_table, _keys[0], plain);
    _keys[1] = (_keys[1] + (_keys[0] & 0xffu)) * key_multiplier + 1u;
    _keys[2] = crc_step(_crc_table, _keys[2], static_cast<uint8_t>(_keys[1] >> 24));
}

void pak_cipher::decrypt(uint8_t* data, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        data[i] ^= key_stream_byte();
        update_keys(data[i]);
    }
}

void pak_cipher::encrypt(uint8_t* data, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        const uint8_t plain = data[i];
        data[i] ^= key_stream_byte();
        update_keys(plain);
    }
}

std::string derive_pak_password(std::string_view text)
{
    std::string password(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<uint8_t>(text[i]);
        const auto mixed = static_cast<uint8_t>(c * 29u + i * 113u + 0x5bu);
        password[i] = static_cast<char>(mixed ? mixed : 0xa5u);
    }
    return password;
}

} // namespace ovra::kernel_impl
