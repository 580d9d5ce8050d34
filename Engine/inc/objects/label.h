#pragma once

#include "core/geometry.h"
#include "core/object_chain.h"
#include "core/ref_ptr.h"
#include "core/variant.h"
#include "kernel/sprite_types.h"
#include "objects/gfx_object.h"
#include "resources/text_style.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ovra {

namespace label_impl {
struct SLabelGlyph;
}

// A text of the current locale drawn with bitmap glyphs: explicit line breaks ("|"; "||" is
// a bar), word wrapping inside a fixed box, alignment, up to two parameters filled in with
// printf-style markers, an optional shadow copy and a gradual typing reveal. Work is done
// lazily: setters mark what they invalidate and the next draw or bounds query redoes it.
class CLabel : public AGfxObject, public core::object_chain<CLabel> {
public:
    // What must be redone before drawing.
    enum EDirty : int {
        DIRTY_SCALE = 0x1,
        DIRTY_ANGLE = 0x2,
        DIRTY_POSITION = 0x4,
        DIRTY_TEXCOORDS = 0x8,
        DIRTY_DEPTH = 0x10,
        DIRTY_COLORS = 0x20,
        DIRTY_TYPING = 0x80,
        DIRTY_TEXT = 0x100,
        DIRTY_LAYOUT = 0x200,
        DIRTY_FONT = 0x400,
    };

    CLabel();
    // A box with both sides above 0 is fixed: the text wraps at its width and aligns inside
    // it. Otherwise the label takes the size of its text, aligned about the anchor (x, y).
    CLabel(const SLabelText& text, float x, float y, float w = 0, float h = 0, float angle = 0);
    CLabel(const std::string& alias, const STextStyle& style, float x, float y, float w = 0,
           float h = 0, float angle = 0);
    CLabel(const CLabel& other);
    CLabel& operator=(const CLabel&) = delete;
    ~CLabel() override;

    bool IsAnimating() override { return false; }
    boost::shared_ptr<AGfxObject> Clone() override;

    void SetText(const SLabelText& text);
    void SetStyle(const STextStyle& style);
    void SetAlias(const std::string& alias);
    // Only ASCII text is taken; anything else logs a warning and keeps the current text.
    void SetFreeText(const std::string& text);
    void SetColor(uint32_t argb);
    void SetAlpha(uint8_t alpha);
    void SetSecondColorAlpha(uint8_t alpha);
    // fraction 0..1 of the characters shown; with fade the one being revealed fades in.
    void SetTypingProgress(float fraction, bool fade);
    // An inverted rectangle changes nothing.
    void SetScreenRect(const core::rect& screen, float angle);
    void SetParam(const core::variant& value);
    void SetParams(const core::variant& first, const core::variant& second);
    void SetParam(int value);
    void SetParam(float value);
    void SetParam(const std::string& value);
    void SetParamPair(core::variant first, core::variant second);

    // threshold 0..255: the pixel under the point must be at least that opaque; 0 checks the
    // bounds only.
    bool HitTest(float x, float y, int threshold);
    void UpdateBounds();
    const core::rect& GetBounds() const { return _bounds; }
    core::ref_ptr<ITexture> GetFontTexture() const { return _glyph_batch._texture; }

    const SLabelText& GetLabelText() const { return _label_text; }
    const std::string& GetFormattedText() const { return _formatted; }
    int GetParamCount() const { return _param_count; }
    float GetTypingProgress() const { return _typing_progress; }
    bool HasFixedBox() const { return _fixed_box; }
    const SQuadBatch& GetGlyphBatch() const { return _glyph_batch; }

protected:
    void OnPositionChanged() override;
    void OnPositionChangedAsWhole() override;
    void OnTransparencyChanged() override;
    void OnScaleChanged() override;
    void OnAngleChanged() override;
    void OnUpdate(float) override {}
    void OnRender() override;

private:
    void TakeFont();
    void ApplyBox(float w, float h);
    void TakeRawText(const std::string& text);
    void Mark(int bits);
    // Formats, lays out and builds the vertices as marked.
    void Refresh();
    void Format();
    void Layout();
    void BuildVertices();
    void BuildGeometry();
    void BuildColors();

    SLabelText _label_text;
    int _param_count = 0;
    core::variant _param1;
    core::variant _param2;
    std::string _formatted;
    SQuadBatch _glyph_batch;
    core::point _texture_size{1.0f, 1.0f};
    float _typing_progress = 1.0f;
    bool _typing_fade = false;
    bool _fixed_box = false;
    int _dirty = 0xFFFF;
    std::vector<label_impl::SLabelGlyph> _glyphs;
    core::rect _bounds;
    int _bounds_dirty = 0xFFFF;
};

} // namespace ovra
