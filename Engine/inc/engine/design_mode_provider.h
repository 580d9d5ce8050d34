#pragma once

namespace ovra {

// Hook for an in-game layout editor; the shipped loop takes no part in design mode.
class IDesignModeProvider {
public:
    virtual void OnDesignEvent(int first, int second) = 0;
    virtual ~IDesignModeProvider() = default;
};

} // namespace ovra
