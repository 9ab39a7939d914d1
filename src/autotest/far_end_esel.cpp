#include "autotest/far_end_esel.h"

#include <algorithm>
#include <cmath>

namespace {

// The E-side line of the demonstration at the 23 grid tones 22, 32, ..., 242: a cable model
// through 30.61 dB at tone 22, 42.21 dB at 42 and 55.63 dB at 72; beyond 72 the start model
// scaled to 55.63 dB there, less 0.1 dB a tone.
constexpr std::int16_t grid_loss[23] = {3061, 3683, 4221, 4705, 5149, 5563, 5776, 5983, 6186, 6384, 6578, 6769,
                                        6957, 7143, 7326, 7508, 7687, 7864, 8040, 8215, 8388, 8559, 8730};
// The noise: about -63 dBm per tone, and a disturber from tone 68 up at -40 dBm.
constexpr int disturber_tone = 68;

}  // namespace

bool isFarEndEselKind(int kind) {
    return kind == far_end_kind_esel_loss || kind == far_end_kind_esel_noise || kind == far_end_kind_xtalk;
}

std::int16_t farEndEselLoss(int tone) {
    const int k = std::clamp((tone - 22) / 10, 0, 22);
    if (k == 22 || (tone - 22) % 10 == 0 || tone < 22) return grid_loss[k];
    return static_cast<std::int16_t>(grid_loss[k] + (grid_loss[k + 1] - grid_loss[k]) * ((tone - 22) % 10) / 10);
}

std::int16_t farEndEselNoise(int tone) {
    if (tone >= disturber_tone) return -4000;
    return static_cast<std::int16_t>(-6300 - (tone % 3) * 5);
}

std::int32_t farEndXtalk(std::int32_t id) {
    switch (id) {
    case 1: return 6000;  // NEXT at the master end
    case 2: return 6500;  // NEXT at the slave end
    case 3: return 8000;  // FEXT received at the slave
    case 4: return 800;   // FEXT received at the master
    default: return 0;
    }
}

int farEndEselAnswer(const RequestBlock& q, std::int32_t* readings) {
    const int kind = q.reserved[0];
    if (kind == far_end_kind_xtalk) {
        readings[0] = q.txlevel - farEndXtalk(q.id);
        return 1;
    }
    const int count = std::clamp(q.num, 0, answer_readings);
    for (int p = 0; p < count; ++p) {
        const int tone = q.freq + p * (kind == far_end_kind_esel_loss ? q.step : 1);
        readings[p] = kind == far_end_kind_esel_loss ? q.txlevel - farEndEselLoss(tone) : farEndEselNoise(tone);
    }
    return count;
}
