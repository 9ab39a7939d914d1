// The cable library's part of the instrument's cold start.
#pragma once

// The library and the bridge data area as a new program run has them: without their mark,
// so the next power-on gives them their first values.
void cables_cold_start();
