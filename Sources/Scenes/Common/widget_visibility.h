#pragma once

#include "gui/widget/widget.h"

// Shows or hides the widget at once, without its transition; a widget already so is left alone.
inline void SetShownNow(ovra::AWidget& widget, bool shown)
{
    if (shown && widget.GetShowState() != ovra::WIDGET_SHOWN)
        widget.ShowNow();
    else if (!shown && widget.IsVisible())
        widget.HideNow();
}

// The widget is there and in its showing, or hiding, transition.
inline bool StillShowing(const ovra::AWidget* widget) { return widget && widget->IsShowing(); }
inline bool StillHiding(const ovra::AWidget* widget) { return widget && widget->IsHiding(); }

// Enables or disables the widget.
inline void SetEnabled(ovra::AWidget& widget, bool enabled)
{
    if (enabled)
        widget.Enable();
    else
        widget.Disable();
}
