#pragma once

#include "irr/irrlicht_api.h"

// Factories the library exports without declaring them in its public headers: the parts that a
// device of our own assembles, as the library's own devices do.
namespace irr {
class IOSOperator;
namespace video {
IVideoDriver* createNullDriver(io::IFileSystem* io, const core::dimension2d<u32>& screenSize);
}
namespace scene {
ISceneManager* createSceneManager(video::IVideoDriver* driver, io::IFileSystem* fs,
                                  gui::ICursorControl* cc, gui::IGUIEnvironment* gui);
}
namespace gui {
IGUIEnvironment* createGUIEnvironment(io::IFileSystem* fs, video::IVideoDriver* driver,
                                      IOSOperator* op);
}
} // namespace irr
