// The STORED RESULTS menu: one item per store, each the store's list with recall.
#include "core/menu.h"
#include "core/result_list.h"
#include "core/results_store.h"
#include "data/text_ids.h"
#include "shell/menus.h"

namespace {

// Menu actions take no arguments, so the store number is a template argument and each store gets
// its own function.
template <int Store>
std::uint8_t recall_action() {
    return recallStoredResults(Store);
}

}  // namespace

// The bridge and DMM rows share height 70 and open the same store. menuAvailability must not allow
// both at once, or they are drawn over each other.
const MenuItem storedResultsMenu[] = {
    menuItem({100, 46}, txt_rs_automatic_tests, recall_action<store_auto>),
    menuItem({100, 58}, txt_rs_single_tests_list, recall_action<store_single>),
    menuItem({100, 70}, txt_rs_bridge_results, recall_action<store_meter>, MenuKind::Conditional),
    menuItem({100, 70}, txt_rs_dmm_results, recall_action<store_meter>, MenuKind::Conditional),
    menuItem({100, 82}, txt_rs_tdr_results, recall_action<store_tdr>, MenuKind::Conditional),
    menuLabel({100, 16}, txt_rs_stored_test_results),
    menuEnd,
};

std::uint8_t storedResultsAction() { return runMenu(storedResultsMenu); }
