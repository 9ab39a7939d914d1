// The service level meter of the test mode menu: the receiver on L1 or L2 at one frequency and
// impedance, measured continuously after START, with a view that fixes the receiver's gain stage.
#pragma once

#include <cstdint>

// Runs until ESC or the power key; the receiver is stopped on leaving. Returns 0.
std::uint8_t serviceReceiving();

// The fixed gain stages of the gain view, F2..F5; stage 0 is the automatic gain.
inline constexpr int service_gain_stages = 4;
// The gain word sent for a stage (0: automatic).
std::int32_t serviceGainWord(int stage);
// The gain a stage adds in dB, as the view shows it (0 for the automatic gain).
int serviceGainDb(int stage);
// The receiver's start command for a frequency (0.1 kHz, or hertz while hzResolution is set).
std::int32_t serviceReceiverStart(std::int32_t frequency, std::int32_t hzResolution);
