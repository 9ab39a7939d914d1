// The downstream power back-off template of the ADSL2+ over ISDN systems (SystemCode 141):
// the transmit level per tone that an exchange at the given electrical length would allow.
#pragma once

struct DpboTemplate {
    double esel;  // dB
    double k;     // the level lift of the shortened loop, dB
    int break_tone;
};

// Exchange transmit PSD in dBm per tone.
double exchangePsd(int tone);
// Prepares the template for an ESEL (dB) and the downstream min tone.
DpboTemplate prepareDpboTemplate(int esel, int min_tone);
// Template level of a tone, dBm per tone; never above the exchange PSD.
double dpboTemplateLevel(const DpboTemplate& t, int tone);
