// The far end's answers to the ESEL and quick crosstalk requests: the demonstration's loss
// and noise of the ESEL line and the crosstalk attenuations at one frequency.
#pragma once

#include <cstdint>

#include "autotest/exchange.h"

// The kinds these requests carry in the reserved kind word.
enum : int {
    far_end_kind_esel_loss = 60,   // loss at num tones from freq in steps of step
    far_end_kind_esel_noise = 61,  // noise at num tones from freq
    far_end_kind_xtalk = 62,       // one crosstalk reading; the id says which
};

bool isFarEndEselKind(int kind);
// Fills the readings of one of those requests; returns their count.
int farEndEselAnswer(const RequestBlock& request, std::int32_t* readings);

// The demonstration line: loss (0.01 dB) and noise (0.01 dBm) at a tone.
std::int16_t farEndEselLoss(int tone);
std::int16_t farEndEselNoise(int tone);
// The crosstalk attenuation (0.01 dB) the far end's line has for a request id (1..4).
std::int32_t farEndXtalk(std::int32_t id);
