// What the telephone and tone screens switch on the line: the receiver, the ringing burst,
// the microphone and the signal processor.
#pragma once

void receiverConnect(int circuit, int filter);  // impedance 600 ohm; 0xB01, then 0x120A with the filter
void ringingBurst();                            // generator burst, 1000 ms
void microphoneSpeaker(bool microphone);
void signalProcessorStop();
void suppliesOff();
