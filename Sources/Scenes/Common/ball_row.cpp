/*
 * Fills a card's ball row and shows or hides it, then trims the card's plate when the row is
 * hidden. FillBallRow's answer is meant as FitPlateToBallRow's row_shown.
 */
#include "Scenes/Common/ball_row.h"

#include "Scenes/Common/widget_visibility.h"

#include "core/accessors.h"
#include "gui/controls/image.h"
#include "gui/controls/label_control.h"
#include "gui/controls/panel.h"
#include "resources/sprite_cache.h"

#include <algorithm>

bool FillBallRow(ovra::CGuiImage* image, ovra::CGuiLabel* label, const std::string& sprite_alias,
                 const std::string& resource_text)
{
    // An empty alias means no ball: the image keeps whatever sprite it had but is hidden.
    const bool has_ball = !sprite_alias.empty();
    if (image) {
        if (has_ball)
            image->SetSpriteDesc(ovra::resources::sprite_cache->GetSprite(sprite_alias));
        SetShownNow(*image, has_ball);
    }
    // The text says what the ball brings; without a name for that it says nothing.
    const bool named = has_ball && !resource_text.empty();
    if (label) {
        if (named)
            label->GetLabel().SetParam(resource_text);
        SetShownNow(*label, named);
    }
    return has_ball;
}

void FitPlateToBallRow(ovra::CGuiPanel* plate, float described_height, bool row_shown,
                       std::initializer_list<const ovra::AWidget*> row)
{
    if (!plate || described_height <= 0.0f)
        return;
    // With the row hidden, the height is cut to the highest row widget's top, measured from the
    // plate's top. For example, a plate at y 100 described 200 high, with a widget top at 260,
    // gives 160. It never grows past the described height.
    float height = described_height;
    if (!row_shown)
        for (const ovra::AWidget* widget : row)
            if (widget)
                height = std::min(height, widget->GetBounds().top - plate->GetPosition().y);
    if (height != plate->GetSize().y)
        plate->Resize(plate->GetSize().x, height);
}
