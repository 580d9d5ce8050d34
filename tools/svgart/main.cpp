// svgart <picture.svg> <picture.png>: renders one of our SVG pictures at the size it declares
// into a PNG file for a texture (README.md).

#include <cairo_picture.h>
#include <imaging/encode.h>

#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// The largest side a picture may declare: the largest texture the game asks of a GL driver.
constexpr double largest_side = 4096;

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using handle_ptr = std::unique_ptr<RsvgHandle, GObjectUnref>;
using error_ptr = std::unique_ptr<GError, ErrorFree>;
using surface_ptr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using context_ptr = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

int fail(const std::string& what)
{
    std::fprintf(stderr, "svgart: %s\n", what.c_str());
    return 1;
}

// A side the picture declares in pixels: whole, above 0 and at most largest_side.
bool usable_side(double side)
{
    return side >= 1 && side <= largest_side && std::floor(side) == side;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: svgart <picture.svg> <picture.png>\n");
        return 2;
    }
    const std::string source = argv[1];

    GError* raw_error = nullptr;
    const handle_ptr handle(rsvg_handle_new_from_file(source.c_str(), &raw_error));
    error_ptr error(raw_error);
    if (!handle)
        return fail(source + ": " + (error ? error->message : "unreadable"));

    // The texture is as large as the picture says it is shown: a size in pixels, never one
    // left to a default or a percentage.
    double width = 0, height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height))
        return fail(source + ": the svg element needs a width and a height in pixels");
    if (!usable_side(width) || !usable_side(height))
        return fail(source + ": width and height must be whole pixels from 1 to 4096");

    const surface_ptr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                                         static_cast<int>(width),
                                                         static_cast<int>(height)),
                              &cairo_surface_destroy);
    {
        const context_ptr cairo(cairo_create(surface.get()), &cairo_destroy);
        const RsvgRectangle viewport{0, 0, width, height};
        raw_error = nullptr;
        const bool drawn =
            rsvg_handle_render_document(handle.get(), cairo.get(), &viewport, &raw_error);
        error.reset(raw_error);
        if (!drawn || cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS)
            return fail(source + ": " + (error ? error->message : "drawing failed"));
    }

    std::string save_error;
    if (!imaging::save_png(argv[2], tools::straight_picture(surface.get()), save_error))
        return fail(save_error);
    return 0;
}
