// The contrast of the small pictures that carry meaning (a cup won or not, a medal, a bonus's
// mark, a padlock) against what lies round them, measured on the drawn screen: a picture stands
// out when its strongest part, the twentieth of its pixels that stands furthest from the ground
// round it, stands 3 : 1 apart from that ground in relative luminance (WCAG's contrast for
// graphics). Larger pictures are the scenes' art, not signs.
#pragma once

#include "text_contrast.h"

#include "core/accessors.h"
#include "gui/controls/image.h"
#include "objects/sprite.h"
#include "resources/sprite_cache.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace screen_tour {

constexpr double least_icon_contrast = 3.0;
constexpr float largest_icon_side = 64.0f;

struct DrawnIcon {
    std::string id;
    ovra::core::rect bounds;
};

// Parts whose pictures are not signs of their own (pictures of the field's balls and cells,
// shown as the field draws them).
using PictureParts = std::function<bool(const ovra::AWidget&)>;

// The pictures the field draws its balls, tiles, freezes, locks and cells with, and the town's
// last buildings, as the sprite cache holds them: a help, tips or diary page that shows one
// shows the field or the town as it looks, which their scenes' own colours decide.
inline std::vector<const ovra::SSpriteDesc*> ScenePictureSprites()
{
    std::vector<const ovra::SSpriteDesc*> sprites;
    for (const char* family : {"ball_", "tile_", "freeze_", "lock_", "final_c"})
        for (int number = 0; number < 40; ++number)
            if (const std::string alias = family + std::to_string(number);
                ovra::resources::sprite_cache->HasSprite(alias))
                sprites.push_back(&ovra::resources::sprite_cache->GetSprite(alias));
    for (const char* alias : {"ball_select", "cell_off", "cell_hinted_move"})
        if (ovra::resources::sprite_cache->HasSprite(alias))
            sprites.push_back(&ovra::resources::sprite_cache->GetSprite(alias));
    return sprites;
}

// The widget is an image that shows one of the sprites.
inline bool ShowsOneOf(const ovra::AWidget& widget,
                       const std::vector<const ovra::SSpriteDesc*>& sprites)
{
    const auto* image = dynamic_cast<const ovra::CGuiImage*>(&widget);
    const boost::shared_ptr<ovra::CSprite>& sprite =
        image ? image->GetSprite() : boost::shared_ptr<ovra::CSprite>();
    return sprite && std::any_of(sprites.begin(), sprites.end(), [&](const auto* desc) {
               return desc->_quad._texture == sprite->GetTexture() &&
                      desc->_texture_rect == sprite->GetTextureRect();
           });
}

// The small pictures the visible widgets under `widget` draw at their full strength.
inline void CollectDrawnIcons(const ovra::AWidget& widget, const PictureParts& skipped,
                              std::vector<DrawnIcon>& icons)
{
    if (!widget.IsVisible() || skipped(widget))
        return;
    if (const auto* image = dynamic_cast<const ovra::CGuiImage*>(&widget)) {
        const ovra::core::rect bounds = image->GetBounds();
        const float width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
        // A picture fading in or out is measured only at its full strength.
        if (width > 0 && height > 0 && width <= largest_icon_side && height <= largest_icon_side &&
            const_cast<ovra::CGuiImage*>(image)->GetAlpha() >= 0xE6)
            icons.push_back({image->GetId(), bounds});
    }
    if (const auto* container = dynamic_cast<const ovra::AWidgetContainer*>(&widget))
        for (const auto& child : container->GetChildren())
            CollectDrawnIcons(*child, skipped, icons);
}

inline std::vector<DrawnIcon> SeenIcons(const ovra::AWidgetContainer& scene,
                                        const PictureParts& skipped)
{
    std::vector<DrawnIcon> icons;
    for (const ovra::AWidget* part : UndimmedParts(scene))
        CollectDrawnIcons(*part, skipped, icons);
    return icons;
}

// The contrast of one picture's strongest part with the ground round it on the screen (bgra8);
// 0 when it lies off the screen.
inline double IconContrast(const imaging::Image& screen, const ovra::core::rect& bounds)
{
    const int x0 = static_cast<int>(bounds.left), y0 = static_cast<int>(bounds.top);
    const int x1 = static_cast<int>(bounds.right), y1 = static_cast<int>(bounds.bottom);
    // The ground: a ring two pixels round the picture, at its usual shade.
    std::vector<double> ground;
    const auto sample = [&](int x, int y) {
        if (const std::optional<double> luminance = ScreenLuminance(screen, x, y))
            ground.push_back(*luminance);
    };
    for (int x = x0 - 2; x < x1 + 2; ++x) {
        sample(x, y0 - 2);
        sample(x, y1 + 1);
    }
    for (int y = y0 - 1; y <= y1; ++y) {
        sample(x0 - 2, y);
        sample(x1 + 1, y);
    }
    if (ground.empty())
        return 0;
    std::nth_element(ground.begin(), ground.begin() + ground.size() / 2, ground.end());
    const double ground_luminance = ground[ground.size() / 2];
    std::vector<double> contrasts;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (const std::optional<double> luminance = ScreenLuminance(screen, x, y))
                contrasts.push_back(ContrastRatio(*luminance, ground_luminance));
    if (contrasts.empty())
        return 0;
    const auto strongest =
        contrasts.begin() + static_cast<std::ptrdiff_t>(contrasts.size() * 19 / 20);
    std::nth_element(contrasts.begin(), strongest, contrasts.end());
    return *strongest;
}

// A line for each picture that stands less than least_icon_contrast from its ground.
inline std::vector<std::string> FaintIcons(const imaging::Image& screen,
                                           const std::vector<DrawnIcon>& icons)
{
    std::vector<std::string> faults;
    for (const DrawnIcon& icon : icons) {
        const double contrast = IconContrast(screen, icon.bounds);
        if (contrast > 0 && contrast < least_icon_contrast) {
            char line[160];
            std::snprintf(line, sizeof line,
                          "the picture %s at (%.0f, %.0f) stands %.1f : 1 from its ground",
                          icon.id.empty() ? "(no id)" : icon.id.c_str(), icon.bounds.left,
                          icon.bounds.top, contrast);
            faults.push_back(line);
        }
    }
    return faults;
}

} // namespace screen_tour
