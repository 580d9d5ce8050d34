#include "Scenes/Trophies/trophy_payload.h"

#include "Scenes/Trophies/trophy_send_data.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace {

// Each formatted piece of the payload is cut at this many bytes, as the service expects.
constexpr size_t piece_limit = 8192 - 1;

std::string limited(std::string piece)
{
    if (piece.size() > piece_limit)
        piece.resize(piece_limit);
    return piece;
}

constexpr unsigned char first_carried = 0x20;
constexpr size_t carried_count = 96;

// The substitution shared with the trophy service: byte 0x20 + i becomes 0x20 + (37 i + 11) mod
// 96. 37 is prime to 96, so every byte has its own image and the service can turn it back.
constexpr std::array<unsigned char, carried_count> make_substitution()
{
    std::array<unsigned char, carried_count> table{};
    for (size_t i = 0; i < carried_count; ++i)
        table[i] = static_cast<unsigned char>(first_carried + (i * 37 + 11) % carried_count);
    return table;
}
constexpr std::array<unsigned char, carried_count> substitution = make_substitution();

} // namespace

std::string XmlEscape(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '"': escaped += "&quot;"; break;
        case '&': escaped += "&amp;"; break;
        case '\'': escaped += "&apos;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

std::string BuildTrophyPayload(const TrophySendData& data, bool with_pass)
{
    std::string payload = limited("<DATA><GAME id=\"" + data.game_id + "\"/><USER login=\"" +
                                  XmlEscape(data.login) + "\" pass=\"" +
                                  (with_pass ? XmlEscape(data.pass) : std::string()) + "\" />");
    for (const TrophySendData::Trophy& trophy : data.trophies) {
        payload += "<TROPHY";
        for (size_t i = 0; i < trophy.size(); ++i)
            if (!trophy[i].empty())
                payload += limited(" param" + std::to_string(i) + "=\"" + trophy[i] + "\"");
        payload += "/>";
    }
    payload += "</DATA>";
    return payload;
}

bool EncodeTrophyPayload(const std::string& payload, std::string& encoded)
{
    encoded.clear();
    encoded.reserve(payload.size());
    for (const char c : payload) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n')
            encoded += "\\n";
        else if (byte == '\t')
            encoded += "\\t";
        else if (byte >= first_carried && byte < first_carried + carried_count)
            encoded += static_cast<char>(substitution[byte - first_carried]);
        else
            return false;
    }
    return true;
}

std::string ComputePasswordDigest(const std::string& password)
{
    constexpr size_t block_size = 64;
    std::array<int8_t, block_size> block{};
    for (size_t i = 0; i < block_size && i < password.size(); ++i)
        block[i] = static_cast<int8_t>(password[i]);

    // A Fibonacci run from two seeds, mirrored in its second half.
    std::array<uint32_t, block_size> table{};
    table[0] = 0x6A09E667u;
    table[1] = 0xBB67AE85u;
    for (size_t i = 2; i < 32; ++i)
        table[i] = table[i - 1] + table[i - 2];
    for (size_t i = 32; i < block_size; ++i)
        table[i] = table[63 - i];

    constexpr uint64_t modulus = 0x0FFFFFC7u;
    constexpr uint32_t mask = 0xA5C3u;
    uint32_t a = 0x01234567u, b = 0x089ABCDEu, c = 0x0FEDCBA9u, d = 0x07654321u;
    const auto reduce = [](uint64_t sum) { return static_cast<uint32_t>(sum % modulus); };
    for (uint32_t p = 0; p < block_size; ++p) {
        const uint32_t round = (p * 0x9E3779B1u) ^ table[p] ^
                               static_cast<uint32_t>(static_cast<int32_t>(block[p]));
        a = reduce(uint64_t{a} + (((round | b) ^ (c & ~d)) + mask));
        b = reduce(uint64_t{b} + (((a & round) | (~c & d)) ^ mask));
        c = reduce(uint64_t{c} + (b ^ round ^ ~a));
        d = reduce(uint64_t{d} + ((c & ~round) | (a & mask)));
    }
    char text[4 * 8 + 1];
    std::snprintf(text, sizeof text, "%x%x%x%x", d, a, c, b);
    return text;
}
