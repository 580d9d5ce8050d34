/*
 * Builds the text of a trophy submission and turns it into the service's transport form, with no
 * state shared between calls. BuildTrophyPayload assembles the XML from a TrophySendData, escaping
 * every value through XmlEscape and measuring the pieces it passes through its checker against the
 * service's buffer. EncodeTrophyPayload maps each byte of a text through the transport rules.
 * ComputePasswordDigest gives the value that goes in place of a password.
 */
#include "Scenes/Trophies/trophy_payload.h"

#include "Scenes/Trophies/trophy_send_data.h"
#include "Scenes/Trophies/trophy_service_constants.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace {

// The service reads each formatted piece into a buffer of 8 KB.
constexpr size_t piece_limit = 8192 - 1;

} // namespace

std::string XmlEscape(const std::string& text)
{
    std::string escaped;
    // Reserves only the input's size; each entity adds bytes, and the string grows as needed.
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '"': escaped += "&quot;"; break;
        case '&': escaped += "&amp;"; break;
        case '\'': escaped += "&apos;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        // Every other byte, control and non-ASCII bytes included, passes unchanged, so "a<b"
        // becomes "a&lt;b".
        default: escaped += c; break;
        }
    }
    return escaped;
}

std::optional<std::string> BuildTrophyPayload(const TrophySendData& data, bool with_pass)
{
    std::string payload;
    bool fits = true;
    // Each piece added through here is measured. An oversize piece is still appended so building
    // goes on, and once fits is false it stays false. The fixed tags appended straight to payload
    // are never measured.
    const auto add = [&](const std::string& piece) {
        fits = fits && piece.size() <= piece_limit;
        payload += piece;
    };
    // The game id, login and pass are measured together as one piece, so values that each fit can
    // still overflow it jointly. With with_pass false the attribute is written as pass="".
    add("<DATA><GAME id=\"" + XmlEscape(data.game_id) + "\"/><USER login=\"" +
        XmlEscape(data.login) + "\" pass=\"" + (with_pass ? XmlEscape(data.pass) : std::string()) +
        "\" />");
    // Only non-empty fields are written, named by their index: fields {"a", "", "c"} give
    // param0="a" param2="c". Each attribute is measured on its own.
    for (const TrophySendData::Trophy& trophy : data.trophies) {
        payload += "<TROPHY";
        for (size_t i = 0; i < trophy.size(); ++i)
            if (!trophy[i].empty())
                add(" param" + std::to_string(i) + "=\"" + XmlEscape(trophy[i]) + "\"");
        payload += "/>";
    }
    payload += "</DATA>";
    // The whole text is built even after a piece overflowed; only here does the result become
    // empty.
    if (!fits)
        return std::nullopt;
    return payload;
}

bool EncodeTrophyPayload(const std::string& payload, std::string& encoded)
{
    using namespace trophy_service;
    // Cleared first, so on a false return it holds only the bytes mapped before the refused one.
    encoded.clear();
    encoded.reserve(payload.size());
    for (const char c : payload) {
        // Going through unsigned char keeps bytes above 0x7F from turning negative. They land
        // outside the carried range and fail the test instead of indexing before the table.
        const auto byte = static_cast<unsigned char>(c);
        // Line feeds and tabs become two-character escapes. Every other byte outside the carried
        // range, a carriage return included, fails the whole encoding.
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
    using namespace trophy_service;
    // Zero-filled, so a short password is padded with zero bytes and only the first block's worth
    // of a long one counts. The bytes are signed: one above 0x7F enters as a negative value, and
    // the round sign-extends it to 32 bits.
    std::array<int8_t, digest_block_size> block{};
    for (size_t i = 0; i < block.size() && i < password.size(); ++i)
        block[i] = static_cast<int8_t>(password[i]);

    // A Fibonacci run from two seeds, mirrored in its second half.
    std::array<uint32_t, digest_block_size> table{};
    table[0] = digest_seed_0;
    table[1] = digest_seed_1;
    // The first half is a Fibonacci run in 32-bit arithmetic, wrapping on overflow.
    for (size_t i = 2; i < table.size() / 2; ++i)
        table[i] = table[i - 1] + table[i - 2];
    // The second half reads the first backwards. With a block of 8, entries 4 to 7 would copy
    // entries 3, 2, 1 and 0.
    for (size_t i = table.size() / 2; i < table.size(); ++i)
        table[i] = table[table.size() - 1 - i];

    uint32_t a = digest_start[0], b = digest_start[1], c = digest_start[2], d = digest_start[3];
    // The sum of a running word and its term is taken in 64 bits so it cannot wrap before the
    // modulus reduces it.
    const auto reduce = [](uint64_t sum) { return static_cast<uint32_t>(sum % digest_modulus); };
    // Within a step each word uses the ones already updated: b reads the new a, c the new a and b,
    // and d the new a and c. Reordering the four lines changes the digest.
    for (uint32_t p = 0; p < digest_block_size; ++p) {
        const uint32_t round = (p * digest_round_multiplier) ^ table[p] ^
                               static_cast<uint32_t>(static_cast<int32_t>(block[p]));
        a = reduce(uint64_t{a} + (((round | b) ^ (c & ~d)) + digest_mask));
        b = reduce(uint64_t{b} + (((a & round) | (~c & d)) ^ digest_mask));
        c = reduce(uint64_t{c} + (b ^ round ^ ~a));
        d = reduce(uint64_t{d} + ((c & ~round) | (a & digest_mask)));
    }
    // Four words of at most eight hex digits each, plus the terminator. %x writes no leading
    // zeros, so the text's length varies with the words, written in the order d, a, c, b.
    char text[4 * 8 + 1];
    std::snprintf(text, sizeof text, "%x%x%x%x", d, a, c, b);
    return text;
}
