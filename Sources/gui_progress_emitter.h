#pragma once

#include "engine/controls.h"
#include "gui/controls/emitter_control.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace ovra {
class CGuiProgressBar;
}

// "PROGRESSEMITTER": a particle effect that fills its area ("width" by "height") from the
// bottom as far as a progress bar of the same dialog ("progress_bar_id") is filled. The effect
// plays at the bottom centre of the area and is drawn only inside the filled part, never while
// its dialog opens or closes. It finds its bar and moves to the bottom centre in its first
// update.
class CGuiProgressEmitter : public ovra::CGuiEmitter,
                            public ovra::GuiControlCreator<CGuiProgressEmitter> {
public:
    CGuiProgressEmitter(const ovra::CXmlNode& node, ovra::IGuiEventReceiver* receiver);
    ~CGuiProgressEmitter() override;

    bool Update(float dt) override;
    void Render() override;
    ovra::core::rect GetBounds() const override;

private:
    void Bind();
    // Has a dialog that neither opens nor closes.
    bool IsParentSteady() const;

    int _width = 0;
    int _height = 0;
    std::string _bar_id;
    boost::shared_ptr<ovra::CGuiProgressBar> _bar;
    bool _bound = false;
};
