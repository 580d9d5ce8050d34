#pragma once

#include <cstddef>
#include <vector>

// Changes the complete image of a save file in place, never its length. Null means no filter.
using DataFilter = void (*)(void* data, unsigned size);

// Obfuscates a save file's bytes, or undoes that: the byte at every offset p is XORed with byte
// (p mod 4) of a fixed key, least significant byte first, so the routine is its own inverse.
// This is obfuscation against casual editing, not encryption: the key is in every copy of the
// program, and the bytes are protected by nothing.
void ScrambleSaveData(void* data, unsigned size);

// Whether bytes are the plain image of one kind of save file (its first bytes say so).
using PlainImageTest = bool (*)(const std::vector<char>& image);

// The plain image of an XML save file: its first character past white space is "<".
bool LooksLikeXmlText(const std::vector<char>& image);

// Makes a save file's image plain, whatever flags wrote it: an image that already looks plain
// stays as it is; any other is put through the load filter (the scramble when there is none),
// since the configuration's flags may have changed since the file was written. False when
// neither form looks plain; the image is then left as it was read.
bool MakeSaveImagePlain(std::vector<char>& image, DataFilter load_filter,
                        PlainImageTest looks_plain);
