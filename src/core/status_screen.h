// STATUS & OPTIONS (versions, serial number, last adjustment), the remote unit's status and
// the software information screen.
#pragma once

#include <cstdint>

// What the calibrations tell the status screens; the shell registers calibration's answers.
// Unregistered, every date reads 0 and the status text is empty.
struct CalibrationInfo {
    std::uint32_t (*xdslDate)();          // clock seconds; 0: none
    const char* (*xdslStatusText)();      // the status text of the xDSL table
    const char* (*bridgeDateText)();
    std::uint32_t (*multimeterDate)();    // clock seconds; 0: none
};
extern CalibrationInfo calibrationInfo;

// The remote unit's answer to a status request.
struct RemoteStatus {
    char softwareVersion[16];
    char hardwareVersion[16];
    char serialNumber[16];
    char deviceName[16];
};
// Asks the remote unit through the slave link (answer timeout in ms); false when it does not
// answer. The link belongs to the automatic tests; the shell registers it, and without it no
// unit answers.
bool askRemoteStatus(RemoteStatus& status, std::uint32_t timeout_ms);
extern bool (*remoteStatusLink)(RemoteStatus& status, std::uint32_t timeout_ms);

std::uint8_t statusScreen();
void remoteStatusScreen();
// The full identity and the processors' versions; waits for a key when asked, else 2000 ms
// or a key.
void showSoftwareInfo(bool wait);
