// Every test program runs with the instrument's hooks in place, as the instrument has them
// from the first step of its start-up: tests call pieces of it without powering it on.
#include "shell/hooks.h"

namespace {

const bool installed = (installInstrumentHooks(), true);

}  // namespace
