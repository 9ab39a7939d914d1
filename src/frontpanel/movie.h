// Key recording below the firmware: movie files record and replay queue codes with their
// ticks; the init-key file feeds a prepared sequence at start in capture mode.
#pragma once

#include <cstddef>
#include <cstdint>

// Appends the code with the movie tick while recording.
void movie_record(std::uint32_t code);
// One 50 ms tick of the movie: queues what is due while playing.
void movie_step();
bool movie_playing();
// Ticks from now to the first one at which playback may queue a code (1 while it reads);
// without playback, as many as a 32-bit count holds.
std::uint32_t movie_quiet_ticks();
// Plays the movie file once, for the headless runner: no closing power key and no loop;
// playback stops after the last whole record.
void movie_play_once();
// A fresh recorder: idle, no continuation pending (each headless run starts so).
void movie_reset();

// Capture mode only: queues the init-key file up to its next pause point. Codes beyond the
// queue's room wait and follow as the firmware reads (init_keys_feed, at every pump).
void init_keys_play();
void init_keys_feed();
// The power key from anywhere else drops the codes still waiting, as it drops the queue's.
void init_keys_drop_waiting();
std::size_t init_keys_waiting();
// Any key forgets a pending continuation and takes Continue off the menu bar.
void init_keys_cancel();
void init_keys_reset();
