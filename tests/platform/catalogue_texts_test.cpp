// The text catalogue: the texts screens rely on by id, the three id ranges, unused ids, and
// the Russian column against an independent Windows-1251 converter.
#include <iconv.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/catalogue.h"

namespace {

TEST(TextCatalogue, TextsAtTheirIds) {
    struct Case {
        std::uint32_t id;
        const char* english;
    } cases[] = {
        {2, "NONE"}, {3, "PSOPHO"}, {4, "E ISDN BRA"}, {5, "F HDSL"}, {6, "F-E HDSL 2\003PAIR"}, {7, "F1-E HDSL"},
        {8, "G ADSL"}, {9, "G2-E ISDN PRA"}, {10, "1010 Hz NOTCH"}, {11, "ADSL2+"}, {12, "NONE"}, {13, "PSOPHO"},
        {14, "E ISDN"}, {23, "JAN"}, {24, "FEB"}, {34, "DEC"}, {35, "L1"}, {36, "L2"}, {37, "100"}, {38, "120"},
        {39, "135"}, {40, "150"}, {41, "600"}, {42, "???"}, {43, "965"}, {44, "1200"}, {99, "ENGLISH"},
        {100, "RUSSIAN"}, {102, "ADSL2+"}, {161, "UK SYSTEMS"}, {489, "SLAVE RBU2XT"}, {491, "OFF"}, {492, "ON"},
        {513, "DMM TESTS"}, {514, "TDR TESTS"}, {515, "BRIDGE TESTS"}, {533, "CABLE LIBRARY"},
        {567, "GROUP DELAY DISTORTION"}, {705, "DOWN"}, {706, "UP"}, {717, "Z LINE"},
        {784, "BRIDGE YEARLY CALIBRATION"}, {792, "BRIDGE SELF CALIBRATION"}, {793, "BRIDGE CAL OF TEST LEADS"},
        {849, "100,\003120\003or\003135"}, {853, "Input\003impedances\003:"},
        {854, "Reference\003impedances\003for\003dBm\003calculation:"},
        {855, "Line\003termination:\003Z\003or\003high\003impedance\003(\003>20\003kOhm\003)"},
        {1204, "CALIBRATE CAPACITANCE"}, {1441, "DMM RESULTS"}, {1449, "DMM SELF CALIBRATION"},
        {1452, "MUTUAL CAPACITANCE"}, {1481, "DMM YEARLY CALIBRATION"}, {1537, "DMM EEPROM"},
        {1540, "DMM HARDWARE TEST"}, {1632, "TDR RESULTS"}, {1633, "BRIDGE RESULTS"}, {1708, "BACK"},
        {1709, "HELP"}, {1710, "MENU"},
    };
    // In these literals an octal escape ends after three digits, so "\003120" is the byte 3
    // followed by the text 120.
    for (const Case& c : cases) {
        EXPECT_TRUE(text_in_use(c.id)) << c.id;
        EXPECT_STREQ(catalogue_text(c.id, 0), c.english) << c.id;
    }
    // An id can be in use and still have an empty text. 868, 1935 and 2001 are the last ids of the
    // three ranges, and the unused ids tested further down are their direct neighbours.
    for (std::uint32_t id : {0u, 1u, 868u, 1000u, 1935u, 2000u, 2001u}) {
        EXPECT_TRUE(text_in_use(id)) << id;
        EXPECT_STREQ(catalogue_text(id, 0), "") << id;
    }
    // Texts that are numbers and names read the same in both languages.
    EXPECT_STREQ(catalogue_text(35, 1), "L1");
    EXPECT_STREQ(catalogue_text(44, 1), "1200");
}

TEST(TextCatalogue, LanguageChoosesTheColumnAndTwoReadsRussian) {
    char buffer[text_buffer_size];
    // Language 0 picks the English column and each other value tried here picks the Russian one,
    // so 2 and 7 must read like 1.
    for (int lang : {0, 1, 2, 7}) {
        language = static_cast<std::uint8_t>(lang);
        copy_text(1710, buffer);
        EXPECT_STREQ(buffer, catalogue_text(1710, lang == 0 ? 0 : 1)) << lang;
    }
    EXPECT_STRNE(catalogue_text(1710, 0), catalogue_text(1710, 1));
}

TEST(TextCatalogue, EveryTextFitsAndUnusedIdsAreSafe) {
    // The walk goes past the last used id, 2001, and skips the gaps between the ranges. The limit
    // of 51 characters is the one the generator enforces on its source.
    for (std::uint32_t id = 0; id < 2100; ++id) {
        if (!text_in_use(id)) continue;
        for (int lang = 0; lang < 2; ++lang) EXPECT_LE(std::strlen(catalogue_text(id, lang)), 51u) << id;
    }
    for (std::uint32_t id : {869u, 999u, 1936u, 1999u, 2002u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(text_in_use(id));
        testing::internal::CaptureStderr();
        // The old content shows that copy_text writes an empty string for an unused id and does
        // not simply leave the buffer alone.
        char buffer[text_buffer_size] = "junk";
        copy_text(id, buffer);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_STREQ(buffer, "") << id;
        EXPECT_NE(said.find(std::to_string(id)), std::string::npos) << "the debug output names the id";
    }
}

// --- The Russian column against glibc's converter ---------------------------------------

std::string iconv_convert(const std::string& in, const char* from) {
    // Converts a whole string from the named code page to UTF-8. The checks are EXPECT and not
    // ASSERT because a fatal assertion needs a function that returns void.
    iconv_t cd = iconv_open("UTF-8", from);
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    // A byte of these code pages becomes at most three bytes of UTF-8, so four per input byte plus
    // a few spare cannot run out.
    std::string out(in.size() * 4 + 4, '\0');
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    char* dst = out.data();
    std::size_t dst_left = out.size();
    const std::size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    iconv_close(cd);
    EXPECT_NE(r, static_cast<std::size_t>(-1)) << "iconv failed on " << in;
    // iconv lowers dst_left by what it writes, so the difference is the length of the result; the
    // rest of the buffer is still zero padding.
    out.resize(out.size() - dst_left);
    return out;
}

// The letters of a text as the instrument stores it: symbol and spacer codes left out.
std::string stored_letters(const char* stored) {
    std::string s;
    for (const char* p = stored; *p; ++p) {
        // Plain char may be signed, and a Cyrillic byte such as 0xC1 would then be negative and
        // fail the test for 192 and above.
        const auto c = static_cast<unsigned char>(*p);
        // Kept are printable ASCII and the bytes from 192, which are the letters А to я in
        // Windows-1251 and the accented letters in Latin-1. Codes below 32 and from 127 to 191
        // drop out; source_letters must leave out the same characters or the two sides cannot
        // match.
        if ((c >= 32 && c < 127) || c >= 192) s.push_back(*p);
    }
    return s;
}

// The letters of a quoted source text: {names}, escapes and symbols left out.
std::string source_letters(const std::string& body) {
    std::string s;
    for (std::size_t i = 0; i < body.size();) {
        const auto c = static_cast<unsigned char>(body[i]);
        // A name in braces yields nothing, so "25{deg}C" gives "25C". The exception is {lbrace},
        // which stands for a real brace that the stored text keeps as an ordinary character.
        if (body[i] == '{') {
            const std::size_t end = body.find('}', i);
            if (body.compare(i, end - i + 1, "{lbrace}") == 0) s.push_back('{');
            i = end + 1;
        } else if (body[i] == '\\') {
            s.push_back(body[i + 1]);
            i += 2;
        } else if (c < 0x80) {
            s.push_back(body[i++]);
        } else {
            // The lead byte of a UTF-8 sequence tells its length: from 0xF0 four bytes, from 0xE0
            // three, otherwise two. Б (D0 91) is two bytes and is kept as a letter; Ω (CE A9) is
            // also two bytes but is dropped as a symbol.
            const std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            const std::string ch = body.substr(i, n);
            // Cyrillic (U+0410..U+044F: D0 90 .. D1 8F) and Latin-1 letters (C3 80 .. C3 BF).
            const bool letter = (n == 2 && ((c == 0xD0 && static_cast<unsigned char>(ch[1]) >= 0x90) ||
                                            (c == 0xD1 && static_cast<unsigned char>(ch[1]) <= 0x8F) || c == 0xC3));
            if (letter) s += ch;
            i += n;
        }
    }
    return s;
}

// Finds the next quoted text at or after pos and moves pos behind its closing quote, so repeated
// calls walk through the columns of a line. Without another opening quote it returns false and
// leaves pos and body as they were.
bool next_quoted(const std::string& line, std::size_t& pos, std::string& body) {
    const std::size_t open = line.find('"', pos);
    if (open == std::string::npos) return false;
    std::size_t i = open + 1;
    body.clear();
    while (i < line.size() && line[i] != '"') {
        // The backslash and the character after it are taken together, so an escaped quote does
        // not end the text.
        if (line[i] == '\\') body.push_back(line[i++]);
        body.push_back(line[i++]);
    }
    pos = i + 1;
    return true;
}

TEST(TextCatalogue, StoredTextsAgreeWithTheSourceThroughIconv) {
    std::ifstream in(std::string(KORA_SOURCE_DIR) + "/data/texts/catalogue.txt");
    ASSERT_TRUE(in);
    std::string line;
    int records = 0, russian_letters = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // The stream serves just to read the id. The quoted columns are searched in the line
        // itself, which skips the name between them.
        std::istringstream s(line);
        std::uint32_t id;
        ASSERT_TRUE(s >> id) << line;
        std::size_t pos = 0;
        std::string en, ru;
        ASSERT_TRUE(next_quoted(line, pos, en)) << line;
        // A record without a second quoted text uses its English text for both languages, so both
        // columns are then compared with the same source.
        const bool same = !next_quoted(line, pos, ru);
        if (same) ru = en;
        ++records;
        // Each column is decoded with its own code page: the same byte 0xC4 is Ä in Latin-1 and Д
        // in Windows-1251.
        EXPECT_EQ(iconv_convert(stored_letters(catalogue_text(id, 0)), "ISO-8859-1"), source_letters(en)) << id;
        const std::string from_1251 = iconv_convert(stored_letters(catalogue_text(id, 1)), "WINDOWS-1251");
        EXPECT_EQ(from_1251, source_letters(ru)) << id;
        for (const char* c = catalogue_text(id, 1); *c; ++c) russian_letters += static_cast<unsigned char>(*c) >= 192;
    }
    // The loop would also pass on a file without records, so these minimum counts make sure that
    // something was compared.
    EXPECT_GT(records, 100);
    EXPECT_GT(russian_letters, 500) << "the Russian column is in Russian";
}

// --- The generators refuse faulty sources -------------------------------------------------

std::string build_dir() {
    // Gives an empty string when the variable is not set, which the generator tests use to skip
    // themselves.
    const char* headless = std::getenv("KORA_HEADLESS");
    if (!headless) return {};
    std::string p = headless;  // <build>/apps/kora-headless/kora-headless
    // Each pass cuts off the last path component: the program, its directory and then apps, which
    // leaves the build directory.
    for (int i = 0; i < 3; ++i) p = p.substr(0, p.rfind('/'));
    return p;
}

// The generator's files of this process: other builds may run the same test at the same time.
std::string case_file(const char* name) { return testing::TempDir() + "catalogue_case_" + std::to_string(getpid()) + name; }

// Runs a text generator of the build on a source; its messages land in `messages`.
int run_tool(const std::string& tool, const std::string& source_text, std::string& messages) {
    const std::string dir = build_dir();
    const std::string src = case_file(".txt");
    const std::string out = case_file(".cpp");
    const std::string err = case_file(".err");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool opens it.
    std::ofstream(src) << source_text;
    std::string cmd = dir + "/tools/" + tool + " " + src + " " + dir + "/generated/font_charset.txt " + out;
    // The catalogue tool takes a fourth argument for the ids header. That file is not among those
    // deleted below, because the caller reads it after the run and has to remove it.
    if (tool == "make_catalogue") cmd += " " + case_file("_ids.h");
    // The status is returned as std::system gives it, so callers may compare it with zero but
    // should not read it as an exit code.
    const int status = std::system((cmd + " 2>" + err).c_str());
    std::ifstream e(err);
    std::stringstream ss;
    ss << e.rdbuf();
    messages = ss.str();
    for (const std::string& f : {src, out, err}) std::remove(f.c_str());
    return status;
}

int run_generator(const std::string& source_text, std::string& messages) {
    return run_tool("make_catalogue", source_text, messages);
}

struct Refusal {
    const char* source;
    const char* message;  // part of what the tool says
};

void expect_refusals(const std::string& tool, std::initializer_list<Refusal> cases) {
    for (const Refusal& c : cases) {
        std::string messages;
        // A crashed or missing tool also ends with a nonzero status, so the message is checked as
        // well to show that the source was refused for the expected reason.
        EXPECT_NE(run_tool(tool, c.source, messages), 0) << c.source;
        EXPECT_NE(messages.find(c.message), std::string::npos) << c.source << " said: " << messages;
    }
}

TEST(TextCatalogueGenerator, RefusesFaultySources) {
    if (build_dir().empty()) GTEST_SKIP() << "KORA_HEADLESS names no build";
    // Each source breaks one rule. An equals sign in place of the Russian text says that both
    // languages share the English one, so such a row fails for its other fault. Ids 869 and 2002
    // lie directly behind the last id of a range.
    expect_refusals("make_catalogue", {
        {"5 a \"A\" \"Б\"\n5 b \"B\" \"В\"\n", "id 5 is given twice"},
        {"5 same \"A\" =\n6 same \"B\" =\n", "name same is given twice (ids 5 and 6)"},
        {"5 \"A\" =\n", "id 5 has no name"},
        {"5 Upper \"A\" =\n", "name 'Upper' is not"},
        {"5 2nd \"A\" =\n", "name '2nd' is not"},
        {"5 a-b \"A\" =\n", "name 'a-b' is not"},
        {"869 a \"A\" =\n", "outside"},
        {"2002 a \"A\" =\n", "outside"},
        {"5 a \"ONLY ENGLISH\"\n", "no Russian"},
        {"5 a\n", "no English"},
        {"5 a \"123456789012345678901234567890123456789012345678901234567890\" =\n", "at most 51"},
        {"5 a \"A\" \"ЁЛКА\"\n", "no font draws"},
        {"5 a \"ЛЕС\" \"ЛЕС\"\n", "no font draws"},  // Cyrillic in the English column
        {"5 a \"A{nosuch}\" =\n", "unknown name"},
        {"5 a \"Ä\" =\n", "upper half"},  // the same bytes would read as Cyrillic
    });
    std::string messages;
    // The accepted source combines what the refusals come close to: a comment line, escaped
    // quotes, symbols given by name and typed directly, and a name with a digit and an underscore.
    EXPECT_EQ(run_generator("# fine\n5 unit_text \"25{sp3}{deg}C, 3 k{ohm} \\\"x\\\"\" \"25{sp3}°C, 3 кΩ\"\n"
                            "1000 a2_b \"B\" =\n",
                            messages),
              0)
        << messages;
    // The names become the constants of the text ids header.
    std::ifstream in(case_file("_ids.h"));
    // The header read here is the one the accepted run just wrote. Each name must appear with the
    // prefix txt_ and its own id.
    std::stringstream ids;
    ids << in.rdbuf();
    EXPECT_NE(ids.str().find("inline constexpr std::uint32_t txt_unit_text = 5;"), std::string::npos) << ids.str();
    EXPECT_NE(ids.str().find("inline constexpr std::uint32_t txt_a2_b = 1000;"), std::string::npos) << ids.str();
    std::remove(case_file("_ids.h").c_str());
}

TEST(HelpTextGenerator, RefusesFaultySources) {
    if (build_dir().empty()) GTEST_SKIP() << "KORA_HEADLESS names no build";
    // A help record opens with a line of three equals signs, an id and a language. Each id needs
    // exactly one record per language, and text before the first such line belongs to no record.
    expect_refusals("make_help", {
        {"=== 2001 en\nA{nosuch}\n=== 2001 ru\nБ\n", "unknown name {nosuch}"},
        {"=== 2001 en\nA{c:x}\n=== 2001 ru\nБ\n", "bad code {c:x}"},
        {"=== 2001 en\nA{tab:5\n=== 2001 ru\nБ\n", "unclosed {"},
        {"=== 2001 en\nЁЛКА\n=== 2001 ru\nБ\n", "no font draws U+0401 in English"},
        {"=== 2001 en\nA\n=== 2001 ru\nЁЛКА\n", "no font draws U+0401 in Russian"},
        {"=== 2001 en\nA\n", "needs both en and ru"},
        {"=== 2001 en\nA\n=== 2001 en\nB\n", "twice"},
        {"=== 3000 en\nA\n", "outside 2001..2299"},
        {"stray\n", "text outside a record"},
    });
    std::string messages;
    // The good source uses the forms refused above in their correct shape: {c:134} has a number
    // where {c:x} has none, and {tab:40} is closed.
    EXPECT_EQ(run_tool("make_help", "=== 2001 en\n{large}25{sp3}{deg}C{normal} {tab:40}μ\n=== 2001 ru\nГ{c:134}\n", messages), 0)
        << messages;
}

}  // namespace
