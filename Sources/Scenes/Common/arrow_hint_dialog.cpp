/*
 * Places the arrow hint dialog over the thing it explains, and turns its skip check box into the
 * dialog's result. SetAnchor hides every arrow and then tries the four corner anchors in table
 * order. For each, it works out the shift that would put that arrow on its aimed point, and keeps
 * the first shift under which the panel stays wholly on the screen. When no anchor fits, it
 * centres the panel instead. OnControlClick answers only the continue button and reads the check
 * box at that moment.
 */
#include "Scenes/Common/arrow_hint_dialog.h"

#include "core/accessors.h"
#include "gui/controls/check_box.h"
#include "kernel/graphics.h"

#include <array>

namespace {

struct Anchor {
    const char* id;
    bool at_bottom; // a bottom arrow points up at the point above the target
};

// In the order they are tried.
constexpr std::array<Anchor, 4> anchors{{{"ID_ANCHOR_BL", true},
                                         {"ID_ANCHOR_BR", true},
                                         {"ID_ANCHOR_TL", false},
                                         {"ID_ANCHOR_TR", false}}};

// A target of no size at the screen's origin: a hint about no one thing on the screen.
bool IsNowhere(const ovra::core::rect& target)
{
    // The comparison is exact: only an all-zero target counts as nowhere, and any other empty or
    // odd rect still tries the arrows.
    return target.left == 0.0f && target.top == 0.0f && target.right == 0.0f &&
           target.bottom == 0.0f;
}

bool IsOnScreen(const ovra::core::rect& area, int width, int height)
{
    // Right and bottom must be strictly below the screen size, so on an 800-wide screen a panel
    // ending at 800 fails while one ending at 799.5 passes.
    return area.left >= 0.0f && area.top >= 0.0f && area.right < static_cast<float>(width) &&
           area.bottom < static_cast<float>(height);
}

} // namespace

CArrowHintDialog::CArrowHintDialog(const ovra::CXmlNode& node) : CHintDialog(node) {}

void CArrowHintDialog::SetAnchor(const ovra::core::rect& target)
{
    const boost::shared_ptr<ovra::AWidget> panel = GetChild("ID_PANEL");
    const ovra::core::rect area(panel->GetPosition(), panel->GetSize());
    const int width = ovra::kernel::graphics->GetWidth();
    const int height = ovra::kernel::graphics->GetHeight();
    // Every arrow starts hidden, so at most one shows after the search and none when the panel
    // ends up centred.
    for (const Anchor& anchor : anchors)
        GetChild(anchor.id)->Hide();

    ovra::core::point shift;
    bool anchored = false;
    for (const Anchor& anchor : anchors) {
        if (IsNowhere(target))
            break;
        const boost::shared_ptr<ovra::AWidget> arrow = GetChild(anchor.id);
        const ovra::core::point aim =
            anchor.at_bottom ? target.GetTopLeft() : ovra::core::point{target.right, target.bottom};
        // For example, an arrow at (40, 200) aimed at (300, 120) gives a shift of (260, -80), and
        // the panel is tested at its area moved by that same shift.
        shift = aim - arrow->GetPosition();
        if (IsOnScreen(area + shift, width, height)) {
            arrow->Show();
            anchored = true;
            break;
        }
    }
    if (!anchored) {
        // Centring shift: on an 800-wide screen, with the panel's left at 100 and its width 300, x
        // moves by 400 - 150 - 100 = 150. The integer halving rounds an odd screen size down.
        shift = {static_cast<float>(width / 2) - area.GetWidth() / 2.0f - area.left,
                 static_cast<float>(height / 2) - area.GetHeight() / 2.0f - area.top};
    }
    // The whole dialog moves, so the panel and its arrows keep their offsets to one another.
    SetPosition(GetLeft() + shift.x, GetTop() + shift.y);
}

float CArrowHintDialog::GetArrowLength() const
{
    const boost::shared_ptr<ovra::AWidget> arrow = GetChild(anchors.front().id);
    // This is the bottom-left arrow, first in the table; it gives 0 when the description has no
    // such arrow.
    return arrow ? arrow->GetSize().y : 0.0f;
}

void CArrowHintDialog::ClearSkip() { GetChild<ovra::CGuiCheckBox>("ID_SKIP")->SetChecked(false); }

void CArrowHintDialog::OnControlClick(ovra::CGuiControl* control)
{
    if (control->GetId() != "ID_CONTINUE")
        return;
    const auto skip = FindChild<ovra::CGuiCheckBox>("ID_SKIP");
    // A missing check box counts as unchecked, which gives RESULT_DONE.
    _result = skip && skip->IsChecked() ? RESULT_SKIP_TUTORIALS : RESULT_DONE;
}
