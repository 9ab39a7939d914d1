// The one measurement screen of the bridge tests: each screen is a constant table (title,
// prompt, the tests it runs, its checks, how it draws, its keys and help) run by the same
// skeleton: prompt, START, one or continuous readings, the overload message, the checks, and
// the key loop with SAVE, TEMP., LENGTH and LIBRARY.
#pragma once

#include <cstdint>

#include "core/screen.h"

#include "dmmbridge/bridge_settings.h"
#include "dmmbridge/meter_record.h"
#include "hwlink/front_end.h"

// The connection the user makes before START.
enum class Prompt : std::uint8_t { None, FarEndsOpen, FarEndsJoined, AbAndGround, Probe };

struct MeterScreen {
    std::uint32_t title;
    std::uint8_t type;
    std::int32_t helpTopic;
    Prompt prompt;
    bool continuous;           // readings repeat until START
    void (*layout)();          // the labels
    int (*measure)();          // one reading into frontEndResults: a front-end result code
    bool (*check)();           // false (its warning drawn) when the readings make no result; null: always.
                               // It runs after a measurement only: a recall draws the stored values.
    void (*draw)();            // the values from frontEndResults and the settings
    void (*length)();          // F5 LENGTH: its entry and view; null: no LENGTH
    bool cableKeys;            // F3 TEMP. and F6 LIBRARY
    int temperatureX;          // the temperature entry field
    std::uint8_t temperatureY;
    void (*takeOver)();        // F3 "-> TEMP" in place of TEMP.; null: none
    void (*start)();           // at START, before the first reading; null: none
    void (*perKm)();           // F4 "nF/km": the nominal capacitance's entry and view; null: none
    bool multimeter;           // the card's screens: "LINE: L2" and "PRESS START", an over-range reading
                               // drawn and the end of the measurement, F1 saving at once
    const ScreenKey* keys;     // the result's keys when they are the screen's own; null: the shared ones
    void (*promptF3)();        // F3 while the prompt waits for START; null: nothing
    bool faultMethod = false;  // the insulation-fault methods: multi-section cables allowed, F4 CABLE,
                               // and after LENGTH the temperature no longer moves the distances
    void (*promptKey)() = nullptr;  // any other key while the prompt waits (last_key); null: nothing
    void (*circuit)(int which) = nullptr;  // F2 "C I" and F3 "C II": an equivalent circuit (1, 2) until ESC
    std::int32_t helpTopicLanguage2 = 0;   // the help page when the language byte is 2; 0: helpTopic
};

// The help page of the screen in the current language.
std::int32_t meterHelpTopic(const MeterScreen& screen);

// What the screen shows now, for its draw and length functions.
struct MeterView {
    const MeterScreen* screen;
    bool result;        // a valid result: SAVE is offered
    char state;         // what the record keeps of the view
    bool recalled;      // drawn from a stored record: no soft keys, no entries
    std::uint8_t temperatureTaken;
    std::uint8_t flags;  // the record's flags (insulation: filter and skipped values)
    bool takeOver;       // F3 may take the measured temperature over
    float cableToStore;  // ohm/m at the cable temperature that STO CAB may store; 0: none
};
extern MeterView meterView;

// Runs the screen until ESC or the power key; returns 0 for the menu.
std::uint8_t runMeterScreen(const MeterScreen& screen);
// Draws a stored result in the work buffer with the screen of its type and waits for ESC;
// false for a type without a screen.
bool recallMeterScreen(const MeterScreen& screen);

// What a recall changes, kept while it runs, so that a start-up after a switch-off during
// the recall puts it back.
struct MeterRecallContext {
    bool active;
    FrontEndResults readings;
    double temperature;
    double length;
    double capacitance;
    CurrentCable cable;
    DmmCableCalc calc;
};
extern MeterRecallContext meterRecallContext;
void restoreInterruptedRecall();

// Runs a bridge front-end test with "MEASURING" shown while it runs (row 48, row 30 for the
// voltage tests, whose screen uses row 48), unless the front end switches the far ends itself.
int bridgeMeasure(std::uint8_t test);

// The shared keys' SAVE, for a screen with keys of its own.
bool meterCanSave(void* context);
std::uint8_t meterSaveAction(void* context);

// The soft keys again, after a screen's key redrew the whole screen.
void meterLabels();

// The warning rows of the prompt (48 and 60) cleared, then one or two centred texts there.
void meterMessage(std::uint32_t first, std::uint32_t second);
// After a measurement: "ATTENTION! DISTURBING VOLTAGE ON THE LINE" for 3000 ms (or until a
// key) when the front end's disturbing-voltage reading is above the screen's limit.
void meterDisturbingVoltageCheck(int limit);
