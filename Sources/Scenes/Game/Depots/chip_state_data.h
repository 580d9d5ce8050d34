#pragma once

// The adventure state of one chip type, as the player's epoch snapshot keeps it.
struct ChipStateData {
    unsigned type = 0;
    int adv_amount = 0; // the chip's credit amount
    bool adv_is_avail = false;
    bool adv_urgency = false;
    int adv_use_count = 0;
};
