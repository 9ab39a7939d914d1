// Every standard system of the catalogue and every default program, value by value, against
// the tables the instrument is built to: tone ranges, bit loads, coding gains, system codes,
// rates, limit columns, and the default programs' headers, dates and point arrays.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "autotest/default_programs.h"
#include "autotest/system_catalogue.h"
#include "autotest/system_params.h"
#include "platform/catalogue.h"
#include "platform/clock.h"

namespace {

// ---- the multi-tone records ------------------------------------------------------------

struct Record {
    // The last word, after a space, is the spectrum: EC or FDD. without_spectrum() and band_of()
    // work on this text, so a changed spelling can change what they return.
    const char* name;  // the three name parts and the spectrum
    int down_min, down_max, up_min, up_max, bits_down, bits_up, coding_gain, code;
};

// The order must be that of multiToneRecord(), because EveryMultiToneRecord compares by index.
// Rows come in pairs, EC then FDD, which differ in down_min alone: "ADSL2 >POTS" starts downstream
// at tone 6 with EC and at 33 with FDD, and both end at 255.
constexpr Record records[] = {
    {"ADSL2+ >ISDN EC", 33, 511, 33, 64, 15, 12, 450, 153},
    {"ADSL2+ >ISDN FDD", 65, 511, 33, 64, 15, 12, 450, 153},
    {"ADSL2+ >POTS EC", 6, 511, 6, 32, 15, 12, 450, 153},
    {"ADSL2+ >POTS FDD", 33, 511, 6, 32, 15, 12, 450, 153},
    {"ADSL2+D ADSL>POTS EC", 1, 511, 1, 32, 15, 12, 450, 153},
    {"ADSL2+D ADSL>POTS FDD", 33, 511, 1, 32, 15, 12, 450, 153},
    {"ADSL2+D ADSL>ISDN EC", 1, 511, 1, 32, 15, 12, 450, 148},
    {"ADSL2+D ADSL>ISDN FDD", 65, 511, 1, 32, 15, 12, 450, 148},
    {"ADSL2+D >POTS EC", 6, 511, 6, 32, 15, 12, 450, 148},
    {"ADSL2+D >POTS FDD", 65, 511, 6, 32, 15, 12, 450, 148},
    {"ADSL2 >ISDN EC", 33, 255, 33, 64, 15, 12, 450, 154},
    {"ADSL2 >ISDN FDD", 65, 255, 33, 64, 15, 12, 450, 154},
    {"ADSL2 >POTS EC", 6, 255, 6, 32, 15, 12, 450, 154},
    {"ADSL2 >POTS FDD", 33, 255, 6, 32, 15, 12, 450, 154},
    {"ADSL2 D ADSL>POTS EC", 1, 255, 1, 32, 15, 12, 450, 154},
    {"ADSL2 D ADSL>POTS FDD", 33, 255, 1, 32, 15, 12, 450, 154},
    {"ADSL2 D ADSL>ISDN EC", 1, 255, 1, 32, 15, 12, 450, 149},
    {"ADSL2 D ADSL>ISDN FDD", 65, 255, 1, 32, 15, 12, 450, 149},
    {"ADSL2 D >POTS EC", 6, 255, 6, 32, 15, 12, 450, 149},
    {"ADSL2 D >POTS FDD", 65, 255, 6, 32, 15, 12, 450, 149},
    {"ADSL >ISDN EC", 33, 255, 33, 64, 12, 10, 450, 155},
    {"ADSL >ISDN FDD", 65, 255, 33, 64, 12, 10, 450, 155},
    {"ADSL >POTS EC", 6, 255, 6, 32, 12, 10, 450, 155},
    {"ADSL >POTS FDD", 33, 255, 6, 32, 12, 10, 450, 155},
    {"ADSL G. LITE EC", 6, 128, 6, 32, 8, 4, 450, 152},
    {"ADSL G. LITE FDD", 33, 128, 6, 32, 8, 4, 450, 152},
    {"ADSL2 G. LITEPOTS EC", 1, 128, 1, 32, 8, 6, 450, 152},
    {"ADSL2 G. LITEPOTS FDD", 33, 128, 1, 32, 8, 6, 450, 152},
    {"READSL2 WIDE UP EC", 6, 128, 6, 24, 8, 6, 450, 151},
    {"READSL2 WIDE UP FDD", 33, 128, 6, 24, 8, 6, 450, 151},
    {"READSL2 NARROW UP EC", 6, 128, 6, 14, 8, 6, 450, 150},
    {"READSL2 NARROW UP FDD", 33, 128, 6, 14, 8, 6, 450, 150},
    {"ADSL>ISDN TS 101.388 EC", 29, 255, 29, 63, 12, 10, 0, 155},
    {"ADSL>ISDN TS 101.388 FDD", 60, 255, 29, 63, 12, 10, 0, 155},
    {"ADSL>POTS TS 101.388 EC", 6, 255, 6, 32, 12, 10, 0, 155},
    {"ADSL>POTS TS 101.388 FDD", 33, 255, 6, 32, 12, 10, 0, 155},
};

// Finds a row by its exact full name, spectrum included. The pointer goes into the constant table
// and stays valid; an unknown name gives nullptr, which the caller has to check.
const Record* record_named(const std::string& name) {
    for (const Record& r : records)
        if (name == r.name) return &r;
    return nullptr;
}

// Cuts at the last space, since the name parts contain spaces themselves: "ADSL2 D ADSL>POTS FDD"
// becomes "ADSL2 D ADSL>POTS". A name without a space comes back unchanged, because rfind then
// returns npos.
std::string without_spectrum(const std::string& name) { return name.substr(0, name.rfind(' ')); }

// The English name of a record's three parts, as the title line joins them.
std::string parts_name(const MultiToneRecord& r) {
    // Zeroed first, so that whatever buildSystemName() reads besides the kind and the three name
    // ids has a defined value. The result is compared with a name that has its spectrum removed.
    SystemParameters s{};
    s.kind = kind_multi_tone;
    for (int i = 0; i < 3; ++i) s.name_id[i] = r.name_id[i];
    char name[system_name_size];
    buildSystemName(s, name);
    return name;
}

TEST(CatalogueTable, EveryMultiToneRecord) {
    // The language is a global that outlives a test. It is set before any name is built, because
    // the tables hold the English names.
    language = 0;
    // ASSERT rather than EXPECT: the loop below runs to the instrument's count and would index
    // past the end of records if that were the larger one.
    ASSERT_EQ(multiToneRecordCount(), static_cast<int>(std::size(records)));
    for (int i = 0; i < multiToneRecordCount(); ++i) {
        const MultiToneRecord& got = multiToneRecord(i);
        const Record& want = records[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(parts_name(got), without_spectrum(want.name));
        // The unary plus hands gtest a promoted copy. Its macros take their arguments by
        // reference, which a packed member or bit-field cannot offer, and a byte-wide value would
        // be printed as a character.
        EXPECT_EQ(+got.min_tone_down, want.down_min);
        EXPECT_EQ(+got.max_tone_down, want.down_max);
        EXPECT_EQ(+got.min_tone_up, want.up_min);
        EXPECT_EQ(+got.max_tone_up, want.up_max);
        EXPECT_EQ(+got.max_bits_down, want.bits_down);
        EXPECT_EQ(+got.max_bits_up, want.bits_up);
        // The margin, and the marker below, have the same value in every record, so they are
        // checked as constants and have no column in the table.
        EXPECT_EQ(+got.margin, 600);
        EXPECT_EQ(+got.coding_gain, want.coding_gain);
        EXPECT_EQ(+got.system_code, want.code);
        EXPECT_EQ(+got.marker, 255);
        for (std::uint8_t z : got.zero) EXPECT_EQ(z, 0);
    }
}

// ---- loading the menu items -------------------------------------------------------------

enum Band { band_adsl, band_adsl2plus, band_glite, band_etsi_isdn };

// The limit columns expected for one tone range. The length of tones says how many columns are in
// use, six or seven, while z_min and z_max hold six values in every band.
struct BandLimits {
    std::vector<int> tones;
    std::vector<int> z_min, z_max;  // the first six columns
};

// Indexed by the enum value, so the rows must stay in the order of Band. The table is built on the
// first call and kept, which keeps the returned reference valid.
const BandLimits& limits_of(Band b) {
    static const BandLimits bands[] = {
        {{1, 48, 102, 150, 204, 255}, {98, 64, 60, 60, 60, 60}, {450, 450, 250, 162, 162, 162}},
        {{1, 96, 204, 300, 408, 511}, {98, 60, 60, 60, 60, 60}, {450, 450, 162, 162, 162, 162}},
        {{1, 24, 51, 75, 102, 128}, {98, 88, 63, 60, 60, 60}, {-21000, -21000, 199, 168, 162, 162}},
        {{24, 72, 102, 138, 174, 210, 255}, {98, 64, 60, 60, 60, 60}, {450, 450, 250, 162, 162, 162}},
    };
    return bands[b];
}

// Chooses the limit columns from the spelling of the name. LITE is searched for anywhere because
// it follows different beginnings, as in "ADSL G. LITE EC" and "ADSL2 G. LITEPOTS EC". Only the
// ISDN variant of TS 101.388 has columns of its own; "ADSL>POTS TS 101.388 EC" falls through to
// band_adsl.
Band band_of(const std::string& name) {
    if (name.starts_with("ADSL2+")) return band_adsl2plus;
    if (name.find("LITE") != std::string::npos || name.starts_with("READSL2")) return band_glite;
    if (name.starts_with("ADSL>ISDN TS")) return band_etsi_isdn;
    return band_adsl;
}

// What an item should load as. The name selects both the row of records and the band of limits;
// the rates belong to the item, since several items share one record.
struct Expected {
    std::string name;
    int down, up;
    int up_max_tone = 0;          // 0: the record's
    bool impedance_known = true;  // the rate profiles take their impedance limits elsewhere
};

// What a loaded multi-tone item must hold: its record, its rates, its limit columns.
void check_multi_tone(const Expected& e) {
    SCOPED_TRACE(e.name + " " + std::to_string(e.down) + "/" + std::to_string(e.up));
    // Reads the global program, so the item has to be loaded immediately before the call;
    // otherwise the checks would run on whatever was loaded last.
    const TestProgram& p = currentProgram;
    const SystemParameters& s = p.system_block.system;
    const CableParameters& c = p.cable_block.cable;
    const Record* r = record_named(e.name);
    // A failed ASSERT leaves this function only. The calling loop goes on with its next item, and
    // the null record is not dereferenced here.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::string(p.header.system_name), e.name);
    EXPECT_EQ(+p.header.group, group_adsl);
    EXPECT_EQ(+p.header.pair_mode, 0);
    EXPECT_EQ(+s.kind, kind_multi_tone);
    // In the two-element arrays index 0 is downstream and index 1 upstream, the same order as down
    // and up in Expected.
    EXPECT_EQ(+s.multi.min_tone[0], r->down_min);
    EXPECT_EQ(+s.multi.max_tone[0], r->down_max);
    EXPECT_EQ(+s.multi.min_tone[1], r->up_min);
    // An upstream mask replaces the record's upper tone. For "ADSL2 D >POTS EC" with mask 3 the
    // caller passes 44, where the record has 32; a 0 falls back to the record.
    EXPECT_EQ(+s.multi.max_tone[1], e.up_max_tone ? e.up_max_tone : r->up_max);
    EXPECT_EQ(+s.multi.max_bits[0], r->bits_down);
    EXPECT_EQ(+s.multi.max_bits[1], r->bits_up);
    EXPECT_EQ(+s.multi.margin[0], 600);
    EXPECT_EQ(+s.multi.margin[1], 600);
    EXPECT_EQ(+s.multi.coding_gain[0], r->coding_gain);
    EXPECT_EQ(+s.multi.coding_gain[1], r->coding_gain);
    EXPECT_EQ(+s.multi.tx_level[0], -365);
    EXPECT_EQ(+s.multi.tx_level[1], -165);
    EXPECT_EQ(+s.multi.rate[0], e.down);
    EXPECT_EQ(+s.multi.rate[1], e.up);
    EXPECT_EQ(+s.system_code, r->code);

    const BandLimits& band = limits_of(band_of(e.name));
    const int columns = static_cast<int>(band.tones.size());
    EXPECT_EQ(+c.line_code, 224);
    for (int k = 0; k < limit_columns; ++k) {
        SCOPED_TRACE("column " + std::to_string(k));
        // Beyond the used columns the LCL limit must be unset in all of them, but the frequency is
        // checked just in the first, where 0 marks the end. With six tones that is column 6.
        if (k >= columns) {
            if (k == columns) {
                EXPECT_EQ(+c.rows[row_frequency][k], 0);  // ends the columns
            }
            EXPECT_EQ(+c.rows[row_lcl_min][k], value_unset);
            continue;
        }
        EXPECT_EQ(+c.rows[row_frequency][k], band.tones[static_cast<std::size_t>(k)]);
        EXPECT_GT(+c.rows[row_loss_max][k], k > 0 ? c.rows[row_loss_max][k - 1] : 0);  // loss grows with the tone
        // The band tables give impedance limits for six columns. The seventh column of the TS
        // 101.388 ISDN band, tone 255, is therefore checked for its tone, loss and LCL but not for
        // impedance.
        if (e.impedance_known && k < 6) {
            EXPECT_EQ(+c.rows[row_impedance_min][k], band.z_min[static_cast<std::size_t>(k)]);
            EXPECT_EQ(+c.rows[row_impedance_max][k], band.z_max[static_cast<std::size_t>(k)]);
        }
        EXPECT_EQ(+c.rows[row_lcl_min][k], 4000);
        EXPECT_EQ(+c.rows[row_refl_min][k], value_unset);
        EXPECT_EQ(+c.rows[row_next_min][k], value_unset);
    }
    EXPECT_EQ(+c.loop_r_limit, float_unset);
    EXPECT_EQ(+c.insul_limit, float_unset);
}

struct Item {
    int id;
    Expected want;
};

TEST(CatalogueTable, EveryFixedRateMultiToneItem) {
    language = 0;
    // The last two values appear only on the std_local_adsl rows: 0 keeps the record's upper tone,
    // and false leaves out the impedance comparison, while the loss, LCL and tone checks still
    // apply.
    const Item items[] = {
        {std_adsl_isdn_ec6, {"ADSL >ISDN EC", 6144, 640}},
        {std_adsl_isdn_ec4, {"ADSL >ISDN EC", 4096, 384}},
        {std_adsl_isdn_ec2, {"ADSL >ISDN EC", 2048, 256}},
        {std_adsl_isdn_fdd6, {"ADSL >ISDN FDD", 6144, 640}},
        {std_adsl_isdn_fdd4, {"ADSL >ISDN FDD", 4096, 384}},
        {std_adsl_isdn_fdd2, {"ADSL >ISDN FDD", 2048, 256}},
        {std_adsl_pots_ec6, {"ADSL >POTS EC", 6144, 640}},
        {std_adsl_pots_ec4, {"ADSL >POTS EC", 4096, 384}},
        {std_adsl_pots_ec2, {"ADSL >POTS EC", 2048, 256}},
        {std_adsl_pots_fdd6, {"ADSL >POTS FDD", 6144, 640}},
        {std_adsl_pots_fdd4, {"ADSL >POTS FDD", 4096, 384}},
        {std_adsl_pots_fdd2, {"ADSL >POTS FDD", 2048, 256}},
        {std_etsi_isdn_ec6, {"ADSL>ISDN TS 101.388 EC", 6144, 640}},
        {std_etsi_isdn_ec4, {"ADSL>ISDN TS 101.388 EC", 4096, 384}},
        {std_etsi_isdn_ec2, {"ADSL>ISDN TS 101.388 EC", 2048, 256}},
        {std_etsi_isdn_fdd6, {"ADSL>ISDN TS 101.388 FDD", 6144, 640}},
        {std_etsi_isdn_fdd4, {"ADSL>ISDN TS 101.388 FDD", 4096, 384}},
        {std_etsi_isdn_fdd2, {"ADSL>ISDN TS 101.388 FDD", 2048, 256}},
        {std_etsi_pots_ec6, {"ADSL>POTS TS 101.388 EC", 6144, 640}},
        {std_etsi_pots_ec4, {"ADSL>POTS TS 101.388 EC", 4096, 384}},
        {std_etsi_pots_ec2, {"ADSL>POTS TS 101.388 EC", 2048, 256}},
        {std_etsi_pots_fdd6, {"ADSL>POTS TS 101.388 FDD", 6144, 640}},
        {std_etsi_pots_fdd4, {"ADSL>POTS TS 101.388 FDD", 4096, 384}},
        {std_etsi_pots_fdd2, {"ADSL>POTS TS 101.388 FDD", 2048, 256}},
        {std_local_adsl_6656, {"ADSL >ISDN FDD", 6656, 640, 0, false}},
        {std_local_adsl_3456, {"ADSL >ISDN FDD", 3456, 448, 0, false}},
        {std_local_adsl_2304, {"ADSL >ISDN FDD", 2304, 224, 0, false}},
        {std_local_adsl_1728, {"ADSL >ISDN FDD", 1728, 224, 0, false}},
        {std_local_adsl_1184, {"ADSL >ISDN FDD", 1184, 160, 0, false}},
        {std_local_adsl_864, {"ADSL >ISDN FDD", 864, 160, 0, false}},
        {std_local_adsl_448, {"ADSL >ISDN FDD", 448, 96, 0, false}},
        {std_readsl2_wide_fdd08, {"READSL2 WIDE UP FDD", 768, 384}},
        {std_readsl2_wide_fdd10, {"READSL2 WIDE UP FDD", 1024, 416}},
        {std_readsl2_wide_fdd15, {"READSL2 WIDE UP FDD", 1536, 448}},
        {std_readsl2_wide_ec08, {"READSL2 WIDE UP EC", 768, 384}},
        {std_readsl2_wide_ec10, {"READSL2 WIDE UP EC", 1024, 416}},
        {std_readsl2_wide_ec15, {"READSL2 WIDE UP EC", 1536, 448}},
        {std_readsl2_narrow_fdd08, {"READSL2 NARROW UP FDD", 768, 192}},
        {std_readsl2_narrow_fdd10, {"READSL2 NARROW UP FDD", 1024, 192}},
        {std_readsl2_narrow_fdd15, {"READSL2 NARROW UP FDD", 1536, 192}},
        {std_readsl2_narrow_ec08, {"READSL2 NARROW UP EC", 768, 192}},
        {std_readsl2_narrow_ec10, {"READSL2 NARROW UP EC", 1024, 192}},
        {std_readsl2_narrow_ec15, {"READSL2 NARROW UP EC", 1536, 192}},
        {std_glite_fdd08, {"ADSL G. LITE FDD", 768, 160}},
        {std_glite_fdd10, {"ADSL G. LITE FDD", 1024, 192}},
        {std_glite_fdd15, {"ADSL G. LITE FDD", 1536, 256}},
        {std_glite_ec08, {"ADSL G. LITE EC", 768, 160}},
        {std_glite_ec10, {"ADSL G. LITE EC", 1024, 192}},
        {std_glite_ec15, {"ADSL G. LITE EC", 1536, 256}},
        {std_glite2_fdd08, {"ADSL2 G. LITEPOTS FDD", 768, 384}},
        {std_glite2_fdd10, {"ADSL2 G. LITEPOTS FDD", 1024, 512}},
        {std_glite2_fdd15, {"ADSL2 G. LITEPOTS FDD", 1536, 640}},
        {std_glite2_ec08, {"ADSL2 G. LITEPOTS EC", 768, 384}},
        {std_glite2_ec10, {"ADSL2 G. LITEPOTS EC", 1024, 512}},
        {std_glite2_ec15, {"ADSL2 G. LITEPOTS EC", 1536, 640}},
    };
    for (const Item& item : items) {
        // The returned kind is asserted before the contents are looked at: if the load failed,
        // currentProgram could not be taken to hold this item.
        ASSERT_EQ(loadStandardSystem(item.id, false), program_kind_multi_tone) << item.want.name;
        check_multi_tone(item.want);
    }
    // The LOSS maxima the examples give, 0.01 dB.
    struct Loss {
        int id;
        std::vector<int> loss;
    };
    // Both items use the record "ADSL >ISDN EC" and differ in rate, which shows that the loss
    // limit depends on the rate: in column 0 the 2048 item allows 33.90 dB, the 6144 item 25.20
    // dB.
    const Loss examples[] = {
        {std_adsl_isdn_ec2, {3390, 5240, 6610, 7660, 8710, 9630}},
        {std_adsl_isdn_ec6, {2520, 3900, 4920, 5700, 6480, 7170}},
    };
    for (const Loss& l : examples) {
        // The return value is not looked at here, because both ids have already been loaded and
        // asserted in the loop above.
        loadStandardSystem(l.id, false);
        for (std::size_t k = 0; k < l.loss.size(); ++k)
            EXPECT_EQ(+currentProgram.cable_block.cable.rows[row_loss_max][k], l.loss[k]) << l.id << " column " << k;
    }
}

// The ADSL2+ over ISDN (B) items of the local systems carry their own rate pairs.
TEST(CatalogueTable, LocalAdsl2PlusItemsCarryTheirRates) {
    struct Rates {
        int id, down, up;
    } items[] = {
        {std_local_adsl2p_17696, 17696, 1184}, {std_local_adsl2p_12096, 12096, 832}, {std_local_adsl2p_6656, 6656, 640},
        {std_local_adsl2p_3456, 3456, 448},    {std_local_adsl2p_2304, 2304, 224},   {std_local_adsl2p_1728, 1728, 224},
        {std_local_adsl2p_1184, 1184, 160},    {std_local_adsl2p_864, 864, 160},     {std_local_adsl2p_448, 448, 96},
    };
    // Checks the kind and the two rates; name, tones and limits are not compared for these items.
    for (const Rates& r : items) {
        ASSERT_EQ(loadStandardSystem(r.id, false), program_kind_multi_tone) << r.down;
        EXPECT_EQ(+currentProgram.system_block.system.multi.rate[0], r.down);
        // The message names the downstream rate because upstream rates repeat: 224 belongs to both
        // the 2304 and the 1728 item.
        EXPECT_EQ(+currentProgram.system_block.system.multi.rate[1], r.up) << r.down;
    }
}

// The ADSL2 and ADSL2+ items with a choice of rate, spectrum and upstream mask: every
// combination of the choices.
TEST(CatalogueTable, EveryChoiceOfTheAdsl2AndAdsl2PlusItems) {
    language = 0;
    // The values index the masks table below, so both must keep the same order. up_table is 0 and
    // has an empty row there, because such items take the upstream rate from their own up list.
    enum Up { up_table, up_j2, up_m2, up_j2plus, up_m2plus };
    // One menu item with its choices. down is indexed by rate choice less one; rule says whether
    // the upstream rate follows the rate choice or the mask.
    struct Selector {
        int id;
        const char* record;  // without the spectrum
        std::vector<int> down;
        Up rule;
        std::vector<int> up;  // by rate choice, for up_table
    } items[] = {
        {std_adsl2_b, "ADSL2 >ISDN", {4096, 6144, 8192}, up_table, {768, 1024, 1248}},
        {std_adsl2_a, "ADSL2 >POTS", {4096, 6144, 8192}, up_table, {768, 1024, 1248}},
        {std_adsl2_m, "ADSL2 D >POTS", {4096, 6144, 8192}, up_m2, {}},
        {std_adsl2_j, "ADSL2 D ADSL>ISDN", {4096, 6144, 8192}, up_j2, {}},
        {std_adsl2_i, "ADSL2 D ADSL>POTS", {4096, 6144, 8192}, up_table, {768, 1024, 1248}},
        {std_adsl2p_b, "ADSL2+ >ISDN", {8192, 16384, 24576}, up_table, {1024, 1280, 1536}},
        {std_adsl2p_a, "ADSL2+ >POTS", {8192, 16384, 24576}, up_table, {1024, 1168, 1296}},
        {std_adsl2p_m, "ADSL2+D >POTS", {8192, 16384, 24576}, up_m2plus, {}},
        {std_adsl2p_j, "ADSL2+D ADSL>ISDN", {8192, 16384, 24576}, up_j2plus, {}},
        {std_adsl2p_i, "ADSL2+D ADSL>POTS", {8192, 16384, 24576}, up_table, {1024, 1280, 1536}},
    };
    // Upstream rates by mask, 0 to 8, one row for each value of Up. They rise evenly: the up_j2
    // row goes from 768 in steps of 256, and the up_m2 row from 768 in steps of 228, so that its
    // mask 3 gives 768 + 3 * 228 = 1452.
    const std::vector<int> masks[] = {
        {},
        {768, 1024, 1280, 1536, 1792, 2048, 2304, 2560, 2816},
        {768, 996, 1224, 1452, 1680, 1908, 2136, 2364, 2592},
        {1024, 1280, 1536, 1792, 2048, 2304, 2560, 2816, 3072},
        {1024, 1248, 1472, 1696, 1920, 2144, 2368, 2592, 2816},
    };
    // Items without masks run once per rate and spectrum, which makes 6 loads each; items with
    // masks run through nine masks as well, 54 loads each.
    for (const Selector& item : items) {
        for (int choice = 1; choice <= 3; ++choice)
            for (const bool ec : {true, false})
                for (int mask = 0; mask < (item.rule == up_table ? 1 : 9); ++mask) {
                    // The three choices are globals and must be set before the load, which takes
                    // them from there. Rate choices count from 1 and masks from 0, hence the
                    // choice - 1 in the lookups.
                    rateChoice = static_cast<std::uint8_t>(choice);
                    ecSelected = ec;
                    maskChoice = static_cast<std::uint8_t>(mask);
                    ASSERT_EQ(loadStandardSystem(item.id, false), program_kind_multi_tone) << item.record;
                    const bool masked = item.rule != up_table;
                    // With a mask rule the upstream rate does not depend on the rate choice. The
                    // other list must not be touched in either case, because it is empty.
                    const int up = masked ? masks[item.rule][static_cast<std::size_t>(mask)]
                                          : item.up[static_cast<std::size_t>(choice - 1)];
                    SCOPED_TRACE("rate choice " + std::to_string(choice) + ", mask " + std::to_string(mask));
                    // The mask raises the upper upstream tone by 4 per step, from 32 at mask 0 to
                    // 64 at mask 8. Example: std_adsl2_m with choice 2, EC and mask 3 must give
                    // "ADSL2 D >POTS EC", 6144 down, 1452 up and upper tone 44.
                    check_multi_tone({std::string(item.record) + (ec ? " EC" : " FDD"),
                                      item.down[static_cast<std::size_t>(choice - 1)], up, masked ? 32 + 4 * mask : 0});
                }
    }
    // The LOSS maxima of ADSL2+ at rate choice 3, EC.
    rateChoice = 3;
    ecSelected = true;
    loadStandardSystem(std_adsl2p_b, false);
    const int loss[] = {1010, 1940, 2610, 3110, 3630, 4080};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(+currentProgram.cable_block.cable.rows[row_loss_max][k], loss[k]) << k;
    // The choices outlive this test, so they are put back to the first rate, FDD and mask 0; a
    // test run later would otherwise load its items with rate choice 3 and EC.
    rateChoice = 1;
    ecSelected = false;
    maskChoice = 0;
}

// ---- the single-carrier systems -----------------------------------------------------------

struct Column {
    int frequency, loss, z_min, z_max, lcl, next;  // next: 0 when the system has no NEXT limits
};

// The expected contents of one single-carrier program, in the units the program stores, so that
// nothing is converted before comparing.
struct SingleCarrier {
    int id;
    // Serves three checks: the group in the header, the kind in the system block, which holds the
    // same value, and the pair mode, which is derived from it.
    std::uint8_t group;
    // The value loadStandardSystem() must return for this id.
    std::uint8_t program_kind;
    const char* name;
    int rate, f_min, f_max, level, coding_gain, margin, impedance, filter;
    // Lists the used columns only; their number, five to eight here, also tells where the
    // frequencies must end.
    std::vector<Column> columns;
};

TEST(CatalogueTable, EverySingleCarrierSystem) {
    language = 0;
    const SingleCarrier systems[] = {
        {std_hdsl1_2b1q, group_one_pair, program_kind_one_pair, "HDSL 1 PAIR 2B1Q G.991.1", 2320, 0, 485, 1300, 0, 300, 2, 5,
         {{20, 1300, 130, 500, 4250, 0}, {50, 1672, 108, 300, 4250, 0}, {100, 1933, 89, 200, 4250, 0},
          {150, 2196, 75, 180, 4250, 0}, {200, 2423, 65, 170, 4250, 0}, {300, 2834, 60, 162, 4250, 0},
          {400, 3153, 60, 162, 4250, 0}, {490, 3376, 60, 162, 4250, 0}}},
        {std_hdsl1_cap, group_one_pair, program_kind_one_pair, "HDSL 1 PAIR CAP G.991.1", 2320, 33, 420, 1550, 0, 300, 2, 5,
         {{30, 1545, 115, 400, 4250, 0}, {50, 1752, 108, 240, 4250, 0}, {100, 2026, 89, 200, 4250, 0},
          {150, 2301, 75, 180, 4250, 0}, {200, 2539, 65, 170, 4250, 0}, {250, 2762, 60, 165, 4250, 0},
          {300, 2969, 60, 162, 4250, 0}, {420, 3356, 60, 162, 4250, 0}}},
        {std_hdsl2_2b1q, group_two_pair, program_kind_two_pair, "HDSL 2 PAIR 2B1Q G.991.1", 1168, 0, 292, 1300, 0, 300, 2, 4,
         {{20, 1813, 130, 500, 4250, 5300}, {50, 2056, 108, 300, 4250, 5250}, {100, 2377, 89, 200, 4250, 5200},
          {150, 2701, 75, 180, 4250, 5100}, {200, 2979, 65, 170, 4250, 4800}, {250, 3241, 60, 165, 4250, 4600},
          {300, 3485, 60, 162, 4250, 4500}}},
        {std_hdsl2_cap, group_two_pair, program_kind_two_pair, "HDSL 2 PAIR CAP G.991.1", 1168, 22, 255, 1350, 0, 300, 2, 4,
         {{20, 1820, 120, 400, 4250, 5280}, {50, 2360, 108, 240, 4250, 5250}, {100, 2729, 89, 200, 4250, 5200},
          {150, 3100, 75, 180, 4250, 5100}, {200, 3420, 65, 170, 4250, 4800}, {260, 3776, 60, 164, 4250, 4650}}},
        {std_isdn_basic, group_one_pair, program_kind_one_pair, "ISDN BASIC RATE ETR 080", 160, 10, 50, 1300, 0, 300, 2, 2,
         {{10, 2340, 130, 400, 4550, 0}, {20, 2920, 120, 347, 4550, 0}, {30, 3350, 115, 311, 4550, 0},
          {40, 3600, 112, 276, 4550, 0}, {49, 3780, 108, 240, 4300, 0}}},
        {std_isdn_primary, group_two_pair, program_kind_two_pair, "ISDN PRIMARY RATE G.962", 2048, 0, 2048, 1400, 0, 600, 1, 7,
         {{40, 950, 110, 250, 3600, 0}, {120, 1100, 90, 180, 3600, 0}, {320, 1480, 80, 160, 3600, 0},
          {640, 2000, 80, 160, 3600, 0}, {1000, 2500, 80, 160, 3600, 0}, {1520, 3180, 80, 160, 3600, 0},
          {2080, 4000, 80, 160, 3600, 0}}},
        {std_v26, group_voice, program_kind_voice, "POTS OR MODEM V.26", 240, 300, 3500, -1200, 0, 300, 4, 0,
         {{300, 620, 580, 2400, 4000, 0}, {1000, 710, 300, 1600, 4000, 0}, {2000, 900, 300, 1100, 4000, 0},
          {3000, 1100, 300, 800, 4000, 0}, {3500, 1200, 300, 700, 4000, 0}}},
        {std_v17, group_voice, program_kind_voice, "FAXIMILE MODEM V.17", 1440, 600, 3000, -1200, 400, 300, 4, 0,
         {{600, 650, 580, 2400, 4000, 0}, {1200, 740, 300, 1600, 4000, 0}, {1800, 860, 300, 1200, 4000, 0},
          {2400, 980, 300, 1000, 4000, 0}, {2900, 1080, 300, 800, 4000, 0}}},
        {std_v92, group_voice, program_kind_voice, "ANALOGUE MODEM V.92", 5600, 0, 4000, -1200, 540, 0, 4, 0,
         {{200, 620, 600, 2400, 4000, 0}, {1000, 710, 300, 1600, 4000, 0}, {2000, 900, 300, 1100, 4000, 0},
          {3000, 1100, 300, 800, 4000, 0}, {3800, 1250, 300, 700, 4000, 0}}},
    };
    for (const SingleCarrier& sc : systems) {
        SCOPED_TRACE(sc.name);
        ASSERT_EQ(loadStandardSystem(sc.id, false), sc.program_kind);
        const TestProgram& p = currentProgram;
        const SystemParameters& s = p.system_block.system;
        const CableParameters& c = p.cable_block.cable;
        EXPECT_EQ(std::string(p.header.system_name), sc.name);
        EXPECT_EQ(+p.header.group, sc.group);
        // Two-pair systems must carry pair mode 2, the others 0. This includes ISDN PRIMARY RATE,
        // which is in the two-pair group although it has no NEXT limits.
        EXPECT_EQ(+p.header.pair_mode, sc.group == group_two_pair ? 2 : 0);
        EXPECT_EQ(+s.kind, sc.group);
        EXPECT_EQ(+s.single.bit_rate, sc.rate);
        EXPECT_EQ(+s.single.f_min, sc.f_min);
        EXPECT_EQ(+s.single.f_max, sc.f_max);
        EXPECT_EQ(+s.single.level, sc.level);
        EXPECT_EQ(+s.single.coding_gain, sc.coding_gain);
        EXPECT_EQ(+s.single.margin, sc.margin);
        EXPECT_EQ(+s.single.impedance, sc.impedance);
        EXPECT_EQ(+s.single.filter, sc.filter);
        EXPECT_EQ(+s.single.additional_noise, 0);
        EXPECT_EQ(+s.single.max_bits_per_hz, 0);
        EXPECT_EQ(+c.line_code, 3);
        const int used = static_cast<int>(sc.columns.size());
        for (int k = 0; k < used; ++k) {
            const Column& col = sc.columns[static_cast<std::size_t>(k)];
            SCOPED_TRACE("column " + std::to_string(k));
            EXPECT_EQ(+c.rows[row_frequency][k], col.frequency);
            EXPECT_EQ(+c.rows[row_loss_max][k], col.loss);
            EXPECT_EQ(+c.rows[row_impedance_min][k], col.z_min);
            EXPECT_EQ(+c.rows[row_impedance_max][k], col.z_max);
            EXPECT_EQ(+c.rows[row_lcl_min][k], col.lcl);
            // A 0 in the table stands for no limit, and the program stores that as value_unset
            // rather than as 0. Of the systems listed, the two HDSL 2 PAIR ones have NEXT limits.
            EXPECT_EQ(+c.rows[row_next_min][k], col.next ? col.next : value_unset);
        }
        // A system that fills all the columns has no following one to look at, and reading it
        // would run past the row. For the others a frequency of 0 or below ends the list.
        if (used < limit_columns) {
            EXPECT_LE(+c.rows[row_frequency][used], 0);  // no further test frequency
        }
    }
}

// ---- the default programs ------------------------------------------------------------------

struct DefaultProgram {
    const char* name;
    // The trailing characters matter: "ADSL2 " with its space does not match an ADSL2+ name, and
    // "ADSL >" does not match "ADSL>ISDN TS 101.388".
    const char* system;  // the beginning of the system name
    int down;            // the downstream rate the name promises, 0 when it names none
    ClockFields when;    // as the list of automatic tests shows it
};

TEST(CatalogueTable, EveryDefaultProgram) {
    language = 0;
    // The order must be that of defaultProgramNames, as the index is passed to
    // buildDefaultProgram(). Names are compared exactly, including the double spaces in "G.LITE
    // 1.5MBPS".
    const DefaultProgram programs[] = {
        {"ADSL 2MBPS", "ADSL >", 2048, {2010, 9, 14, 9, 12, 0}},
        {"ADSL2 8MBPS", "ADSL2 ", 8192, {2010, 9, 14, 10, 40, 0}},
        {"ADSL2+ 24MBPS", "ADSL2+", 24576, {2010, 9, 14, 11, 5, 0}},
        {"G.LITE  1.5MBPS", "ADSL G. LITE", 1536, {2010, 9, 15, 8, 55, 0}},
        {"READSL2  1.5MBPS", "READSL2", 1536, {2010, 9, 15, 9, 30, 0}},
        {"ADSL Atest", "ADSL >POTS", 0, {2010, 9, 16, 13, 20, 0}},
        {"ADSL2 Itest", "ADSL2 D ADSL>POTS", 0, {2010, 9, 16, 14, 2, 0}},
        {"ADSL2+ Mtest", "ADSL2+D >POTS", 0, {2010, 9, 17, 10, 15, 0}},
        {"G.LITE  Atest", "ADSL2 G. LITEPOTS", 0, {2010, 9, 17, 11, 48, 0}},
        {"READSL2 Ltest", "READSL2", 0, {2010, 9, 20, 15, 33, 0}},
    };
    // Ties the table to the number of programs at compile time, so the loop cannot index past it,
    // and an added program needs its row before this builds.
    static_assert(std::size(programs) == default_program_count);
    for (int i = 0; i < default_program_count; ++i) {
        const DefaultProgram& want = programs[i];
        SCOPED_TRACE(want.name);
        EXPECT_STREQ(defaultProgramNames[i], want.name);
        // Leaves its result in currentProgram, which the references below look into; each round
        // overwrites the previous program.
        buildDefaultProgram(i);
        const TestProgram& p = currentProgram;
        const TestProgramHeader& h = p.header;
        EXPECT_STREQ(h.program_name, want.name);
        EXPECT_EQ(h.group, group_adsl);
        EXPECT_STREQ(h.depth_text, "LONG");
        EXPECT_STREQ(h.operator_name, "DEMOMAN");
        EXPECT_TRUE(std::string(h.system_name).starts_with(want.system)) << h.system_name;
        // Checked on the finished header: a builder that altered a covered field after computing
        // the checksum would fail here.
        EXPECT_TRUE(headerChecksumValid(h));
        if (want.down) {
            EXPECT_EQ(+p.system_block.system.multi.rate[0], want.down);
        }
        // The time stamp is decoded before comparing, down to the minute; the seconds are not
        // compared.
        const ClockFields when = clock_to_fields(h.time_stamp);
        EXPECT_EQ(+when.year, want.when.year);
        EXPECT_EQ(+when.month, want.when.month);
        EXPECT_EQ(+when.day, want.when.day);
        EXPECT_EQ(+when.hour, want.when.hour);
        EXPECT_EQ(+when.minute, want.when.minute);

        // The six point arrays: the unset points take the default of their end.
        const MultiToneArrays& a = p.measured.multi;
        // One point array with the default of each end: master for end 0 and slave for end 1.
        struct Array {
            const char* what;
            const void* stored;  // two ends of dmt_point_values words, unaligned in the record
            int master, slave;
        } arrays[] = {{"return loss", a.dmtReturnLoss, 4800, 4300},
                      {"impedance", a.dmtImpedance, 1000, 1010},
                      {"balance", a.dmtBalance, 7200, 6800}};
        // The words are copied into an aligned local array before use, since reading them through
        // an int16_t pointer into the record could be a misaligned access. The copy takes both
        // ends at once, so the two must lie one after the other.
        for (const Array& arr : arrays) {
            std::int16_t values[2][dmt_point_values];
            std::memcpy(values, arr.stored, sizeof values);
            // Each end has dmt_point_values words, of which the first dmt_points are measuring
            // points and hold the default. The words after them must stay value_unset.
            for (int end = 0; end < 2; ++end)
                for (int k = 0; k < dmt_point_values; ++k)
                    EXPECT_EQ(+values[end][k], k < dmt_points ? (end == 0 ? arr.master : arr.slave) : value_unset)
                        << arr.what << " end " << end << " point " << k;
        }
        // Unlike the point arrays, these single results get no default and must read as not
        // measured at both ends.
        for (int i2 = 0; i2 < 2; ++i2) {
            EXPECT_EQ(+a.capacitance[i2], float_unset);
            EXPECT_EQ(+a.loopResistance[i2], float_unset);
            for (int j = 0; j < 3; ++j) EXPECT_EQ(+a.insulation[i2][j], float_unset);
        }
        // The LCL limit in every used column, none beyond.
        const CableParameters& c = p.cable_block.cable;
        // A column counts as used when its frequency is above 0, so this check needs no list of
        // the bands and fits programs with six or seven columns.
        for (int k = 0; k < limit_columns; ++k)
            EXPECT_EQ(+c.rows[row_lcl_min][k], c.rows[row_frequency][k] > 0 ? 4000 : value_unset) << "column " << k;
    }
}

}  // namespace
