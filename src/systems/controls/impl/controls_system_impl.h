#pragma once

#include "engine/controls.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ovra::engine_impl {

// The creators kept in ascending order of their type names, with the range of entries for
// each first byte, so a look-up compares only the names that share the type's first byte.
class CControlsSystem : public IControls,
                        public core::managed_singleton<CControlsSystem, IControlsProvider> {
public:
    // Registers the engine's built-in types.
    CControlsSystem();

    void RegisterControl(const std::string& type, gui_control_creator creator) override;
    AWidget* CreateControl(const CXmlNode& node, IGuiEventReceiver* receiver) override;

    core::singleton_ref<IControls> GetControls() override
    {
        return interface_ref<IControls>(this);
    }

private:
    struct SEntry {
        std::string _type;
        gui_control_creator _creator = nullptr;
    };
    // Positions in _creators; {-1, -1} when no name begins with the byte.
    struct SRange {
        int32_t _first = -1;
        int32_t _end = -1;
    };

    void RebuildIndex();

    std::vector<SEntry> _creators;
    std::array<SRange, 256> _index;
};

} // namespace ovra::engine_impl
