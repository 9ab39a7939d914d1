/*
 * Fills a flat sweep; a count below 1 writes nothing.
 */
#include "hwlink/spectrum_source.h"

void dsp_spectrum_sweep(std::int16_t* points, int count) {
    for (int i = 0; i < count; ++i) points[i] = simulated_spectrum_level;
}
