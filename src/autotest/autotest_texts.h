// Text ids of the system catalogue and of the parameter records.
#pragma once

#include <cstdint>

// Name parts of the multi-tone systems.
inline constexpr std::int16_t txt_np_adsl2plus = 102;     // "ADSL2+"
inline constexpr std::int16_t txt_np_adsl2plus_d = 103;   // "ADSL2+D"
inline constexpr std::int16_t txt_np_adsl2 = 104;         // "ADSL2"
inline constexpr std::int16_t txt_np_adsl2_d = 105;       // "ADSL2 D"
inline constexpr std::int16_t txt_np_adsl = 106;          // "ADSL"
inline constexpr std::int16_t txt_np_over_isdn = 107;     // ">ISDN"
inline constexpr std::int16_t txt_np_over_pots = 108;     // ">POTS"
inline constexpr std::int16_t txt_np_adsl_pots = 109;     // "ADSL>POTS"
inline constexpr std::int16_t txt_np_adsl_isdn = 110;     // "ADSL>ISDN"
inline constexpr std::int16_t txt_np_glite = 111;         // "G. LITE"
inline constexpr std::int16_t txt_np_glite_pots = 112;    // "G. LITEPOTS"
inline constexpr std::int16_t txt_np_readsl2 = 113;       // "READSL2"
inline constexpr std::int16_t txt_np_wide_up = 114;       // "WIDE UP"
inline constexpr std::int16_t txt_np_narrow_up = 115;     // "NARROW UP"
inline constexpr std::int16_t txt_np_ts101388 = 116;      // "TS 101.388"
inline constexpr std::int16_t txt_np_ec = 117;            // "EC"
inline constexpr std::int16_t txt_np_fdd = 118;           // "FDD"

// Name parts of the single-carrier systems.
inline constexpr std::int16_t txt_np_hdsl1_2b1q = 1050;   // "HDSL 1 PAIR 2B1Q"
inline constexpr std::int16_t txt_np_hdsl1_cap = 1051;    // "HDSL 1 PAIR CAP"
inline constexpr std::int16_t txt_np_hdsl2_2b1q = 1052;   // "HDSL 2 PAIR 2B1Q"
inline constexpr std::int16_t txt_np_hdsl2_cap = 1053;    // "HDSL 2 PAIR CAP"
inline constexpr std::int16_t txt_np_g9911 = 1054;        // "G.991.1"
inline constexpr std::int16_t txt_np_isdn_basic = 1055;   // "ISDN BASIC RATE"
inline constexpr std::int16_t txt_np_etr080 = 1056;       // "ETR 080"
inline constexpr std::int16_t txt_np_isdn_primary = 1057; // "ISDN PRIMARY RATE"
inline constexpr std::int16_t txt_np_g962 = 1058;         // "G.962"
inline constexpr std::int16_t txt_np_pots_or = 1059;      // "POTS OR"
inline constexpr std::int16_t txt_np_modem = 1060;        // "MODEM"
inline constexpr std::int16_t txt_np_v26 = 1061;          // "V.26"
inline constexpr std::int16_t txt_np_fax_modem = 1062;    // "FAXIMILE MODEM"
inline constexpr std::int16_t txt_np_v17 = 1063;          // "V.17"
inline constexpr std::int16_t txt_np_analogue = 1064;     // "ANALOGUE"
inline constexpr std::int16_t txt_np_v92 = 1065;          // "V.92"

// Soft keys of the multi-tone menus.
inline constexpr std::uint32_t txt_mt_rate = 1066;    // "RATE"
inline constexpr std::uint32_t txt_mt_spectr = 1067;  // "SPECTR"
inline constexpr std::uint32_t txt_mt_kbps = 1068;    // "KBPS"
inline constexpr std::uint32_t txt_mt_mbps = 1069;    // "MBPS"
