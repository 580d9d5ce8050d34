/*
 * Test helpers that build effect documents as text and open them through open_effect_file.
 * effect_document wraps a body in an XML declaration and a version 1 root, and single_type_effect
 * nests one emitter named fx with one sub-emitter and one particle type. load_emitter opens a
 * document and builds an Emitter from one named description, throwing std::runtime_error if either
 * step fails.
 */
#include "effect_source.h"

#include <stdexcept>

namespace particles::test {

OpenResult open_text(const std::string& xml)
{
    return open_effect_file(xml.data(), xml.size());
}

std::string effect_document(const std::string& body)
{
    return "<?xml version=\"1.0\"?>\n<ParticleEffects version=\"1\">\n" + body + "\n</ParticleEffects>\n";
}

std::string single_type_effect(const std::string& emitter_attributes, const std::string& type_attributes,
                               const std::string& type_children)
{
    return effect_document("<Emitter name=\"fx\" " + emitter_attributes + ">\n<SubEmitter>\n<ParticleType " +
                           type_attributes + ">" + type_children + "</ParticleType>\n</SubEmitter>\n</Emitter>");
}

Emitter load_emitter(const std::string& xml, const std::string& name, uint32_t seed)
{
    const OpenResult opened = open_text(xml);
    if (!opened.ok())
        throw std::runtime_error("effect did not open: " + opened.message);
    auto desc = opened.file->find_emitter(name);
    if (!desc)
        throw std::runtime_error("no emitter " + name);
    return Emitter(desc, seed);
}

} // namespace particles::test
