#pragma once

#include "engine/engine_desc.h"
#include "resources/caches/impl/cache_handles.h"
#include "resources/caches/impl/gui_kind_map.h"
#include "resources/caches/impl/script_list.h"
#include "resources/gui_cache.h"

#include <memory>
#include <string>

namespace ovra::resources_impl {

// GUI-kind scripts: "//ResourceScript/Include" first (an include cycle is skipped with a
// warning), then the sections Panels, Glyphs, Buttons, TrackBars, ProgressBars, CheckBoxes and
// Indicators in this order. An element without a "kind" is named by its place in its section,
// counted from 0. Kinds of included scripts belong to the including script's id.
class CGuiCache : public IGuiCache {
public:
    CGuiCache(const std::string& script, core::singleton_ref<IXmlCache> xml_cache,
              core::singleton_ref<ITextureCache> texture_cache);

    int LoadScript(const char* path) override;
    bool UnloadScript(int id) override;
    bool UnloadScript(const char* path) override;
    void Clear() override;
    bool LoadResources(const char*) override { return true; }
    bool FreeResources(const char*) override { return true; }
    SGuiPanelDesc* GetPanel(const char* kind) override;
    SGuiGlyphDesc* GetGlyph(const char* kind) override;
    SGuiButtonDesc* GetButton(const char* kind) override;
    SGuiTrackBarDesc* GetTrackBar(const char* kind) override;
    SGuiProgressBarDesc* GetProgressBar(const char* kind) override;
    SGuiCheckBoxDesc* GetCheckBox(const char* kind) override;
    SGuiIndicatorDesc* GetIndicator(const char* kind) override;

private:
    void ReadDocument(const CXmlFile& document, const std::string& path, int id);
    // Calls action(map) for each of the seven maps.
    template <class Action>
    void ForEachMap(Action action);

    CScriptList _scripts;
    CGuiKindMap<SGuiPanelDesc> _panels;
    CGuiKindMap<SGuiGlyphDesc> _glyphs;
    CGuiKindMap<SGuiButtonDesc> _buttons;
    CGuiKindMap<SGuiTrackBarDesc> _track_bars;
    CGuiKindMap<SGuiProgressBarDesc> _progress_bars;
    CGuiKindMap<SGuiCheckBoxDesc> _check_boxes;
    CGuiKindMap<SGuiIndicatorDesc> _indicators;
    core::singleton_ref<IXmlCache> _xml_cache;
    core::singleton_ref<ITextureCache> _texture_cache;
};

std::unique_ptr<IGuiCache> CreateGuiCache(const ResourcesDesc& desc,
                                          const SCacheHandles& handles);

} // namespace ovra::resources_impl
