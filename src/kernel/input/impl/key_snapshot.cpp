/*
 * Answers a key query by scan code. For a pair number it asks both scan codes of the pair and is
 * true when either one is.
 */
#include "kernel/input/impl/key_snapshot.h"

#include "kernel/input.h"

namespace ovra::kernel_impl {

namespace {

// Left and right scan codes of the pairs KEY_SHIFT .. KEY_WINDOWS.
constexpr std::pair<std::size_t, std::size_t> key_pairs[] = {{42, 54}, {56, 184}, {29, 157}, {219, 220}};

} // namespace

bool KeySnapshot::Ask(int key, bool (ButtonSnapshot<key_count>::*query)(std::size_t) const) const
{
    if (key < 0)
        return false;
    if (key < static_cast<int>(key_count))
        return (_polls.*query)(static_cast<std::size_t>(key));
    if (key > KEY_WINDOWS)
        return false;
    // Pair numbers index key_pairs counting from KEY_SHIFT, so KEY_SHIFT + 1 asks scan codes 56
    // and 184.
    const auto [left, right] = key_pairs[key - KEY_SHIFT];
    return (_polls.*query)(left) || (_polls.*query)(right);
}

} // namespace ovra::kernel_impl
