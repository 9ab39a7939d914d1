// kora-demo: the instrument's front panel in a window on the PC.
#include <QApplication>

#include <string>
#include <vector>

#include "frontpanel/command_line.h"
#include "frontpanel/front_panel.h"
#include "frontpanel/movie.h"
#include "frontpanel/panel.h"
#include "frontpanel/qt/qt_panel.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    // The panel is a picture with a display of 320 x 240 device pixels; desktop scaling would
    // leave the display small in its window. Who wants the scaled panel sets the variable.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING")) qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);  // takes Qt's own options (-platform, ...) out of argv
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLine command_line = parse_command_line(join_arguments(args));

    qt_panel_open(command_line);
    const int config = qt_select_configuration(command_line.config_digit);
    panel_reset(command_line);
    panel_config = config;
    panel_language = qt_locale_language();
    panel_seconds = qt_local_clock();
    try {
        if (command_line.capture_mode) init_keys_play();
        // The power cycle never returns; closing the panel unwinds it from the pump.
        panel_power_cycle(instrumentMain);
    } catch (const PanelClosed&) {
    }
    qt_panel_finish();
    return 0;
}
