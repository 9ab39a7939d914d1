// The band-plan sketches of the standard systems (generated from their PBM sources in
// data/pictures), each 124 x 50.
#pragma once

#include "platform/picture.h"

extern const Picture band_isdn_ec;
extern const Picture band_isdn_fdd;
extern const Picture band_isdn_adjacent;
extern const Picture band_pots_ec;
extern const Picture band_pots_fdd;
extern const Picture band_digital_ec;
extern const Picture band_digital_fdd;
extern const Picture band_digital_movable_ec;
extern const Picture band_digital_movable_fdd;
extern const Picture band_pots_movable_ec;
extern const Picture band_pots_movable_fdd;
extern const Picture band_single_carrier;
