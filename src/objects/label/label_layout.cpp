/*
 * Lays out a label's text into glyph records. decode turns the UTF-8 text into code points, and
 * CLineBuilder walks them with a pen, placing a quad for each glyph, ending lines at bars and
 * wrapping at the last space inside a fixed box. It records each line as a range of record
 * indices, and align then shifts every line by the style's alignment. layout_label runs these in
 * that order; the line ranges index layout._glyphs, so records must not be added or removed
 * between building and aligning.
 */
#include "objects/label/label_layout.h"

#include "core/accessors.h"
#include "core/strings.h"
#include "kernel/log.h"

#include <algorithm>
#include <limits>

namespace ovra::label_impl {
namespace {

// Marks that the current line has had no space since its last break or wrap, which blocks
// wrapping.
constexpr size_t no_space = std::numeric_limits<size_t>::max();

std::vector<uint32_t> decode(const std::string& text)
{
    std::vector<uint32_t> codes;
    const char* position = text.data();
    const char* const end = position + text.size();
    while (position < end) {
        codes.push_back(core::utf8_decode(position, end));
        // Advances by the lead byte's sequence length, at least 1 and never past the end, so a bad
        // or truncated sequence still moves on. Example: a 3-byte lead with only two bytes left
        // advances 2.
        const auto length = core::utf8_sequence_length(static_cast<uint8_t>(*position));
        position += std::max<size_t>(1, std::min<size_t>(length, static_cast<size_t>(end - position)));
    }
    return codes;
}

struct SLine {
    size_t _first;
    size_t _end;
};

// Builds the records line by line; alignment comes afterwards.
class CLineBuilder {
public:
    CLineBuilder(const SFontGlyphTable& font, const STextStyle& style, const SLabelBox& box,
                 const std::string& alias)
        : _font(font), _style(style), _box(box), _alias(alias), _line_advance(style._spacing * style._height)
    {
    }

    void Build(const std::vector<uint32_t>& codes, SLabelLayout& layout)
    {
        _glyphs = &layout._glyphs;
        _glyphs->reserve(codes.size() * (_style._shadow ? 2 : 1));
        for (size_t i = 0; i < codes.size(); ++i) {
            uint32_t code = codes[i];
            if (code == '|') {
                // A doubled bar places a single '|' glyph. A lone bar only breaks the line and
                // makes no record.
                if (i + 1 < codes.size() && codes[i + 1] == '|') {
                    ++i;
                } else {
                    BreakLine();
                    continue;
                }
            } else if (code == ' ') {
                // Remembers the index of the space's first record (its shadow, if any) before the
                // space is placed.
                _last_space = _glyphs->size();
            }
            Place(code);
        }
        EndLine(_glyphs->size());
        layout._widest = _widest;
        // Example: three lines at advance 24 and height 20 give 48 + 20 = 68.
        layout._text_height = _pen.y + _style._height;
    }

    const std::vector<SLine>& Lines() const { return _lines; }

private:
    void Place(uint32_t code)
    {
        const SFontGlyph& glyph = _font.GetGlyph(code);
        // A zero aspect marks a missing glyph: no record is made and the pen does not move.
        if (glyph._aspect == 0.0f) {
            if (kernel::log.IsValid())
                kernel::log->Info("CLabel: unicode symbol %u in label '%s' not valid or not present.",
                                  code, _alias.c_str());
            return;
        }
        const float width = glyph._aspect * _style._height;
        _pen.x += glyph._advance_before;
        const core::rect quad(_pen.x, _pen.y, _pen.x + width, _pen.y + _style._height);
        if (_style._shadow)
            _glyphs->push_back({code, glyph._rect, quad + _style._shadow_offset, {}, {}});
        _glyphs->push_back({code, glyph._rect, quad, {}, {}});
        _pen.x += width + glyph._advance_after + _style._tracking;
        // The wrap check runs after the glyph is placed, and only when a space on this line
        // exists.
        if (_box._fixed && _pen.x >= _box._size.x && _last_space != no_space)
            Wrap(glyph);
    }

    // The word after the last space moves to a new line; the space stays behind.
    void Wrap(const SFontGlyph& glyph)
    {
        _pen.y += _line_advance;
        // The space spans two records with a shadow and one without, so start is the first record
        // after it.
        const size_t start = _last_space + (_style._shadow ? 2 : 1);
        std::vector<SLabelGlyph>& glyphs = *_glyphs;
        if (start < glyphs.size()) {
            const size_t own = _style._shadow ? start + 1 : start;
            // The shift uses the text record's left, so the word's text starts at x = 0 and any
            // shadow keeps its offset. Example: a word at left 180 moves by (-180, line advance).
            const core::point shift(-glyphs[own]._quad.left, _line_advance);
            for (size_t i = start; i < glyphs.size(); ++i)
                glyphs[i]._quad += shift;
            _pen.x = glyphs.back()._quad.right + glyph._advance_after + _style._tracking;
        } else {
            // When the space was the last record, nothing moves and the new line starts empty.
            _pen.x = 0.0f;
        }
        // The line closes at start, so the space stays on the line before.
        EndLine(start);
        _last_space = no_space;
    }

    void BreakLine()
    {
        EndLine(_glyphs->size());
        _pen.x = 0.0f;
        _pen.y += _line_advance;
        _last_space = no_space;
    }

    // Closes the current line before the record at end, when it holds any record.
    void EndLine(size_t end)
    {
        if (end > _line_first) {
            _lines.push_back({_line_first, end});
            // The line's last record is a text record, so its right edge measures the line's
            // width.
            _widest = std::max(_widest, (*_glyphs)[end - 1]._quad.right);
        }
        _line_first = end;
    }

    const SFontGlyphTable& _font;
    const STextStyle& _style;
    const SLabelBox& _box;
    const std::string& _alias;
    const float _line_advance;
    std::vector<SLabelGlyph>* _glyphs = nullptr;
    std::vector<SLine> _lines;
    core::point _pen;
    size_t _line_first = 0;
    size_t _last_space = no_space;
    float _widest = 0.0f;
};

float align_offset(int align, float room)
{
    // Callers use this only for non-left and non-top codes: centre takes half the room, right or
    // bottom all of it.
    return align == align_center ? room / 2.0f : room;
}

void align(SLabelLayout& layout, const std::vector<SLine>& lines, const STextStyle& style,
           const SLabelBox& box)
{
    if (style._h_align == align_left && style._v_align == align_top)
        return;
    float dy = 0.0f;
    if (style._v_align != align_top)
        dy = align_offset(style._v_align, (box._fixed ? box._size.y : 0.0f) - layout._text_height);
    for (const SLine& line : lines) {
        float dx = 0.0f;
        if (style._h_align != align_left) {
            const float right = layout._glyphs[line._end - 1]._quad.right;
            // Example: a fixed width of 200, a line ending at 150 and centre alignment give dx =
            // 25.
            dx = align_offset(style._h_align, (box._fixed ? box._size.x : 0.0f) - right);
        }
        for (size_t i = line._first; i < line._end; ++i)
            layout._glyphs[i]._quad += core::point(dx, dy);
    }
}

} // namespace

SLabelLayout layout_label(const std::string& text, const SFontGlyphTable& font,
                          const STextStyle& style, const SLabelBox& box,
                          const std::string& alias)
{
    SLabelLayout layout;
    CLineBuilder builder(font, style, box, alias);
    builder.Build(decode(text), layout);
    align(layout, builder.Lines(), style, box);
    return layout;
}

} // namespace ovra::label_impl
