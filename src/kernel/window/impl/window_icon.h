#pragma once

#include <string>

struct SDL_Window;

namespace ovra::kernel_impl {

// The program's icon numbered icon_id, as the game's data holds it in place of the icon
// resources of an executable: "Textures/icon_<id>.png".
std::string WindowIconPath(int icon_id);

// Gives the window the program's icon numbered icon_id. Without that picture, or with icon_id
// 0, the window keeps the desktop's default icon.
void SetWindowIcon(SDL_Window* window, int icon_id);

} // namespace ovra::kernel_impl
