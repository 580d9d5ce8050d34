#include "engine/observers.h"

#include "core/accessors.h"

namespace ovra {

// The hub may be absent while the engine starts or after it has shut down (an application
// object that outlives the engine); there is nothing to subscribe to or leave then.
AObserver::AObserver(int kind1, int kind2, int kind3)
{
    if (!engine::observers.IsValid())
        return;
    engine::observers->AddObserver(this, kind1);
    engine::observers->AddObserver(this, kind2);
    engine::observers->AddObserver(this, kind3);
}

AObserver::~AObserver()
{
    if (engine::observers.IsValid())
        engine::observers->RemoveObserver(this, 0);
}

} // namespace ovra
