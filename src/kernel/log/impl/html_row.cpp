/*
 * Builds the HTML of the log file: a dated header and one single-row table for each entry.
 * html_row sets its fixed markup first and fits the escaped text into what is left of
 * max_row_length, so a long entry loses its end and keeps its closing tags. Both trimming routines
 * cut only at whole characters or whole entities.
 */
#include "kernel/log/impl/html_row.h"

#include "core/strings.h"

namespace ovra::kernel_impl {
namespace {

const char* entity_of(char c)
{
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
    default: return nullptr;
    }
}

// Continuation bytes have the form 10xxxxxx.
bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Escapes text into at most room characters, never cutting an entity or a UTF-8 sequence.
std::string escape_within(const std::string& text, size_t room)
{
    std::string escaped;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* entity = entity_of(text[i]);
        const std::string piece = entity ? entity : std::string(1, text[i]);
        // With room 10 after "abc", an & (5 bytes, 8 in all) fits and a following < (12) stops the
        // text, so an entity goes in whole or not at all.
        if (escaped.size() + piece.size() > room) {
            // Stopping inside a sequence drops its leading bytes too.
            if (is_continuation(text[i])) {
                // When the byte that does not fit is a continuation, the bytes of its character
                // already copied are popped along with their lead byte: with C3 copied and A9 not
                // fitting, neither is kept.
                while (!escaped.empty() && is_continuation(escaped.back()))
                    escaped.pop_back();
                if (!escaped.empty())
                    escaped.pop_back();
            }
            break;
        }
        escaped += piece;
    }
    return escaped;
}

} // namespace

void drop_partial_character(std::string& text)
{
    size_t lead = text.size();
    while (lead > 0 && is_continuation(text[lead - 1]))
        --lead;
    if (lead == 0)
        return;
    --lead;
    // A text ending in E2 82 has its lead two bytes from the end, short of the three that E2
    // announces, so both bytes go; a whole E2 82 AC stays.
    if (text.size() - lead < core::utf8_sequence_length(static_cast<uint8_t>(text[lead])))
        text.resize(lead);
}

const char* colour_name(int colour)
{
    static const char* const names[] = {"GREEN", "BLACK",    "RED",      "GREEN", "BLUE",
                                        "#FF00FF", "DARKCYAN", "DARKGRAY", ""};
    return names[colour >= 0 && colour <= 8 ? colour : 0];
}

std::string html_escape(const std::string& text)
{
    return escape_within(text, std::string::npos);
}

std::string html_header(const SLocalTime& time)
{
    return "<Title>Log File</Title>\n"
           "<Html> <Body BgColor = Cornsilk>\n"
           "<B><Font Size = 3 Color = DarkBlue Face = Verdana>Quor Game Log File - " +
           core::format("%02i.%02i.%i", time.day, time.month, time.year) + "</B><BR><BR>\n";
}

std::string html_row(const SLocalTime& time, int colour, bool bold, const std::string& text,
                     int line, const char* file)
{
    std::string head = "<Table cellspacing=0 cellpadding=0 border=0><tr><td><Font Size = 1 "
                       "Color = GREEN>";
    head += core::format("%02i:%02i:%02i.%03i", time.hour, time.minute, time.second,
                         time.milliseconds);
    head += "&nbsp;&nbsp;-&nbsp;&nbsp;</Font></td><td align=left width='1280'><Font Size = 1 "
            "Color = ";
    head += colour_name(colour);
    head += " Face = Verdana>";
    if (bold)
        head += "<B>";

    std::string tail = bold ? "</B>" : "";
    if (file) {
        tail += "<Font Color = GRAY>  [";
        tail += html_escape(core::format("%s, line %d", file, line));
        tail += "]</Font>";
    }
    tail += "</Font></td></tr></Table>\n";

    const size_t fixed = head.size() + tail.size();
    // With 300 characters of markup the text gets 699; markup that alone reaches the limit leaves
    // no room for text.
    const size_t room = fixed < max_row_length ? max_row_length - fixed : 0;
    return head + escape_within(text, room) + tail;
}

} // namespace ovra::kernel_impl
