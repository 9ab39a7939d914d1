// The band plan of the highlighted standard system, drawn beside its menu: a sketch of the
// spectrum and, for the multi-tone systems, the upstream and downstream band edges.
#pragma once

#include <cstdint>

#include "autotest/system_catalogue.h"
#include "platform/picture.h"

// The sketch a picture number shows (1..17; the flag chooses FDD or EC for 11..16); null for
// none.
const Picture* bandSketch(int picture_number, bool fdd);
// The picture number of a standard item (0: a single-carrier or voice item, no multi-tone sketch).
int bandPictureOfItem(int id);
// The band text of a single-carrier item; 0 for none.
std::uint32_t bandTextOfItem(int id);

// Clears the sketch's area and lines, then draws the sketch of the picture number and the band
// edges of the current system's tone ranges. The spectrum flag is the current EC/FDD choice.
void drawMultiToneBandSketch(int picture_number);
// Clears the area, then draws the single-carrier sketch and its band text (0: none).
void drawSingleCarrierBandSketch(std::uint32_t band_text);
// The sketch of a standard item as its menu shows it: multi-tone, single-carrier, or none.
void drawStandardSystemSketch(int id);

// The select hook of a family menu item: loads the system, then draws its band plan.
template <int Id>
void selectSystemWithSketch() {
    loadStandardSystem(Id);
    drawStandardSystemSketch(Id);
}
