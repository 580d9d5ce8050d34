#pragma once

#include "engine/controls.h"
#include "gui/controls/sprite_control.h"

namespace ovra {

// "IMAGE": one sprite of the sprite cache ("sprite"), or the picture of a video file ("video"),
// at the control's place and size (0 takes the picture's), turned by "angle". "mode" gives the
// animation mode (with FIXEDSTART, "start_frame" the first frame of a loop); a "Transformation"
// child becomes an effect of the sprite that starts at once. The game derives its own
// image-based controls from it.
class CGuiImage : public AGuiSpriteControl, public GuiControlCreator<CGuiImage> {
public:
    CGuiImage(const CXmlNode& node, IGuiEventReceiver* receiver);

    std::string GetDebugInfo(const CXmlNode& node) const override;

private:
    void Load(const CXmlNode& node);
};

} // namespace ovra
