/*
 * Sends the measuring command to the signal processor and sorts the returned points into the live,
 * measured, second and envelope traces. A cycle is a start, then a take once the result is ready;
 * the take sets secondPhase, which picks the circuit of the next start in L1 & L2. The envelopes
 * and hasTrace build up over the cycles, so a new run begins with a reset.
 */
#include "tdr/tdr_measure.h"

#include <algorithm>

#include "hwlink/dsp_link.h"
#include "tdr/tdr_state.h"

namespace {

constexpr std::int32_t cmd_parameters = 0x1202;

TdrSettings& ts() { return tdrSettings; }
TdrView& tv() { return tdrView; }

void read_points(TdrTrace& into) {
    const std::uint32_t addr = static_cast<std::uint32_t>(dsp_res.addr);
    for (int i = 0; i < tdr_points; ++i) into[static_cast<std::size_t>(i)] = tdrClampSample(dsp_read(addr + static_cast<std::uint32_t>(i)));
}

}  // namespace

std::int32_t tdrCircuit(std::uint8_t mode, bool secondPhase) {
    switch (mode) {
    case trace_l2: case trace_l2_envelope: return 14;
    case trace_xtalk: return 15;
    case trace_both: return secondPhase ? 14 : 13;
    default: return 13;
    }
}

void tdrStartMeasurement() {
    // With range 3 (1000 m) and PVF 0.667 this is 1000 / 0.667 x 6.6667, cut to 9995 ns.
    dsp_cmd.time = tdrRoundTripNs(ts().range, ts().pvf);
    dsp_cmd.gain = ts().gain;
    dsp_cmd.pulse = ts().pulse;
    dsp_cmd.filter = 0;
    dsp_cmd.average = 4;
    dsp_cmd.threshold = 0;
    dsp_cmd.circuit = tdrCircuit(ts().traceMode, tv().secondPhase);
    dsp_cmd.termination = 1;
    dsp_cmd.impedance = 1;
    dsp_cmd.cmd = dsp_cmd_setup;
    dsp_send(true);
    dsp_cmd.cmd = cmd_parameters;
    dsp_send(true);
    dsp_cmd.cmd = dsp_cmd_reflectometer;
    dsp_send(true);
}

void tdrResetTraces() {
    tv().live.fill(0);
    tv().measured.fill(0);
    // The limits start crossed over, so the first sample of each point replaces both of them.
    tv().envelopeMin.fill(tdr_sample_limit);
    tv().envelopeMax.fill(-tdr_sample_limit);
    // In L1 & M and L1 - M the second trace is the loaded reference and has to survive the reset.
    if (ts().traceMode == trace_both) tv().second.fill(0);
    tv().secondPhase = false;
    tv().hasTrace = false;
}

bool tdrTakeResult() {
    const std::uint8_t mode = ts().traceMode;
    if (mode == trace_both && tv().secondPhase) {
        read_points(tv().second);
        tv().secondPhase = false;
        tv().hasTrace = true;
        return true;
    }
    read_points(tv().measured);
    tv().live = tv().measured;
    if (mode == trace_both) {
        // The other line is measured next; the screen shows both once it is in.
        tv().secondPhase = true;
        // False in the first round, so no half pair is drawn; later rounds return true and show
        // the new L1 beside the previous L2.
        return tv().hasTrace;
    }
    if (tdrEnvelope(mode)) {
        for (std::size_t i = 0; i < tdr_points; ++i) {
            tv().envelopeMin[i] = std::min(tv().envelopeMin[i], tv().live[i]);
            tv().envelopeMax[i] = std::max(tv().envelopeMax[i], tv().live[i]);
        }
    }
    if (mode == trace_difference) {
        for (std::size_t i = 0; i < tdr_points; ++i) tv().live[i] = tdrClampSample(tv().measured[i] - tv().second[i]);
    }
    tv().hasTrace = true;
    return true;
}
