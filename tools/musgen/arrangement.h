#pragma once

#include "score.h"
#include "xm_module.h"

#include <stdexcept>

namespace musgen {

struct ArrangementError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The score laid out as a module: a channel for the module's own settings, then each track's
// voices and its echo's; an instrument for each of the score's, made by its voice; one run of
// patterns for each entry of the form, so that notes and echoes may run on into the next entry.
// ArrangementError (naming the instrument or track) when the score asks for more than a module
// holds.
xm::Module arrange(const Score& score);

// The module's level is linear in its notes' volumes and in its samples. Each scales one of them
// by the gain as far as it may (the loudest note to full volume, the loudest sample to full
// scale) and answers the gain it gave.
double scale_volumes(xm::Module& module, double gain);
double scale_samples(xm::Module& module, double gain);

} // namespace musgen
