/*
 * Keeps the library's dynamic lights in a list and mirrors them into the engine's light slots. A
 * light's position in _lights is also its engine slot index. The helpers in the anonymous
 * namespace convert colours, types and the other light fields. Lights can be turned off and back
 * on by index, because the stored copy is sent to the engine again.
 */
#include "irr/ovra_driver.h"

namespace irr::video {
namespace {

ovra::SColorValue ToEngineColor(const SColorf& color)
{
    return {color.r, color.g, color.b, color.a};
}

int ToEngineLightType(E_LIGHT_TYPE type)
{
    // Every type other than spot and directional, including unknown values, becomes a point light.
    switch (type) {
    case ELT_SPOT: return ovra::LIGHT_SPOT;
    case ELT_DIRECTIONAL: return ovra::LIGHT_DIRECTIONAL;
    default: return ovra::LIGHT_POINT;
    }
}

ovra::SLightDesc ToEngineLight(const SLight& light)
{
    ovra::SLightDesc desc;
    desc._ambient = ToEngineColor(light.AmbientColor);
    desc._diffuse = ToEngineColor(light.DiffuseColor);
    desc._specular = ToEngineColor(light.SpecularColor);
    desc._attenuation0 = light.Attenuation.X;
    desc._attenuation1 = light.Attenuation.Y;
    desc._attenuation2 = light.Attenuation.Z;
    desc._outer_cone = light.OuterCone;
    desc._inner_cone = light.InnerCone;
    desc._falloff = light.Falloff;
    // Position and direction are copied as three floats each into the engine's arrays.
    light.Position.getAs3Values(desc._position);
    light.Direction.getAs3Values(desc._direction);
    desc._range = light.Radius;
    desc._type = ToEngineLightType(light.Type);
    return desc;
}

} // namespace

s32 COvraDriver::addDynamicLight(const SLight& light)
{
    // When max_lights are already held, -1 is returned and the engine is not touched.
    if (_lights.size() >= max_lights)
        return -1;
    _lights.push_back(light);
    // The new light is last in the list, so its slot is the list size minus one; the first light
    // gets slot 0.
    const auto index = static_cast<int>(_lights.size()) - 1;
    _graphics.SetLight(ToEngineLight(light), index);
    return index;
}

void COvraDriver::deleteAllDynamicLights()
{
    // Each slot from 0 to the count of stored lights is disabled before the list is emptied, so
    // the next light added reuses slot 0.
    for (size_t index = 0; index < _lights.size(); ++index)
        _graphics.DisableLight(static_cast<int>(index));
    _lights.clear();
}

void COvraDriver::turnLightOn(s32 lightIndex, bool turnOn)
{
    // Negative or unknown indices do nothing.
    if (lightIndex < 0 || static_cast<u32>(lightIndex) >= _lights.size())
        return;
    // Turning a light on sends the stored description again, so it returns with the settings it
    // was added with.
    if (turnOn)
        _graphics.SetLight(ToEngineLight(_lights[static_cast<u32>(lightIndex)]), lightIndex);
    else
        _graphics.DisableLight(lightIndex);
}

} // namespace irr::video
