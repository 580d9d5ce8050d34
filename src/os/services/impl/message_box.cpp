#include "os/services/impl/message_box.h"

#include "core/accessors.h"
#include "kernel/log.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ovra::os_impl {
namespace {

bool is_set(const char* name)
{
    const char* value = std::getenv(name);
    return value && value[0] != '\0';
}

void log_unshown(const char* text, const char* caption)
{
    std::fprintf(stderr, "Message box [%s]: %s\n", caption, text);
    if (kernel::log.IsValid())
        kernel::log->Info("Message box [%s]: %s", caption, text);
}

} // namespace

bool is_headless()
{
    if (const char* headless = std::getenv("OVRA_HEADLESS"); headless && headless[0] != '\0')
        return std::strcmp(headless, "0") != 0;
    return !is_set("DISPLAY") && !is_set("WAYLAND_DISPLAY");
}

int show_message_box(int kind, const char* text, const char* caption)
{
    text = text ? text : "";
    caption = caption ? caption : "";
    if (is_headless()) {
        log_unshown(text, caption);
        return 0;
    }
    const Uint32 flags = kind == 2 ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    if (SDL_ShowSimpleMessageBox(flags, caption, text, nullptr) != 0) {
        log_unshown(text, caption);
        return 0;
    }
    return 1;
}

} // namespace ovra::os_impl
