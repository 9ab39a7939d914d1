// The signal-to-noise page of the single-carrier systems: the signal and noise levels and their
// ratio at both ends of a pair, and the line capacity each way.
#pragma once

void showSingleCarrierSnrPage(int pair);
