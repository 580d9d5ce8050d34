// artgen <picture> <file.png>: draws one of the game's pictures into a PNG file.

#include "pictures.h"

#include <cairo_picture.h>
#include <imaging/encode.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using surface_ptr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using context_ptr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

int usage()
{
    std::fprintf(stderr, "usage: artgen <picture> <file.png>\npictures:");
    // Names come from both tables, in the order find_picture searches them.
    for (const auto* list : {&artgen::pictures(), &artgen::label_pictures()})
        for (const artgen::Picture& picture : *list)
            std::fprintf(stderr, " %s", picture.name);
    std::fprintf(stderr, "\n");
    // Status 2 marks a bad command line; drawing or saving failures return 1.
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return usage();
    const artgen::Picture* picture = artgen::find_picture(argv[1]);
    if (!picture)
        return usage();

    // A new ARGB32 surface starts transparent, so pixels the picture leaves unpainted stay clear.
    const surface_ptr surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture->width, picture->height),
        &cairo_surface_destroy);
    {
        // The inner block destroys the context before the surface is read for saving.
        const context_ptr cairo(cairo_create(surface.get()), &cairo_destroy);
        picture->draw(cairo.get());
        // cairo_status reports the first error that any drawing call left on the context.
        if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "artgen: drawing %s failed\n", picture->name);
            return 1;
        }
    }
    std::string error;
    if (!imaging::save_png(argv[2], tools::straight_picture(surface.get()), error)) {
        std::fprintf(stderr, "artgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
