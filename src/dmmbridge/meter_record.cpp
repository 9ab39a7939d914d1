/*
 * Gathers the current front-end readings, the chosen cable and the settings into one packed record
 * and hands it to the result store. The record is a view over the payload of meterWork, so filling
 * it and saving it work on the same buffer that a recall reads. Voltage-range flags must be put
 * into pendingVoltageRanges before the save that should carry them.
 */
#include "dmmbridge/meter_record.h"

#include <cstring>

#include "core/hardware_config.h"
#include "core/result_list.h"
#include "dmmbridge/bridge_settings.h"
#include "dmmbridge/meter_results.h"
#include "dmmbridge/value_print.h"
#include "hwlink/front_end.h"
#include "platform/text_field.h"

void (*recordCalibrationFields)(std::uint8_t& state, std::uint8_t& kind) = nullptr;
std::uint8_t pendingVoltageRanges[6] = {};

// The overlay needs the packed layout without padding and a payload of exactly the record's size.
BridgeResultRecord& meterWorkRecord() {
    static_assert(sizeof meterWork.payload == sizeof(BridgeResultRecord));
    return *reinterpret_cast<BridgeResultRecord*>(meterWork.payload);
}

std::uint8_t saveMeterResult(std::uint8_t type, char state, std::uint8_t flags, std::uint8_t temperature_taken) {
    BridgeResultRecord& r = meterWorkRecord();
    std::uint8_t reserved[4];
    // These four bytes keep what the buffer held; the rest is zeroed so nothing of an earlier
    // record remains.
    std::memcpy(reserved, r.reserved, sizeof reserved);
    std::memset(&r, 0, sizeof r);
    std::memcpy(r.reserved, reserved, sizeof reserved);
    copy_text_field(r.softwareVersion, softwareVersion);
    r.identityNumber = instrumentIdentityNumber();
    copy_text_field(r.serialNumber, instrumentIdentity.serial_number);
    r.type = type;
    r.state = state;
    std::memcpy(r.values, frontEndResults.values, sizeof r.values);
    r.cableTemperature = static_cast<float>(bridgeData.CableTemperature);
    r.cable = bridgeData.currentCable;
    r.insulationCap = InsulationCap;
    r.flags = flags;
    r.cableLength = static_cast<float>(bridgeData.CableLength);
    r.nominalCapacitance = static_cast<float>(bridgeData.NominalCapacitance);
    r.temperatureTaken = temperature_taken;
    r.calibrationState = 10;
    r.calibrationKind = 1;
    if (recordCalibrationFields) recordCalibrationFields(r.calibrationState, r.calibrationKind);
    if (type == type_dmm_insulation)
        for (int i = 0; i < 4; ++i) r.measuringTime[i] = static_cast<std::uint8_t>(DmmInsulationTime >> (4 * i) & 0x0F);
    std::memcpy(r.voltageRanges, pendingVoltageRanges, sizeof r.voltageRanges);
    // Cleared so that the next ordinary save stores zeros.
    std::memset(pendingVoltageRanges, 0, sizeof pendingVoltageRanges);
    r.labelSet = type == type_bridge_insulation ? 1 : 0;
    meterWork.entry.type = type;
    return saveResult(store_meter);
}
