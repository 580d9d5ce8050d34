#pragma once

#include "particles/emitter_desc.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace particles {

enum class OpenStatus {
    Ok,
    NotEffectFile, // not XML, or not an effect document at all
    UnsupportedVersion, // an effect document of a version this library does not read
    InvalidContent // an effect document with a missing or wrong value
};

struct EffectFolder;

// One entry of a folder: exactly one of folder and emitter is set.
struct FolderEntry {
    std::string name;
    std::shared_ptr<const EffectFolder> folder;
    std::shared_ptr<const EmitterDesc> emitter;

    bool is_emitter() const { return emitter != nullptr; }
};

// Entries in document order. The top folder of a file has an empty name.
struct EffectFolder {
    std::string name;
    std::vector<FolderEntry> entries;
};

// An opened effect file. The emitter descriptions it hands out are shared and outlive it.
class EffectFile {
public:
    explicit EffectFile(EffectFolder root);

    const EffectFolder& root() const { return _root; }
    // Null when the file has no emitter of that name.
    std::shared_ptr<const EmitterDesc> find_emitter(std::string_view name) const;
    std::size_t emitter_count() const { return _by_name.size(); }

private:
    EffectFolder _root;
    std::map<std::string, std::shared_ptr<const EmitterDesc>, std::less<>> _by_name;
};

struct OpenResult {
    OpenStatus status = OpenStatus::NotEffectFile;
    std::string message; // why the file was refused, with its line when known
    std::vector<std::string> warnings; // things skipped in a file that opened
    std::unique_ptr<EffectFile> file; // set exactly when status is Ok

    bool ok() const { return status == OpenStatus::Ok; }
};

// Reads an effect file from its bytes. An emitter name met again in the same file keeps
// its first definition; the later one is skipped with a warning.
OpenResult open_effect_file(const void* data, std::size_t size);

} // namespace particles
