#pragma once

#include "particles/effect_file.h"
#include "particles/emitter.h"

#include <memory>
#include <string>

namespace particles::test {

OpenResult open_text(const std::string& xml);

// An effect document around the given emitters.
std::string effect_document(const std::string& body);

// A one-emitter document: the emitter's attributes, then one sub-emitter with one particle
// type of the given attributes and children.
std::string single_type_effect(const std::string& emitter_attributes, const std::string& type_attributes,
                               const std::string& type_children = "");

// Opens the document (it must open) and loads its emitter of that name.
Emitter load_emitter(const std::string& xml, const std::string& name, uint32_t seed);

} // namespace particles::test
