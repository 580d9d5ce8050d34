#include "flying_chips_widget.h"

#include "flying_chip.h"

#include <algorithm>
#include <utility>

CFlyingChipsWidget::CFlyingChipsWidget(int32_t order)
    : AWidget(ovra::KEYBOARD_NONE, ovra::MOUSE_NONE, ovra::WIDGET_SHOWN)
{
    SetOrder(order);
}

void CFlyingChipsWidget::AddChip(boost::shared_ptr<CFlyingChip> chip)
{
    if (chip)
        _chips.push_back(std::move(chip));
}

bool CFlyingChipsWidget::HasFlying(int counter) const
{
    return std::ranges::any_of(_chips,
                               [counter](const auto& chip) { return chip->GetCounter() == counter; });
}

int CFlyingChipsWidget::GetFlyingAmount(int counter) const
{
    int amount = 0;
    for (const auto& chip : _chips)
        if (chip->GetCounter() == counter)
            amount += chip->GetAmount();
    return amount;
}

void CFlyingChipsWidget::CompleteAll()
{
    // The list is taken first: a counter's rise may reach code that asks about the flights.
    const auto chips = std::exchange(_chips, {});
    for (const auto& chip : chips)
        chip->Credit();
}

bool CFlyingChipsWidget::Update(float dt)
{
    // By index: a flight's credit may lead to new flights being added.
    for (std::size_t i = 0; i < _chips.size();) {
        const boost::shared_ptr<CFlyingChip> chip = _chips[i];
        chip->Update(dt);
        if (chip->IsFinished())
            _chips.erase(_chips.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    return true;
}

void CFlyingChipsWidget::Render()
{
    for (const auto& chip : _chips)
        chip->Render();
}
