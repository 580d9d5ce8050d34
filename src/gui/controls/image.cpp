/*
 * Builds an image control from an XML node. If "video" is set, the sprite is a video sprite;
 * otherwise it comes from the sprite cache, sized and turned as the node says. Load then applies
 * the optional animation mode, start frame and transformation effect, and finishes with
 * FinishLook.
 */
#include "gui/controls/image.h"

#include "core/accessors.h"
#include "core/parsers.h"
#include "effects/transform_effect.h"
#include "objects/sprite.h"
#include "resources/sprite_cache.h"
#include "xml/xml_node.h"

#include <boost/make_shared.hpp>

namespace ovra {

CGuiImage::CGuiImage(const CXmlNode& node, IGuiEventReceiver* receiver)
    : AGuiSpriteControl(node, receiver)
{
    Load(node);
}

void CGuiImage::Load(const CXmlNode& node)
{
    const std::string video = node.GetString("video");
    if (!video.empty())
        TakeSprite(MakeVideoSprite(video, node));
    else if (resources::sprite_cache.IsValid())
        TakeSprite(boost::make_shared<CSprite>(
            resources::sprite_cache->GetSprite(node.GetString("sprite")), _position.x,
            _position.y, _size.x, _size.y, node.GetFloat("angle", 0.0f)));
    // With no video and no sprite cache, no sprite is made and the rest of the setup, FinishLook
    // included, is skipped.
    if (!_sprite)
        return;

    if (const std::string mode = node.GetString("mode"); !mode.empty()) {
        _sprite->SetAnimationMode(ParseAniMode(mode));
        // The start frame is read only for a fixed-start animation mode on a sprite that has an
        // animation; e.g. a node without "start_frame" gives frame 0.
        if ((_sprite->GetAnimationMode() & FIXEDSTART) && _sprite->GetAnimation())
            _sprite->GetAnimation()->SetStartFrame(
                static_cast<unsigned>(node.GetInt("start_frame", 0)));
    }
    // Recorded before the transformation effect is added.
    _normal_texture = _sprite->GetTexture();
    if (const CXmlNode transformation = node.SelectNode("Transformation");
        transformation.IsValid()) {
        _sprite->AddEffect(boost::make_shared<CTransformEffect>(transformation));
        // The new effect is started at once, so the transformation runs from load on with no
        // further call.
        _sprite->ForEachEffect(-1, &AEffect::Start);
    }
    FinishLook();
}

std::string CGuiImage::GetDebugInfo(const CXmlNode& node) const
{
    return Describe("image", node, "sprite");
}

} // namespace ovra
