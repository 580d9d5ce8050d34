#pragma once

#include "core/singleton.h"

#include <new>
#include <string>

namespace ovra {

class AWidget;
class CXmlNode;
class IGuiEventReceiver;

// Makes a new control from its "Control" element; null when nothing could be made. The caller
// owns the result.
using gui_control_creator = AWidget* (*)(const CXmlNode& node, IGuiEventReceiver* receiver);

// Every control class T names GuiControlCreator<T> among its bases; Create is its creator.
template <class T>
struct GuiControlCreator {
    static AWidget* Create(const CXmlNode& node, IGuiEventReceiver* receiver)
    {
        return new (std::nothrow) T(node, receiver);
    }
};

// The controls factory: creators by type name, compared whole and case-sensitively.
//
// A control type joins by one registration of its creator under its type name:
//     controls.RegisterControl("PANEL", GuiControlCreator<CGuiPanel>::Create);
// The engine's own types are listed in src/systems/controls/impl/builtin_controls.cpp, one
// line each; the game registers its types through ovra::engine::controls after start-up.
class IControls {
public:
    // A later registration of a name wins over an earlier one.
    virtual void RegisterControl(const std::string& type, gui_control_creator creator) = 0;
    // The control of the node's "type": null for an invalid node or an empty type (silently),
    // and for an unknown type with the warning "Error: unknown control type: <type>".
    virtual AWidget* CreateControl(const CXmlNode& node, IGuiEventReceiver* receiver) = 0;
    virtual ~IControls() = default;
};

namespace engine_impl {

class IControlsProvider : public core::ISingleton {
public:
    virtual core::singleton_ref<IControls> GetControls() = 0;
};

// Registers the engine's built-in control types.
core::singleton_ref<IControlsProvider> CreateControlsSystem();

} // namespace engine_impl
} // namespace ovra
