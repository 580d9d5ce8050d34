/*
 * Resolves the description record for each control kind named by an XML node's "kind" attribute.
 * Each public finder gives FindKind a cache getter and a reader. FindKind asks the GUI cache
 * first. When the cache is not set up or has no record under that name, it reads a fresh record
 * from the node itself. Records are returned by value, so each caller gets its own copy.
 */
#include "gui/controls/control_kinds.h"

#include "core/accessors.h"
#include "resources/gui_cache.h"
#include "utils/gui_parsers/button_kind_parsers.h"
#include "utils/gui_parsers/control_kind_parsers.h"

namespace ovra {
namespace {

// The cache's record through its getter, else the record read from the node by the reader.
template <class Record, class Reader>
Record FindKind(const CXmlNode& node, Record* (IGuiCache::*get)(const char*), Reader read)
{
    const std::string kind = node.GetString("kind");
    if (resources::gui_cache.IsValid()) {
        IGuiCache* cache = resources::gui_cache.operator->();
        // The cached record is copied into the return value, so changes a control makes to its
        // copy never reach the cache entry.
        if (const Record* cached = (cache->*get)(kind.c_str()))
            return *cached;
    }
    // Reached when there is no cache or it lacks the kind: a default-built record is handed to the
    // reader together with the node.
    Record own;
    read(node, own);
    return own;
}

} // namespace

SGuiPanelDesc FindPanelKind(const CXmlNode& node)
{
    return FindKind(node, &IGuiCache::GetPanel, ParsePanelDesc);
}

SGuiGlyphDesc FindGlyphKind(const CXmlNode& node)
{
    // The lambda fixes the reader call to the two-argument form (node, record) that FindKind
    // makes.
    return FindKind(node, &IGuiCache::GetGlyph,
                    [](const CXmlNode& n, SGuiGlyphDesc& d) { ParseGlyphDesc(n, d); });
}

SGuiButtonDesc FindButtonKind(const CXmlNode& node)
{
    return FindKind(node, &IGuiCache::GetButton,
                    [](const CXmlNode& n, SGuiButtonDesc& d) { ParseButtonDesc(n, d); });
}

SGuiTrackBarDesc FindTrackBarKind(const CXmlNode& node)
{
    return FindKind(node, &IGuiCache::GetTrackBar,
                    [](const CXmlNode& n, SGuiTrackBarDesc& d) { ParseTrackBarDesc(n, d); });
}

SGuiProgressBarDesc FindProgressBarKind(const CXmlNode& node)
{
    return FindKind(node, &IGuiCache::GetProgressBar, ParseProgressBarDesc);
}

SGuiCheckBoxDesc FindCheckBoxKind(const CXmlNode& node)
{
    return FindKind(node, &IGuiCache::GetCheckBox,
                    [](const CXmlNode& n, SGuiCheckBoxDesc& d) { ParseCheckBoxDesc(n, d); });
}

SGuiIndicatorDesc FindIndicatorKind(const CXmlNode& node)
{
    return FindKind(node, &IGuiCache::GetIndicator, ParseIndicatorDesc);
}

} // namespace ovra
