/*
 * Clone makes a full copy that keeps the intro class.
 */
#include "intro_transform_effect.h"

#include <boost/make_shared.hpp>

boost::shared_ptr<ovra::AEffect> CIntroTransformEffect::Clone() const
{
    return boost::make_shared<CIntroTransformEffect>(*this);
}
