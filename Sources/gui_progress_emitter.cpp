/*
 * Binds once, on the first update, to its bar and to the area's bottom centre. After that it
 * updates and draws only while its dialog is steady, clipping each frame's drawing to the filled
 * height above that bottom.
 */
#include "gui_progress_emitter.h"

#include "core/accessors.h"
#include "core/float_utils.h"
#include "gui/controls/progress_bar.h"
#include "gui/widget/widget_container.h"
#include "kernel/graphics.h"
#include "xml/xml_node.h"

CGuiProgressEmitter::CGuiProgressEmitter(const ovra::CXmlNode& node,
                                         ovra::IGuiEventReceiver* receiver)
    : CGuiEmitter(node, receiver), _width(node.GetInt("width", 0)),
      _height(node.GetInt("height", 0)), _bar_id(node.GetString("progress_bar_id"))
{
}

CGuiProgressEmitter::~CGuiProgressEmitter() = default;

void CGuiProgressEmitter::Bind()
{
    if (_parent)
        _bar = _parent->FindChild<ovra::CGuiProgressBar>(_bar_id);
    // This moves the position to the bottom centre: a 100 by 40 area at (10, 20) goes to (60, 60).
    SetPosition(GetLeft() + static_cast<float>(_width / 2), GetTop() + static_cast<float>(_height));
    _bound = true;
}

bool CGuiProgressEmitter::IsParentSteady() const
{
    return _parent && !_parent->IsShowing() && !_parent->IsHiding();
}

bool CGuiProgressEmitter::Update(float dt)
{
    if (!_bound)
        Bind();
    if (IsParentSteady())
        CGuiEmitter::Update(dt);
    return true;
}

void CGuiProgressEmitter::Render()
{
    if (!_bound || !IsParentSteady())
        return;
    const float filled = static_cast<float>(_height) * (_bar ? _bar->GetProgress() : 0.0f);
    // Less than one filled pixel draws nothing, and a missing bar counts as empty.
    if (filled < 1.0f)
        return;
    // Only the area's bottom part up to the filled height; the position is its bottom centre.
    const int left = ovra::core::saturate_to_int(GetLeft()) - _width / 2;
    // With height 40 at 60 percent, 24 pixels are filled, so for a bottom at 60 the clip's top is
    // 36.
    const int top = ovra::core::saturate_to_int(GetTop() - filled);
    ovra::kernel::graphics->SetClipRect(left, top, _width, ovra::core::saturate_to_int(filled));
    CGuiEmitter::Render();
    ovra::kernel::graphics->SetClipRect(0, 0, 0, 0);
}

ovra::core::rect CGuiProgressEmitter::GetBounds() const
{
    return ovra::core::rect(GetLeft(), GetTop(), GetLeft() + static_cast<float>(_width),
                            GetTop() + static_cast<float>(_height));
}
