#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ovra::kernel_impl {

// The traditional PKWARE stream cipher over zlib's CRC-32 table. One object is one running
// state: consecutive calls continue the same key stream.
class pak_cipher {
public:
    explicit pak_cipher(std::string_view password);

    void decrypt(uint8_t* data, size_t size);
    void encrypt(uint8_t* data, size_t size);

private:
    struct keys {
        uint32_t k0, k1, k2;
    };
    static uint8_t key_stream_byte(const keys& k);
    static void update_keys(keys& k, const uint32_t* crc_table, uint8_t plain);

    const uint32_t* _crc_table;
    keys _keys;
};

// Maps a text (the index key or an entry's normalised name) to a password of the same length
// with no zero byte. Archive writer and reader must agree on it.
std::string derive_pak_password(std::string_view text);

} // namespace ovra::kernel_impl
