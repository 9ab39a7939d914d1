#include "frontpanel/movie.h"

#include "frontpanel/backend.h"
#include "frontpanel/panel.h"

void movie_record(std::uint32_t) {}
void movie_step() {}
bool movie_playing() { return false; }
void init_keys_play() {}
void init_keys_cancel() {}

void panel_menu_command(int command) {
    switch (command) {
    case cmd_movie_play:
    case cmd_movie_record:
    case cmd_movie_delete:
        backend_message("Movie", "not available yet", MessageIcon::Information);
        break;
    case cmd_continue:
        init_keys_play();
        break;
    default:
        break;
    }
}
