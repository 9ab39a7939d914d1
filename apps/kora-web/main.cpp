// kora-web: the instrument's front panel in a web page. The page starts the program with
// --config 0|1|2, --lang en|ru and --clock YYYY-MM-DDTHH:MM:SS (the PC's local time).
#include <string>
#include <string_view>

#include "frontpanel/clock_fields.h"
#include "frontpanel/command_line.h"
#include "frontpanel/front_panel.h"
#include "frontpanel/panel.h"
#include "frontpanel/web/web_panel.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    web_use_backend();
    int config = 2, language = 0;
    std::uint32_t clock = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "--config" && value.size() == 1 && value[0] >= '0' && value[0] <= '2') config = value[0] - '0';
        else if (option == "--lang") language = value == "ru" ? 1 : 0;
        else if (option == "--clock") parse_clock_text(value, clock);
    }
    panel_reset(CommandLine{});
    panel_config = config;
    panel_language = language;
    panel_seconds = clock;
    panel_power_cycle(instrumentMain);
}
