// The single tests: one measurement per item, each in its own screen.
#include "singletest/single_tests_menu.h"

#include "core/menu_actions.h"
#include "data/text_ids.h"
#include "singletest/group_delay.h"
#include "singletest/load_coil.h"
#include "singletest/measurement_cycle.h"
#include "singletest/micro_interruptions.h"
#include "singletest/noise_level.h"
#include "singletest/spectrum_screen.h"
#include "singletest/transmitting.h"

// The array is declared without a size, so menuEnd is what marks its end and must stay the last
// entry. The first item fixes its row at 46 and those marked next_row follow in table order, which
// makes the order here the order on the screen. Group delay has its own fixed row, 190, and is
// conditional; an item inserted above it does not push it down, so check the space before adding
// one.
const MenuItem singleTestsMenu[] = {
    menuItem({100, 46}, txt_transmitting, transmittingAction),
    menuItem({100, next_row}, txt_receiving, receivingAction),
    menuItem({100, next_row}, txt_insertion_loss, insertionLossAction),
    menuItem({100, next_row}, txt_near_end_xtalk, nextAction),
    menuItem({100, next_row}, txt_balance, balanceAction),
    menuItem({100, next_row}, txt_return_loss, returnLossAction),
    menuItem({100, next_row}, txt_impedance, impedanceAction),
    menuItem({100, next_row}, txt_noise_level, noiseLevelAction),
    menuItem({100, next_row}, txt_spectrum_analyzer, spectrumAnalyzerAction),
    menuItem({100, next_row}, txt_impulse_noise, impulseNoiseAction),
    menuItem({100, next_row}, txt_load_coil_detection, loadCoilAction),
    menuItem({100, next_row}, txt_micro_interruptions, microInterruptionsAction),
    menuItem({100, 190}, txt_group_delay_distortion, groupDelayAction,
             MenuKind::Conditional),
    menuLabel({100, 16}, txt_single_tests),
    menuEnd,
};
