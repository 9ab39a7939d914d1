// The noise-margin sweep: the rate a multi-tone system reaches at margins 0 to 10 dB.
#pragma once

// Direction 0 downstream, 1 upstream. The margin of the current system is restored however
// the sweep ends.
void marginSweep(int direction);
