// Key recording below the firmware: movie files record and replay queue codes with their
// ticks; the init-key file feeds a prepared sequence at start in capture mode.
#pragma once

#include <cstdint>

void movie_record(std::uint32_t code);
void movie_step();
bool movie_playing();
void init_keys_play();
void init_keys_cancel();
