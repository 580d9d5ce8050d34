#include "effects/label_typing_effect.h"

#include <boost/make_shared.hpp>

namespace ovra {

CLabelTypingEffect::CLabelTypingEffect(float duration, bool typing_flag, bool remove_when_done)
    : ALabelEffect(nullptr), _duration(duration), _typing_flag(typing_flag),
      _remove_when_done(remove_when_done)
{
}

void CLabelTypingEffect::Reset(int where) { _elapsed = where != 0 ? _duration : 0.0f; }

boost::shared_ptr<AEffect> CLabelTypingEffect::Clone() const
{
    return boost::make_shared<CLabelTypingEffect>(_duration, _typing_flag, _remove_when_done);
}

void CLabelTypingEffect::Apply(float dt, int /*mask*/, STransformState& /*state*/)
{
    _elapsed += dt;
    // A duration of 0 or less shows the whole text at once.
    if (_duration > 0 && _elapsed <= _duration) {
        if (GetLabel())
            GetLabel()->SetTypingProgress(_elapsed / _duration, _typing_flag);
        return;
    }
    if (GetLabel())
        GetLabel()->SetTypingProgress(1.0f, _typing_flag);
    // Held until this update returns: the target's slot may have been its last owner.
    const boost::shared_ptr<AEffect> self = weak_from_this().lock();
    Stop();
    if (_remove_when_done)
        RemoveFromTarget();
}

} // namespace ovra
