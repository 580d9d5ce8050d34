/*
 * Implements a library device that first creates a null-driver device as _base, then makes its own
 * driver, GUI environment, scene manager and cursor control and registers the frame mesh loader.
 * Input events go to the event receiver, then the GUI, then the input scene manager, stopping at
 * the first that absorbs them. createOvraDevice hands the device out only when a driver was made.
 */
#include "irr/irr_device_ovra.h"

#include "irr/frame_mesh_loader.h"
#include "irr/library_factories.h"
#include "irr/ovra_cursor_control.h"
#include "irr/ovra_driver.h"

namespace irr {
namespace {

IrrlichtDevice* CreateBaseDevice(const SIrrlichtCreationParameters& params)
{
    // Only size, depth and logging level are copied; the null driver type keeps the base device
    // from needing a graphics device.
    SIrrlichtCreationParameters base;
    base.DriverType = video::EDT_NULL;
    base.WindowSize = params.WindowSize;
    base.Bits = params.Bits;
    base.LoggingLevel = params.LoggingLevel;
    return createDeviceEx(base);
}

} // namespace

CIrrDeviceOvra::CIrrDeviceOvra(const SIrrlichtCreationParameters& params,
                               ovra::IGraphics* graphics)
    : _base(CreateBaseDevice(params)),
      _cursor_control(new gui::COvraCursorControl(params.WindowSize))
{
    // Without a base device, construction stops and every later member stays null.
    if (!_base)
        return;
    CreateDriver(params, graphics);
    if (!_driver)
        return;
    _gui = gui::createGUIEnvironment(getFileSystem(), _driver, getOSOperator());
    _scene_manager = scene::createSceneManager(_driver, getFileSystem(), _cursor_control, _gui);
    auto* frame_meshes = new scene::CFrameMeshLoader(getLogger());
    _scene_manager->addExternalMeshLoader(frame_meshes);
    // The scene manager holds its own reference to the loader, so this one is released.
    frame_meshes->drop();
}

// Members left null by an early constructor return are skipped.
CIrrDeviceOvra::~CIrrDeviceOvra()
{
    // Scenes and the GUI hold textures and meshes of the driver: they go first.
    for (IReferenceCounted* part : {static_cast<IReferenceCounted*>(_input_scene_manager),
                                    static_cast<IReferenceCounted*>(_scene_manager),
                                    static_cast<IReferenceCounted*>(_gui),
                                    static_cast<IReferenceCounted*>(_driver),
                                    static_cast<IReferenceCounted*>(_cursor_control),
                                    static_cast<IReferenceCounted*>(_base)})
        if (part)
            part->drop();
}

void CIrrDeviceOvra::CreateDriver(const SIrrlichtCreationParameters& params,
                                  ovra::IGraphics* graphics)
{
    // The type is read as an int so the 1 to 6 range check below can tell those types apart from
    // unknown ones; EDT_OVRA without a graphics device leaves _driver null without logging.
    const int type = params.DriverType;
    if (type == video::EDT_NULL) {
        _driver = video::createNullDriver(getFileSystem(), params.WindowSize);
    } else if (type == video::EDT_OVRA) {
        if (graphics) {
            auto* driver = new video::COvraDriver(params.WindowSize, getFileSystem(), getLogger(),
                                                  *graphics);
            _driver = driver;
        }
    } else if (type >= 1 && type <= 6) {
        getLogger()->log("This driver is not available in Ovra.", ELL_ERROR);
    } else {
        getLogger()->log("Unable to create video driver of unknown type.", ELL_ERROR);
    }
}

bool CIrrDeviceOvra::run()
{
    // Only the timer advances, and the result is always true, so this device never reports that it
    // should stop.
    getTimer()->tick();
    return true;
}

void CIrrDeviceOvra::sleep(u32, bool pauseTimer)
{
    // The engine's loop paces the frames; a pause only restarts the timer.
    if (pauseTimer && !getTimer()->isStopped()) {
        getTimer()->stop();
        getTimer()->start();
    }
}

bool CIrrDeviceOvra::postEventFromUser(const SEvent& event)
{
    IEventReceiver* receiver = getEventReceiver();
    bool absorbed = receiver && receiver->OnEvent(event);
    if (!absorbed && _gui)
        absorbed = _gui->postEventFromUser(event);
    // A manager set through setInputReceivingSceneManager takes input in place of the main scene
    // manager.
    scene::ISceneManager* input = _input_scene_manager ? _input_scene_manager : _scene_manager;
    if (!absorbed && input)
        absorbed = input->postEventFromUser(event);
    return absorbed;
}

void CIrrDeviceOvra::setInputReceivingSceneManager(scene::ISceneManager* sceneManager)
{
    // Grabbing before dropping keeps a manager alive when it is passed in again while already
    // current.
    if (sceneManager)
        sceneManager->grab();
    if (_input_scene_manager)
        _input_scene_manager->drop();
    _input_scene_manager = sceneManager;
}

IrrlichtDevice* createOvraDevice(const SIrrlichtCreationParameters& params,
                                 ovra::IGraphics* graphics)
{
    auto* device = new CIrrDeviceOvra(params, graphics);
    // A device without a driver is released here, and the caller gets null.
    if (!device->HasDriver()) {
        device->drop();
        return nullptr;
    }
    return device;
}

} // namespace irr
