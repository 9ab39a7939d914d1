/*
 * Zeroes the trace directory and work buffer, selects slot 0, then sets defaults and a fresh view.
 */
#include "tdr/cold_start.h"

#include <cstring>

#include "tdr/tdr_results.h"
#include "tdr/tdr_state.h"

void tdr_cold_start() {
    std::memset(tdrDirectory, 0, sizeof tdrDirectory);
    std::memset(&tdrWork, 0, sizeof tdrWork);
    tdrMemorySlot = 0;
    tdrDefaults();
    tdrView = TdrView{};
}
