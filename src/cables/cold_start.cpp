/*
 * Zeroes the cable library and the bridge data, then runs checkCableData.
 */
#include "cables/cold_start.h"

#include <cstring>

#include "cables/cable_data.h"

void cables_cold_start() {
    std::memset(cableLibrary, 0, sizeof cableLibrary);
    std::memset(&bridgeData, 0, sizeof bridgeData);
    checkCableData();
}
