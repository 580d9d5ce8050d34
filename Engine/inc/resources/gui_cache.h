#pragma once

#include "resources/gui_button_kinds.h"
#include "resources/gui_control_kinds.h"

namespace ovra {

// GUI kind records by kind name, one map per family. A record keeps its place while its name
// is known: a later definition is assigned over it, so a pointer handed out earlier sees the
// new contents until the name is unloaded or cleared.
//
// The getters give null for a null or empty kind, silently. An unknown kind logs
// "Error: invalid <family> kind: <kind>!" at the warning level and gives the kind "0" instead
// (which logs once more and gives null when "0" is unknown too).
class IGuiCache {
public:
    // The script's id, 0 for an empty path; each call registers the path anew.
    virtual int LoadScript(const char* path) = 0;
    // Removes every kind that the script defined last.
    virtual bool UnloadScript(int id) = 0;
    virtual bool UnloadScript(const char* path) = 0;
    virtual void Clear() = 0;
    // Kinds hold no heavy resources: both do nothing.
    virtual bool LoadResources(const char* script) = 0;
    virtual bool FreeResources(const char* script) = 0;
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
