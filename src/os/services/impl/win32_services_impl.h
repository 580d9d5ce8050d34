#pragma once

// The operating system services, on POSIX and SDL2 (the class keeps the name the engine gives
// it).

#include "os/os_services.h"
#include "os/services/impl/opener.h"

#include <string>

namespace ovra::os_impl {

// The engine's gateway to the operating system (POSIX and SDL underneath). Paths and texts are
// UTF-8 on both sides, so they reach the system calls unchanged.
class CWin32Services : public IOsIo,
                       public IOsRun,
                       public IOsSys,
                       public IOsMouse,
                       public IOsKeyboard,
                       public core::managed_singleton<CWin32Services, IOsServicesProvider> {
public:
    CWin32Services() = default;
    ~CWin32Services() override = default;

    // IOsServicesProvider
    core::singleton_ref<IOsIo> GetIo() override { return interface_ref<IOsIo>(this); }
    core::singleton_ref<IOsRun> GetRun() override { return interface_ref<IOsRun>(this); }
    core::singleton_ref<IOsSys> GetSys() override { return interface_ref<IOsSys>(this); }
    core::singleton_ref<IOsMouse> GetMouse() override { return interface_ref<IOsMouse>(this); }
    core::singleton_ref<IOsKeyboard> GetKeyboard() override
    {
        return interface_ref<IOsKeyboard>(this);
    }

    // IOsIo
    bool IsFileExist(const char* path) override;
    FILE* OpenFile(const char* path, const char* mode) override;
    bool CloseFile(FILE* stream) override;
    int ReadFile(void* destination, size_t element_size, size_t count, FILE* stream) override;
    bool WriteString(const char* text, FILE* stream) override;
    int WriteFile(const void* source, size_t element_size, size_t count, FILE* stream) override;
    bool SeekFile(FILE* stream, long offset, int origin) override;
    long TellFile(FILE* stream) override;
    bool FlushFile(FILE* stream) override;
    bool IsPathExist(const char* path) override;
    bool CreateFolder(const char* base, const char* relative, std::string* result) override;
    bool IsFolderWritable(const char* path) override;
    const char* GetExecFolder() override;
    const char* GetAppsFolder() override;
    const char* GetWorkFolder() override;
    bool IsRemovableDrive(const char* path) override;
    bool SetCurrentFolder(const char* path) override;
    std::string GetCurrentFolder() override;

    // IOsRun
    bool Open(const char* target) override;
    bool OpenW(const char* target) override;

    // IOsSys
    void GetLocalTime(SLocalTime* time) override;
    int ShowMessage(int kind, const char* text, const char* caption) override;

    // IOsMouse
    int GetMouseSpeed() override { return _mouse_speed; }
    void SetMouseSpeed(int speed) override;
    bool IsButtonsNormal() override { return true; }
    core::ipoint GetCursorPos(SDL_Window* window, bool* inside) override;
    bool SetCursorPos(SDL_Window* window, const core::ipoint& position) override;

private:
    std::string _exe_folder;
    std::string _apps_folder;
    std::string _work_folder;
    // The desktop offers no pointer speed of its own; the setting lives for this session.
    int _mouse_speed = 10;
    opener _opener;
};

} // namespace ovra::os_impl
