#include "calibration/stored_calibration.h"

#include "core/menu_actions.h"
#include "data/text_ids.h"

// The calibration display comes with the calibration procedures; until then the placeholder
// of the list the protocol was recalled from stands for it.
void showStoredCalibration() { placeholderScreen(txt_rs_automatic_tests); }
