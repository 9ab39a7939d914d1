/*
 * Puts the link's shared globals back to their starting state, by assignment or through a module's
 * own reset call.
 */
#include "hwlink/cold_start.h"

#include "hwlink/bridge_card_calibration.h"
#include "hwlink/dmm_card_memory.h"
#include "hwlink/dsp_calibration_memory.h"
#include "hwlink/dsp_link.h"
#include "hwlink/front_end.h"
#include "hwlink/line_modem.h"
#include "hwlink/power_controller.h"
#include "hwlink/status.h"

void hwlink_cold_start() {
    lamp_port_image = 0;
    supply_byte = 0;
    // This and the controller are renewed before the battery reads below, which would otherwise
    // follow the previous run's state.
    batterySimulation = batterySimulationDefaults();
    powerController = PowerController{};
    // The controller's readings as it reports them from the start.
    battery_read_status();
    battery_read_capacity();
    battery_read_charge();
    battery_read_raw();
    battery_read_version();
    front_end_cold_start();
    // Reseeds the noise with 1, so the same calls give the same readings.
    bridge_card_cold_start();
    dmm_card_cold_start();
    dsp_cmd = DspCommandBlock{};
    dsp_res = DspResultBlock{};
    dsp_noise_time_index = 0;
    dsp_sim_cold_start();
    line_modem_cold_start();
    dsp_calibration_factory_table();
}
