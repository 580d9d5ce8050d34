#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fontgen {

// Character codes in ascending order, each once.
using CodeList = std::vector<uint32_t>;

// Printable ASCII, Latin-1 and the Windows-1252 additions above 255 (euro sign, quotes, dashes).
CodeList default_charset();

// Reads "32-126,160-255,0x20AC": single codes and inclusive ranges, decimal or 0x hexadecimal,
// separated by commas. Empty on a malformed list, a code 0 or a code beyond Unicode.
std::optional<CodeList> parse_charset(const std::string& text);

// Adds the codes every font needs: the space and '?', the glyph of unknown letters.
void add_required_codes(CodeList& codes);

} // namespace fontgen
