// The calibration mode's state of its own, as a new program run has it.
#pragma once

void calibration_cold_start();
