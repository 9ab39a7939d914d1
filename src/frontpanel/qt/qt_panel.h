// The Qt front panel as the window program sees it.
#pragma once

#include <QImage>

#include <cstdint>
#include <optional>

#include "frontpanel/command_line.h"

// Builds the panel window for this command line, centred on the desktop, and shows it.
void qt_panel_open(const CommandLine& command_line);

// The configuration index: the command line's digit when it names one, the "Select
// configuration" dialog for any other digit, and "with BRIDGE option" without a digit.
int qt_select_configuration(std::optional<char> digit);

// The instrument's language from the PC's locale: Russian 1, German 2, else 0.
int qt_locale_language();

// The instrument clock from the PC's local date and time.
std::uint32_t qt_local_clock();

// The display picture as the window shows it: 320 x 240, in capture mode with its one-pixel
// border, 322 x 242.
QImage qt_display_picture();

// Thrown out of the pump once the panel has been closed; the program then ends with 0.
struct PanelClosed {};

// Last duties before the program ends (the tick log's final line).
void qt_panel_finish();
