#include "singletest/single_test_settings.h"

// The single-test settings come with the single tests; until then there is nothing to check.
void validateSingleTestSettings() {}
