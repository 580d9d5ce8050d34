#pragma once

#include "effects/effect.h"
#include "gui/controls/text_control.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace ovra {

// "LABEL": one text of the current locale in a dialog.
class CGuiLabel : public AGuiTextControl, public GuiControlCreator<CGuiLabel> {
public:
    CGuiLabel(const CXmlNode& node, IGuiEventReceiver* receiver);

    void AddEffect(const boost::shared_ptr<AEffect>& effect);
    void SetAlpha(uint8_t alpha);
    void SetSecondColorAlpha(uint8_t alpha);

    bool Update(float dt) override;
    // For tools that adjust a label's angle: numeric-pad divide turns it by +1, multiply by -1.
    void DebugKeys() override;
    std::string GetDebugInfoExtra() const override;
};

} // namespace ovra
