#pragma once

#include "kernel/graphics.h"

#include "irr/irrlicht_api.h"

namespace irr {

// The library device that the engine runs its 3D scenes on. File system, timer, logger and
// image loaders come from the library's null device; the video driver is the engine's own,
// with a scene manager and GUI environment on top of it.
class CIrrDeviceOvra final : public IrrlichtDevice {
public:
    CIrrDeviceOvra(const SIrrlichtCreationParameters& params, ovra::IGraphics* graphics);
    ~CIrrDeviceOvra() override;
    CIrrDeviceOvra(const CIrrDeviceOvra&) = delete;
    CIrrDeviceOvra& operator=(const CIrrDeviceOvra&) = delete;

    // Frame step and window
    bool run() override;
    void yield() override {}
    void sleep(u32 timeMs, bool pauseTimer) override;
    void setWindowCaption(const wchar_t*) override {}
    bool isWindowActive() const override { return _window_focused && !_window_minimized; }
    bool isWindowFocused() const override { return _window_focused; }
    bool isWindowMinimized() const override { return _window_minimized; }
    bool isFullscreen() const override { return false; }
    void closeDevice() override { _closed = true; }
    void setResizable(bool resize) override { _resizable = resize; }
    void minimizeWindow() override {}
    void maximizeWindow() override {}
    void restoreWindow() override {}
    bool activateJoysticks(core::array<SJoystickInfo>&) override { return false; }
    bool setGammaRamp(f32, f32, f32, f32, f32) override { return false; }
    bool getGammaRamp(f32&, f32&, f32&, f32&, f32&) override { return false; }
    void clearSystemMessages() override {}
    bool IsClosed() const { return _closed; }

    // Parts
    video::IVideoDriver* getVideoDriver() override { return _driver; }
    io::IFileSystem* getFileSystem() override { return _base->getFileSystem(); }
    gui::IGUIEnvironment* getGUIEnvironment() override { return _gui; }
    scene::ISceneManager* getSceneManager() override { return _scene_manager; }
    gui::ICursorControl* getCursorControl() override { return _cursor_control; }
    ILogger* getLogger() override { return _base->getLogger(); }
    video::IVideoModeList* getVideoModeList() override { return _base->getVideoModeList(); }
    IOSOperator* getOSOperator() override { return _base->getOSOperator(); }
    ITimer* getTimer() override { return _base->getTimer(); }
    IRandomizer* getRandomizer() const override { return _base->getRandomizer(); }
    void setRandomizer(IRandomizer* r) override { _base->setRandomizer(r); }
    IRandomizer* createDefaultRandomizer() const override
    {
        return _base->createDefaultRandomizer();
    }
    video::ECOLOR_FORMAT getColorFormat() const override { return _base->getColorFormat(); }
    const c8* getVersion() const override { return _base->getVersion(); }
    E_DEVICE_TYPE getType() const override { return _base->getType(); }

    // Events
    // The receiver also hears the logger's messages.
    void setEventReceiver(IEventReceiver* receiver) override { _base->setEventReceiver(receiver); }
    IEventReceiver* getEventReceiver() override { return _base->getEventReceiver(); }
    bool postEventFromUser(const SEvent& event) override;
    void setInputReceivingSceneManager(scene::ISceneManager* sceneManager) override;

    // False when the creation parameters named no driver this device can make.
    bool HasDriver() const { return _driver != nullptr; }

private:
    void CreateDriver(const SIrrlichtCreationParameters& params, ovra::IGraphics* graphics);

    IrrlichtDevice* _base = nullptr;
    video::IVideoDriver* _driver = nullptr;
    gui::IGUIEnvironment* _gui = nullptr;
    scene::ISceneManager* _scene_manager = nullptr;
    scene::ISceneManager* _input_scene_manager = nullptr;
    gui::ICursorControl* _cursor_control = nullptr;
    bool _closed = false;
    bool _resizable = false;
    bool _window_focused = false;
    bool _window_minimized = false;
};

// A device for the parameters, or null when its driver could not be made (the library's null
// driver, type 0, always can be).
IrrlichtDevice* createOvraDevice(const SIrrlichtCreationParameters& params,
                                 ovra::IGraphics* graphics);

} // namespace irr
