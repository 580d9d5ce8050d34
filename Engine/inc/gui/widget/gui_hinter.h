#pragma once

#include "engine/runnable.h"
#include "xml/xml_node.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <string>

namespace ovra {

class CGuiDialogEx;

// Told each time a hint opens, so that it can fill in or move the hint.
class IGuiHintListener {
public:
    virtual void OnHintShown(const std::string& control_id,
                             boost::shared_ptr<CGuiDialogEx> hint) = 0;
    virtual ~IGuiHintListener() = default;
};

// A dialog's hint pop-ups: small dialogs opened when the mouse rests on one of its controls.
// Each "Hint" element of the dialog's description is a whole dialog description with a
// "control_id", the id of the control whose hold opens it (the first hint of an id counts).
// The one current hint lives outside any widget tree and takes no input; the hinter updates
// and draws it, and drops it once it has closed.
class CGuiHinter : public IUpdatable, public IRenderable {
public:
    CGuiHinter() = default;
    explicit CGuiHinter(const CXmlNode& node);

    void LoadHints(const CXmlNode& node);
    void SetListener(IGuiHintListener* listener) { _listener = listener; }
    // Builds and opens a fresh hint for the control, replacing any current one; nothing when
    // the control has no hint.
    void ShowHint(const std::string& control_id);

    bool Update(float dt) override;
    void Render() override;

    const boost::shared_ptr<CGuiDialogEx>& GetHint() const { return _hint; }
    // The id of the control the current hint is about.
    const std::string& GetHintedControl() const { return _hinted_control; }

private:
    IGuiHintListener* _listener = nullptr;
    std::map<std::string, CXmlNode> _hints;
    boost::shared_ptr<CGuiDialogEx> _hint;
    std::string _hinted_control;
};

} // namespace ovra
