#pragma once

#include "resources/gui_button_kinds.h"
#include "resources/gui_control_kinds.h"
#include "resources/script_cache.h"

namespace ovra {

// GUI kind records by kind name, one map per family. A record keeps its place while its name
// is known: a later definition is assigned over it, so a pointer handed out earlier sees the
// new contents until the name is unloaded or cleared.
//
// The getters give null for a null or empty kind, silently. An unknown kind logs
// "Error: invalid <family> kind: <kind>!" at the warning level and gives the kind "0" instead
// (which logs once more and gives null when "0" is unknown too).
//
// LoadScript gives 0 for an empty path and registers the path anew at each call; UnloadScript
// removes every kind that the script defined last. Kinds hold no heavy resources:
// LoadResources and FreeResources do nothing.
class IGuiCache : public IScriptCache {
public:
    // A panel's texture is asked of the texture cache on its first request.
    virtual SGuiPanelDesc* GetPanel(const char* kind) = 0;
    virtual SGuiGlyphDesc* GetGlyph(const char* kind) = 0;
    virtual SGuiButtonDesc* GetButton(const char* kind) = 0;
    virtual SGuiTrackBarDesc* GetTrackBar(const char* kind) = 0;
    virtual SGuiProgressBarDesc* GetProgressBar(const char* kind) = 0;
    virtual SGuiCheckBoxDesc* GetCheckBox(const char* kind) = 0;
    virtual SGuiIndicatorDesc* GetIndicator(const char* kind) = 0;
    virtual ~IGuiCache() = default;
};

} // namespace ovra
