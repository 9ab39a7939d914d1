// Text ids of the stored-results screens.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t txt_rs_automatic_tests = 1070;      // "AUTOMATIC TESTS"
inline constexpr std::uint32_t txt_rs_single_tests_list = 1071;    // "SINGLE TESTS"
inline constexpr std::uint32_t txt_rs_operator_colon = 1072;       // "OPERATOR:"
inline constexpr std::uint32_t txt_rs_object = 1073;               // "OBJECT"
inline constexpr std::uint32_t txt_rs_date = 1074;                 // "DATE"
inline constexpr std::uint32_t txt_rs_time = 1075;                 // "TIME"
inline constexpr std::uint32_t txt_rs_mode = 1076;                 // "MODE"
inline constexpr std::uint32_t txt_rs_length = 1077;               // "LENGTH"
inline constexpr std::uint32_t txt_rs_system_colon = 1078;         // "SYSTEM:"
inline constexpr std::uint32_t txt_rs_program_colon = 1079;        // "PROGRAM:"
inline constexpr std::uint32_t txt_rs_free = 1080;                 // "FREE"
inline constexpr std::uint32_t txt_rs_page_up = 1081;              // "PAGE" and an up arrow
inline constexpr std::uint32_t txt_rs_page_down = 1082;            // "PAGE" and a down arrow
inline constexpr std::uint32_t txt_rs_empty = 1083;                // "EMPTY"
inline constexpr std::uint32_t txt_rs_delete = 1084;               // "DELETE"
inline constexpr std::uint32_t txt_rs_delete_prompt = 1085;        // "DELETE ?   YES:ENTER,  NO:ESC"
inline constexpr std::uint32_t txt_rs_empty_prompt = 1086;         // "EMPTY ?   YES:ENTER,  NO:ESC"
inline constexpr std::uint32_t txt_rs_sure_prompt = 1087;          // "ARE YOU SURE ?   YES:ENTER,  NO:ESC"
inline constexpr std::uint32_t txt_rs_memory_full = 1088;          // "MEMORY FULL"
inline constexpr std::uint32_t txt_rs_saving_result = 1089;        // "Saving result..."
inline constexpr std::uint32_t txt_rs_stored_test_results = 1090;  // "STORED TEST RESULTS"
inline constexpr std::uint32_t txt_rs_tdr_results = 1632;          // "TDR RESULTS"
inline constexpr std::uint32_t txt_rs_bridge_results = 1633;       // "BRIDGE RESULTS"
inline constexpr std::uint32_t txt_rs_dmm_results = 1441;          // "DMM RESULTS"

// Type names of the MODE column, 1100 onward.
inline constexpr std::uint32_t txt_rs_type_names_first = 1100;
