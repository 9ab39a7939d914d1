// The start-up's calls into parts of the instrument that are filled in by their own pieces of
// work. Until then each one does nothing, so the start-up runs through in its full order.
#pragma once

#include <cstdint>

void validateSingleTestSettings();
void checkCalibrationData();  // bridge calibration data checked, xDSL calibration values taken into use
void validateStoredNames();   // operator's and object name: a damaged name is emptied (settings)
void checkAutoTestResults();
void checkSingleTestResults();
void checkTdrResults();
void checkMeterResults();  // bridge and multimeter results
void writeDefaultTestPrograms();
void runSlavePass();
void slaveBatteryDisplay();
void slaveChargeShortcut();

// Battery dialogs the start check may open.
void batteryFastChargingScreen();
void batteryInitializationDialog();
void batteryRegenerationDialog();

// The hardware the start-up drives.
void buzzerShort();
void lampPortWrite(std::uint8_t value);
void busyIndicatorAt(int x, int y);  // (0, 0) removes it
void configureSignalProcessor(int circuit, int txlevel, int impedance);
void batterySimulationStart();  // status 6, charge 96 of 100, controller version fields
std::uint8_t batteryStatus();    // reads the controller's status byte
std::uint32_t batteryCharge();
std::uint32_t batteryCapacity();

// The line and the remote unit, for the telephone and tone screens.
void remoteRequest(int id, int num);  // request block to the remote unit over the pair
void receiverConnect(int circuit, int filter);  // impedance 600 ohm; 0xB01, then 0x120A with the filter
void ringingBurst();                  // generator burst, 1000 ms
void microphoneSpeaker(bool microphone);
void signalProcessorStop();
void suppliesOff();
void toggleCalibrationMode();  // the calibration mode flag, sent to the signal processor
void hardwareLinksColdStart();  // the calibration mode off, as a new program run has it
