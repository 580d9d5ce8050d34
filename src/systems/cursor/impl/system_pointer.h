#pragma once

#include <map>

struct SDL_Cursor;

namespace ovra::engine_impl {

// The system pointer: shown or hidden, and its image by ESystemCursor shape. The images are
// made on first use and freed with the object.
class CSystemPointer {
public:
    CSystemPointer() = default;
    CSystemPointer(const CSystemPointer&) = delete;
    CSystemPointer& operator=(const CSystemPointer&) = delete;
    ~CSystemPointer();

    void Show(bool shown);
    // NONE sets a blank image; a shape outside the table leaves the image as it is.
    void SetImage(int shape);
    // The shape last set, -1 before any.
    int GetImage() const { return _image; }

private:
    SDL_Cursor* ImageOf(int shape);

    std::map<int, SDL_Cursor*> _images;
    int _image = -1;
};

} // namespace ovra::engine_impl
