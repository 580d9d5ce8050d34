/*
 * Loads GUI kind scripts into seven maps of descriptions, one per control type. Each map is keyed
 * by kind name and tagged with the id of the script the kind came from. LoadScript registers the
 * path and reads every document ReadScript delivers under that one id. UnloadScript erases that
 * id's kinds from all the maps through ForEachMap, and Clear empties both the script list and the
 * maps. Lookups log a missing kind and fall back to kind "0".
 */
#include "resources/caches/impl/gui_cache_impl.h"

#include "core/accessors.h"
#include "kernel/log.h"
#include "resources/caches/impl/script_reader.h"
#include "utils/gui_parsers/button_kind_parsers.h"
#include "utils/gui_parsers/control_kind_parsers.h"
#include "xml/xml_file.h"
#include "xml/xml_node_list.h"

#include <cstring>
#include <type_traits>

namespace ovra::resources_impl {
namespace {

// Reads every element of one section into the map; an unnamed element is named by its place.
// Readers that can report broken data are told where the element came from.
template <class Record, class Reader>
void ReadSection(const CXmlFile& document, const char* xpath, CGuiKindMap<Record>& map,
                 const std::string& path, int id, Reader read)
{
    const CXmlNodeList elements = document.SelectNodes(xpath);
    for (unsigned i = 0; i < elements.GetCount(); ++i) {
        const CXmlNode element = elements.GetItem(i);
        std::string name = element.GetString("kind");
        if (name.empty())
            name = std::to_string(i);
        Record record;
        // This choice is made at compile time: readers that accept an SGuiKindOrigin get the
        // script path and kind name, and the others are called with two arguments.
        if constexpr (std::is_invocable_v<Reader&, const CXmlNode&, Record&,
                                          const SGuiKindOrigin&>)
            read(element, record, SGuiKindOrigin{path, name});
        else
            read(element, record);
        map.Define(name, std::move(record), id);
    }
}

// The record of the kind, else of the kind "0"; the message is logged for each name missed.
template <class Record>
Record* FindKindRecord(CGuiKindMap<Record>& map, const char* kind, const char* message)
{
    // A null or empty kind gives null without any log message.
    if (!kind || !*kind)
        return nullptr;
    if (Record* record = map.Find(kind))
        return record;
    kernel::log->Warning(message, kind);
    // The recursion stops at "0". For example, GetButton("big") logs "big" and tries "0"; if "0"
    // is missing too, it logs again and returns null, so at most two messages are written.
    return std::strcmp(kind, "0") == 0 ? nullptr : FindKindRecord(map, "0", message);
}

} // namespace

CGuiCache::CGuiCache(const std::string& script, core::singleton_ref<IXmlCache> xml_cache,
                     core::singleton_ref<ITextureCache> texture_cache)
    : _xml_cache(xml_cache), _texture_cache(texture_cache)
{
    if (!script.empty())
        LoadScript(script.c_str());
}

int CGuiCache::LoadScript(const char* path)
{
    const unsigned id = _scripts.Add(path);
    // An id of 0 means the list did not take the path; nothing is read and 0 is returned.
    if (id == 0)
        return 0;
    // The lambda captures this id, so every document read for this load, includes as well, is
    // stored under it.
    ReadScript(*_xml_cache._ptr, _scripts.GetPath(id), true,
               [this, id](const CXmlFile& document, const std::string& document_path) {
                   ReadDocument(document, document_path, static_cast<int>(id));
               });
    return static_cast<int>(id);
}

void CGuiCache::ReadDocument(const CXmlFile& document, const std::string& path, int id)
{
    ReadSection(document, "//ResourceScript/Panels/Panel", _panels, path, id, ParsePanelDesc);
    ReadSection(document, "//ResourceScript/Glyphs/Glyph", _glyphs, path, id, ParseGlyphDesc);
    ReadSection(document, "//ResourceScript/Buttons/Button", _buttons, path, id,
                ParseButtonDesc);
    ReadSection(document, "//ResourceScript/TrackBars/TrackBar", _track_bars, path, id,
                ParseTrackBarDesc);
    ReadSection(document, "//ResourceScript/ProgressBars/ProgressBar", _progress_bars, path, id,
                ParseProgressBarDesc);
    ReadSection(document, "//ResourceScript/CheckBoxes/CheckBox", _check_boxes, path, id,
                ParseCheckBoxDesc);
    ReadSection(document, "//ResourceScript/Indicators/Indicator", _indicators, path, id,
                ParseIndicatorDesc);
}

template <class Action>
void CGuiCache::ForEachMap(Action action)
{
    action(_panels);
    action(_glyphs);
    action(_buttons);
    action(_track_bars);
    action(_progress_bars);
    action(_check_boxes);
    action(_indicators);
}

bool CGuiCache::UnloadScript(int id)
{
    // Ids of 0 or below are rejected before the cast, so -1 cannot become a huge unsigned id.
    if (id <= 0 || !_scripts.Remove(static_cast<unsigned>(id)))
        return false;
    ForEachMap([id](auto& map) { map.EraseScript(id); });
    return true;
}

bool CGuiCache::UnloadScript(const char* path)
{
    const unsigned id = _scripts.Find(path);
    // An unknown path gives id 0 and therefore false.
    return id != 0 && UnloadScript(static_cast<int>(id));
}

void CGuiCache::Clear()
{
    _scripts.Clear();
    // Every map is emptied alongside the script list, so no kind outlives its script.
    ForEachMap([](auto& map) { map.Clear(); });
}

SGuiPanelDesc* CGuiCache::GetPanel(const char* kind)
{
    SGuiPanelDesc* desc = FindKindRecord(_panels, kind, "Error: invalid panel kind: %s!");
    // A texture that could not be had is asked for again on the next request.
    if (desc && !desc->_texture_ptr && _texture_cache.IsValid())
        desc->_texture_ptr = _texture_cache->GetTexture(desc->_texture.c_str(), 0);
    return desc;
}

SGuiGlyphDesc* CGuiCache::GetGlyph(const char* kind)
{
    return FindKindRecord(_glyphs, kind, "Error: invalid glyph kind: %s!");
}

SGuiButtonDesc* CGuiCache::GetButton(const char* kind)
{
    return FindKindRecord(_buttons, kind, "Error: invalid button kind: %s!");
}

SGuiTrackBarDesc* CGuiCache::GetTrackBar(const char* kind)
{
    return FindKindRecord(_track_bars, kind, "Error: invalid track bar kind: %s!");
}

SGuiProgressBarDesc* CGuiCache::GetProgressBar(const char* kind)
{
    return FindKindRecord(_progress_bars, kind, "Error: invalid progress bar kind: %s!");
}

SGuiCheckBoxDesc* CGuiCache::GetCheckBox(const char* kind)
{
    return FindKindRecord(_check_boxes, kind, "Error: invalid check box kind: %s!");
}

SGuiIndicatorDesc* CGuiCache::GetIndicator(const char* kind)
{
    return FindKindRecord(_indicators, kind, "Error: invalid indicator kind: %s!");
}

std::unique_ptr<IGuiCache> CreateGuiCache(const ResourcesDesc& desc,
                                          const SCacheHandles& handles)
{
    // The GUI cache takes its script path from the engine description and needs both the XML and
    // texture cache handles.
    return std::make_unique<CGuiCache>(desc._gui_script, handles._xml, handles._texture);
}

} // namespace ovra::resources_impl
