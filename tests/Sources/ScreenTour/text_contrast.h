// The contrast of every text a screen shows against what lies behind it, measured on the drawn
// screen itself: each label's glyphs are found by the quads it draws them with, the ink is the
// colour it draws them in, and the ground is what the screen shows round the glyphs inside those
// quads. A text reads when the two stand 4.5 : 1 apart in relative luminance (WCAG AA).
#pragma once

#include "screen_fader.h"

#include "gui/controls/button.h"
#include "gui/controls/text_control.h"
#include "gui/widget/widget_container.h"
#include "objects/label.h"

#include <imaging/decode.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace screen_tour {

constexpr double least_text_contrast = 4.5;

// The relative luminance of an sRGB colour of 8-bit channels.
inline double Luminance(double red, double green, double blue)
{
    const auto linear = [](double channel) {
        channel /= 255.0;
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

// The relative luminance of the screen's (bgra8) pixel; nothing off the screen.
inline std::optional<double> ScreenLuminance(const imaging::Image& screen, int x, int y)
{
    if (x < 0 || y < 0 || x >= static_cast<int>(screen.width) ||
        y >= static_cast<int>(screen.height))
        return std::nullopt;
    const uint8_t* pixel = &screen.pixels[(static_cast<std::size_t>(y) * screen.width + x) * 4];
    return Luminance(pixel[2], pixel[1], pixel[0]);
}

inline double ContrastRatio(double one, double other)
{
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

// A label as it is drawn: its text, for the message, and its glyph quads.
struct DrawnText {
    std::string text;
    const ovra::CLabel* label;
};

// The labels the visible widgets under `widget` draw: the text controls' and the buttons'
// captions.
inline void CollectDrawnTexts(const ovra::AWidget& widget, std::vector<DrawnText>& texts)
{
    if (!widget.IsVisible())
        return;
    if (const auto* text = dynamic_cast<const ovra::AGuiTextControl*>(&widget))
        texts.push_back({text->GetLabel().GetFormattedText(), &text->GetLabel()});
    if (const auto* button = dynamic_cast<const ovra::CGuiButton*>(&widget))
        for (const auto& caption : {button->GetCaption(), button->GetCaption2()})
            if (caption)
                texts.push_back({caption->GetFormattedText(), caption.get()});
    if (const auto* container = dynamic_cast<const ovra::AWidgetContainer*>(&widget))
        for (const auto& child : container->GetChildren())
            CollectDrawnTexts(*child, texts);
}

// The contrast of one drawn label on the screen (bgra8), or 0 when it draws nothing to measure
// (no glyph on the screen, or a text not at its full strength).
inline double TextContrast(const imaging::Image& screen, const ovra::CLabel& label)
{
    const ovra::SQuadBatch& glyphs = label.GetGlyphBatch();
    const std::size_t quads = std::min<std::size_t>(
        static_cast<std::size_t>(std::max(glyphs._count, 0)), glyphs._vertices.size() / 4);
    if (quads == 0)
        return 0;
    // A text fading in or out, or blinking, is measured only at its full strength.
    const uint32_t ink = glyphs._vertices.front().color;
    if ((ink >> 24) < 0xE6)
        return 0;
    const double ink_luminance = Luminance((ink >> 16) & 0xFF, (ink >> 8) & 0xFF, ink & 0xFF);
    // The ground is read on each glyph cell's rim, which the glyph's ink rarely reaches.
    std::vector<double> ground;
    const auto sample = [&](int x, int y) {
        if (const std::optional<double> luminance = ScreenLuminance(screen, x, y))
            ground.push_back(*luminance);
    };
    for (std::size_t quad = 0; quad < quads; ++quad) {
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (std::size_t corner = 0; corner < 4; ++corner) {
            const ovra::SSpriteVertex& vertex = glyphs._vertices[quad * 4 + corner];
            left = std::min(left, vertex.x);
            right = std::max(right, vertex.x);
            top = std::min(top, vertex.y);
            bottom = std::max(bottom, vertex.y);
        }
        const int x0 = static_cast<int>(std::floor(left)), x1 = static_cast<int>(std::ceil(right));
        const int y0 = static_cast<int>(std::floor(top)), y1 = static_cast<int>(std::ceil(bottom));
        for (int x = x0; x < x1; ++x) {
            sample(x, y0);
            sample(x, y1 - 1);
        }
        for (int y = y0 + 1; y + 1 < y1; ++y) {
            sample(x0, y);
            sample(x1 - 1, y);
        }
    }
    if (ground.empty())
        return 0;
    // The ground's usual shade, so that a stray stroke of ink on a rim does not count.
    std::nth_element(ground.begin(), ground.begin() + ground.size() / 2, ground.end());
    return ContrastRatio(ink_luminance, ground[ground.size() / 2]);
}

// The parts of the scene a player sees whole: those above every dim or curtain that lies over
// the screen (what lies beneath one waits, dimmed, until it lifts).
inline std::vector<const ovra::AWidget*> UndimmedParts(const ovra::AWidgetContainer& scene)
{
    int dimmed_below = std::numeric_limits<int>::min();
    for (const auto& child : scene.GetChildren())
        if (const auto* fader = dynamic_cast<const CScreenFader*>(child.get());
            fader && fader->IsVisible() && fader->GetAlpha() > 0)
            dimmed_below = std::max(dimmed_below, child->GetOrder());
    std::vector<const ovra::AWidget*> parts;
    for (const auto& child : scene.GetChildren())
        if (child->GetOrder() > dimmed_below)
            parts.push_back(child.get());
    return parts;
}

// The texts a player reads on the scene.
inline std::vector<DrawnText> ReadableTexts(const ovra::AWidgetContainer& scene)
{
    std::vector<DrawnText> texts;
    for (const ovra::AWidget* part : UndimmedParts(scene))
        CollectDrawnTexts(*part, texts);
    return texts;
}

// A line for each text that stands less than least_text_contrast from its ground.
inline std::vector<std::string> FaintTexts(const imaging::Image& screen,
                                           const std::vector<DrawnText>& texts)
{
    std::vector<std::string> faults;
    for (const DrawnText& text : texts) {
        const double contrast = TextContrast(screen, *text.label);
        if (contrast > 0 && contrast < least_text_contrast) {
            char ratio[32];
            std::snprintf(ratio, sizeof ratio, "%.1f", contrast);
            faults.push_back("\"" + text.text + "\" stands " + ratio + " : 1 from its ground");
        }
    }
    return faults;
}

} // namespace screen_tour
