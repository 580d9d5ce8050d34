#include "game_screens.h"

#include "rgb_near.h"

#include <algorithm>

bool shows_logo(const x_screen_area& screen, int x, int y)
{
    if (x < 2 || y < 2 || x + 2 >= screen.width || y + 2 >= screen.height)
        return false;
    for (int row = y - 2; row <= y + 2; ++row)
        for (int column = x - 2; column <= x + 2; ++column)
            if (!rgb_near(screen.At(column, row), 0x71A84Du))
                return false;
    // The rim crosses the middle row within the medallion's radius (80) to the left.
    for (int column = std::max(0, x - 80); column < x; ++column)
        if (rgb_near(screen.At(column, y), 0xD8A42Bu))
            return true;
    return false;
}
