/*
 * Keeps the registered control creators in a vector sorted by type name, plus a 256-entry index of
 * the range each first byte covers. Each registration inserts at its sorted place and rebuilds the
 * whole index. CreateControl reads the node's "type" and compares it only against the names in
 * that type's range, then calls the first creator whose name matches exactly. The constructor
 * registers the built-in types first, so later registrations of the same name take precedence.
 */
#include "systems/controls/impl/controls_system_impl.h"

#include "core/accessors.h"
#include "kernel/log.h"
#include "systems/controls/impl/builtin_controls.h"
#include "xml/xml_node.h"

#include <algorithm>

namespace ovra::engine_impl {
namespace {

// Needs a non-empty name, since front() on an empty string is undefined: RegisterControl rejects
// empty names before storing them, and CreateControl checks before looking up.
uint8_t first_byte(const std::string& type) { return static_cast<uint8_t>(type.front()); }

} // namespace

CControlsSystem::CControlsSystem() { RegisterBuiltinControls(*this); }

void CControlsSystem::RegisterControl(const std::string& type, gui_control_creator creator)
{
    // No look-up can ask for the empty name.
    if (type.empty())
        return;
    // In front of an earlier entry of the same name, which look-ups then meet second.
    const auto at = std::lower_bound(
        _creators.begin(), _creators.end(), type,
        [](const SEntry& entry, const std::string& name) { return entry._type < name; });
    _creators.insert(at, SEntry{type, creator});
    // An insert shifts every later entry by one, so the whole index is recomputed rather than
    // patched.
    RebuildIndex();
}

void CControlsSystem::RebuildIndex()
{
    // Every byte starts at {-1, -1}, so bytes whose names were all replaced or never used read as
    // empty.
    _index.fill(SRange{});
    const int32_t count = static_cast<int32_t>(_creators.size());
    for (int32_t i = 0; i < count; ++i) {
        // Sorting keeps the names that share a first byte next to each other, so one pass finds
        // each run. For "box", "button", "edit", 'b' gets {0, 2} and 'e' gets {2, 3}.
        SRange& range = _index[first_byte(_creators[static_cast<size_t>(i)]._type)];
        if (range._first < 0)
            range._first = i;
        range._end = i + 1;
    }
}

AWidget* CControlsSystem::CreateControl(const CXmlNode& node, IGuiEventReceiver* receiver)
{
    if (!node.IsValid())
        return nullptr;
    const std::string type = node.GetString("type");
    if (type.empty())
        return nullptr;
    const SRange& range = _index[first_byte(type)];
    // For an unused byte the range is {-1, -1}, and the i >= 0 test keeps the loop from running.
    for (int32_t i = range._first; i >= 0 && i < range._end; ++i) {
        const SEntry& entry = _creators[static_cast<size_t>(i)];
        if (entry._type == type)
            return entry._creator ? entry._creator(node, receiver) : nullptr;
    }
    kernel::log->Warning("Error: unknown control type: %s", type.c_str());
    return nullptr;
}

core::singleton_ref<IControlsProvider> CreateControlsSystem()
{
    return core::make_singleton<CControlsSystem, IControlsProvider>();
}

} // namespace ovra::engine_impl
