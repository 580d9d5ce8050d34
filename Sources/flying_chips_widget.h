#pragma once

#include "gui/widget/widget.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

class CFlyingChip;

// Every chip in flight to the panels, drawn above the field. Each flight is credited when it
// lands and dropped in the same frame; CompleteAll credits the rest at once when play is
// interrupted.
class CFlyingChipsWidget : public ovra::AWidget {
public:
    explicit CFlyingChipsWidget(int32_t order);

    // A started flight.
    void AddChip(boost::shared_ptr<CFlyingChip> chip);
    bool HasFlying(int counter) const;
    bool IsEmpty() const { return _chips.empty(); }
    // The amounts still on their way to the counter.
    int GetFlyingAmount(int counter) const;
    void CompleteAll();

    bool Update(float dt) override;
    void Render() override;

private:
    std::vector<boost::shared_ptr<CFlyingChip>> _chips; // in the order they were added
};
