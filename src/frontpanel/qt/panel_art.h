// The panel's pictures, drawn by the program itself: the case background and the key faces.
#pragma once

#include <QColor>
#include <QImage>

#include "frontpanel/key_table.h"

inline constexpr int panel_width = 575;
inline constexpr int panel_height = 370;

// A key face, key_size x key_size logical pixels at the given device pixel ratio. The
// pressed face is the normal one with its label in light grey.
QImage key_picture(const KeyDef& key, bool pressed, qreal device_pixel_ratio = 1.0);

// The case: grey panel, display bezel, the fixed MAINS and CHARGE lamps, the lamp labels and
// the title strip along the bottom.
QImage panel_background(qreal device_pixel_ratio = 1.0);

inline const QColor label_colour{0, 0, 0};
inline const QColor pressed_label_colour{192, 192, 192};
inline const QColor lamp_off_colour{0, 0, 0};
inline const QColor lamp_on_colour{0, 255, 0};
