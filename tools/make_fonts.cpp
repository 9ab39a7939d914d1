// Build-time tool: turns the misc-fixed BDF sources and the hand-drawn symbols into the
// instrument's four proportional fonts (glyph rows and width tables, Western and Cyrillic
// upper halves), the list of codes every font can draw, and preview pictures.
//   make_fonts FONT_DIR OUT_DIR PREVIEW_DIR
// Writes OUT_DIR/font_tables.cpp (declared by src/platform/font_data.h), OUT_DIR/font_charset.txt and
// PREVIEW_DIR/font<n>.png (1:1) and PREVIEW_DIR/font<n>_x4.png (magnified).
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frontpanel/charset.h"

namespace {

struct Failure {
    std::string message;
};

// One glyph as rows of booleans.
struct Bitmap {
    int width = 0;
    std::vector<std::vector<bool>> rows;  // rows[r][c]
    bool ink() const {
        for (const auto& r : rows)
            for (bool b : r)
                if (b) return true;
        return false;
    }
};

// A BDF font placed into cells of its bounding box height.
struct BdfFont {
    int cell_width = 0, cell_height = 0, ascent = 0;
    std::map<int, Bitmap> glyphs;  // by Unicode code point, each cell_width wide
};

BdfFont read_bdf(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw Failure{"cannot read " + path};
    BdfFont font;
    std::string line;
    int encoding = -1, bw = 0, bh = 0, bx = 0, by = 0;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string key;
        s >> key;
        if (key == "FONTBOUNDINGBOX") {
            int x, y;
            s >> font.cell_width >> font.cell_height >> x >> y;
        } else if (key == "FONT_ASCENT") {
            s >> font.ascent;
        } else if (key == "ENCODING") {
            s >> encoding;
        } else if (key == "BBX") {
            s >> bw >> bh >> bx >> by;
        } else if (key == "BITMAP") {
            Bitmap g;
            g.width = font.cell_width;
            g.rows.assign(static_cast<std::size_t>(font.cell_height), std::vector<bool>(static_cast<std::size_t>(font.cell_width)));
            const int top = font.ascent - (by + bh);
            for (int r = 0; r < bh; ++r) {
                std::string hex;
                if (!std::getline(in, hex)) throw Failure{path + ": short bitmap"};
                const unsigned long bits = std::stoul(hex, nullptr, 16);
                const int nbits = static_cast<int>(hex.size()) * 4;
                for (int c = 0; c < bw; ++c) {
                    const int row = top + r, col = bx + c;
                    if (row < 0 || row >= font.cell_height || col < 0 || col >= font.cell_width) continue;
                    g.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = (bits >> (nbits - 1 - c)) & 1;
                }
            }
            font.glyphs[encoding] = g;
        }
    }
    if (font.cell_height == 0) throw Failure{path + ": no FONTBOUNDINGBOX"};
    return font;
}

enum class Style { Proportional, Compact };

struct FontSpec {
    int number;
    const char* source;
    const char* fallback;  // for symbols the main source lacks, or nullptr
    int height;
    int crop_top;  // source rows dropped at the top
    int spacing;
    Style style;
    int blank_width;  // code 0
};

constexpr std::array<FontSpec, 4> specs{{
    {0, "6x9.bdf", nullptr, 9, 0, 1, Style::Proportional, 6},
    {1, "6x10.bdf", nullptr, 10, 0, 1, Style::Proportional, 6},
    {2, "7x13B.bdf", "7x13.bdf", 12, 1, 2, Style::Proportional, 8},
    {3, "6x9.bdf", nullptr, 9, 0, 0, Style::Compact, 6},
}};

// The symbols whose glyphs the sources hold, by the Unicode character they stand for.
const charset::Symbol* source_symbol(int code) {
    const charset::Symbol* s = charset::symbol(static_cast<std::uint8_t>(code));
    return s != nullptr && s->from_font_source ? s : nullptr;
}

bool is_box_drawing_source(int cp) { return cp >= 0x2500 && cp <= 0x257F; }
bool is_box_drawing(int code) { return code >= 19 && code <= 23; }
bool is_tabular(int code) { return (code >= '0' && code <= '9') || code == ' ' || code == '-' || code == '+'; }

struct HandGlyph {
    int code;
    Bitmap bitmap;
};

std::map<int, std::vector<HandGlyph>> read_symbols(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw Failure{"cannot read " + path};
    std::map<int, std::vector<HandGlyph>> by_font;
    std::string line;
    HandGlyph* current = nullptr;
    int line_no = 0;
    auto where = [&] { return path + ":" + std::to_string(line_no) + ": "; };
    std::vector<std::pair<std::vector<int>, HandGlyph>> pending;
    while (std::getline(in, line)) {
        ++line_no;
        if (line.empty() || line.rfind("//", 0) == 0) continue;
        if (line.rfind("glyph ", 0) == 0) {
            std::istringstream s(line.substr(6));
            std::string list;
            int code = -1;
            s >> list >> code;
            if (code < 0 || code > 255) throw Failure{where() + "bad code"};
            std::vector<int> fl;
            std::stringstream ls(list);
            std::string item;
            while (std::getline(ls, item, ',')) fl.push_back(std::stoi(item));
            pending.push_back({fl, HandGlyph{code, {}}});
            current = &pending.back().second;
            continue;
        }
        if (!current) throw Failure{where() + "row outside a glyph"};
        std::vector<bool> row;
        for (char c : line) {
            if (c == '#') row.push_back(true);
            else if (c == '.') row.push_back(false);
            else throw Failure{where() + "rows hold only '#' and '.'"};
        }
        if (current->bitmap.rows.empty()) current->bitmap.width = static_cast<int>(row.size());
        else if (static_cast<int>(row.size()) != current->bitmap.width) throw Failure{where() + "rows of unequal width"};
        current->bitmap.rows.push_back(row);
    }
    for (auto& [fl, g] : pending)
        for (int f : fl) {
            if (f < 0 || f > 3) throw Failure{path + ": bad font number"};
            if (static_cast<int>(g.bitmap.rows.size()) != specs[static_cast<std::size_t>(f)].height)
                throw Failure{path + ": glyph " + std::to_string(g.code) + " has the wrong height for font " + std::to_string(f)};
            by_font[f].push_back(g);
        }
    return by_font;
}

Bitmap blank(int width, int height) {
    Bitmap b;
    b.width = width;
    b.rows.assign(static_cast<std::size_t>(height), std::vector<bool>(static_cast<std::size_t>(width)));
    return b;
}

// Columns [left, right] of ink, or false when the glyph is blank.
bool ink_columns(const Bitmap& g, int& left, int& right) {
    left = g.width;
    right = -1;
    for (const auto& row : g.rows)
        for (int c = 0; c < g.width; ++c)
            if (row[static_cast<std::size_t>(c)]) left = std::min(left, c), right = std::max(right, c);
    return right >= 0;
}

Bitmap columns(const Bitmap& g, int left, int width) {
    Bitmap b = blank(width, static_cast<int>(g.rows.size()));
    for (std::size_t r = 0; r < g.rows.size(); ++r)
        for (int c = 0; c < width; ++c) {
            const int src = left + c;
            if (src >= 0 && src < g.width) b.rows[r][static_cast<std::size_t>(c)] = g.rows[r][static_cast<std::size_t>(src)];
        }
    return b;
}

struct Font {
    FontSpec spec;
    std::array<Bitmap, 256> western, cyrillic;  // low half shared: both hold it
};

Font build_font(const FontSpec& spec, const std::string& dir, const std::map<int, std::vector<HandGlyph>>& hand) {
    const BdfFont src = read_bdf(dir + "/" + spec.source);
    BdfFont fallback;
    if (spec.fallback) fallback = read_bdf(dir + "/" + spec.fallback);
    if (src.cell_height - spec.crop_top < spec.height) throw Failure{std::string(spec.source) + " is too short"};

    auto source_glyph = [&](int cp, Bitmap& out) {
        const BdfFont* f = &src;
        auto it = src.glyphs.find(cp);
        if (it == src.glyphs.end() && spec.fallback) {
            it = fallback.glyphs.find(cp);
            f = &fallback;
            if (it == fallback.glyphs.end()) return false;
        } else if (it == src.glyphs.end()) {
            return false;
        }
        // Rows are dropped at the top; ink there (the breve of a capital short I) is folded
        // into the first row kept, so no letter loses its mark or leaves the baseline.
        const auto& rows = it->second.rows;
        out = blank(f->cell_width, spec.height);
        for (int r = 0; r < spec.height; ++r) out.rows[static_cast<std::size_t>(r)] = rows[static_cast<std::size_t>(r + spec.crop_top)];
        if (!is_box_drawing_source(cp))
            for (int r = 0; r < spec.crop_top; ++r)
                for (int c = 0; c < f->cell_width; ++c)
                    if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) out.rows[0][static_cast<std::size_t>(c)] = true;
        return true;
    };

    // Digits share one width and one left edge so that readings line up in columns.
    int digit_left = 99, digit_right = -1;
    for (int d = '0'; d <= '9'; ++d) {
        Bitmap g;
        int l, r;
        if (source_glyph(d, g) && ink_columns(g, l, r)) digit_left = std::min(digit_left, l), digit_right = std::max(digit_right, r);
    }
    const int digit_width = digit_right - digit_left + 1;

    // Filled blocks span the capitals' rows.
    Bitmap h;
    int cap_top = -1, baseline = spec.height - 1;
    if (source_glyph('H', h))
        for (int r = 0; r < spec.height; ++r)
            for (bool b : h.rows[static_cast<std::size_t>(r)])
                if (b) {
                    if (cap_top < 0) cap_top = r;
                    baseline = r;
                }
    if (cap_top < 0) cap_top = 0;

    auto shape = [&](int code, const Bitmap& g) {
        int l, r;
        if (!ink_columns(g, l, r)) return Bitmap{};  // nothing to draw: the font lacks it
        if (spec.style == Style::Compact) {
            if (is_box_drawing(code)) return g;
            if (is_tabular(code)) return columns(g, 0, 6);
            return columns(g, 0, std::clamp(r + 2, 5, 6));
        }
        if (is_box_drawing(code)) return g;
        if (code >= '0' && code <= '9') return columns(g, digit_left, digit_width);
        if (is_tabular(code)) return columns(g, l - (digit_width - (r - l + 1)) / 2, digit_width);
        // Symbols below 32 get no spacing from the writer: they carry their own gap.
        return columns(g, l, r - l + 1 + (code < 32 ? std::max(spec.spacing, 1) : 0));
    };

    Font font;
    font.spec = spec;
    for (int code = 0; code < 256; ++code) {
        Bitmap g;
        if (code == 0) g = blank(spec.blank_width, spec.height);
        else if (code <= 8) g = blank(code, spec.height);
        else if ((code >= 9 && code <= 15) || code == 127) {
            g = blank(spec.style == Style::Compact ? 5 : digit_width, spec.height);
            for (int r = cap_top; r <= baseline; ++r)
                for (int c = 0; c < g.width; ++c) g.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = true;
        } else if (code == ' ') g = blank(spec.style == Style::Compact ? 6 : digit_width, spec.height);
        else if (code > 32 && code < 127) {
            Bitmap s;
            if (source_glyph(code, s)) g = shape(code, s);
        } else if (const charset::Symbol* symbol = code < 192 ? source_symbol(code) : nullptr) {
            Bitmap s;
            if (source_glyph(static_cast<int>(symbol->look), s)) g = shape(code, s);
        }
        if (code < 192) {
            font.western[static_cast<std::size_t>(code)] = g;
            font.cyrillic[static_cast<std::size_t>(code)] = g;
        } else {
            Bitmap s;
            const auto letter = [&](charset::Set set) { return static_cast<int>(charset::character(static_cast<std::uint8_t>(code), set)); };
            if (source_glyph(letter(charset::Western), s)) font.western[static_cast<std::size_t>(code)] = shape(code, s);
            if (source_glyph(letter(charset::Cyrillic), s)) font.cyrillic[static_cast<std::size_t>(code)] = shape(code, s);
        }
    }
    if (auto it = hand.find(spec.number); it != hand.end())
        for (const HandGlyph& hg : it->second) {
            font.western[static_cast<std::size_t>(hg.code)] = hg.bitmap;
            if (hg.code < 192) font.cyrillic[static_cast<std::size_t>(hg.code)] = hg.bitmap;
        }
    const int max_width = spec.number == 2 ? 16 : 8;
    for (auto* set : {&font.western, &font.cyrillic})
        for (int code = 0; code < 256; ++code) {
            Bitmap& g = (*set)[static_cast<std::size_t>(code)];
            if (g.rows.empty()) g = blank(0, spec.height);
            if (g.width > max_width) throw Failure{"font " + std::to_string(spec.number) + " code " + std::to_string(code) + " is too wide"};
        }
    return font;
}

unsigned row_bits(const Bitmap& g, int r, int row_width) {
    unsigned v = 0;
    for (int c = 0; c < g.width; ++c)
        if (g.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) v |= 1u << (row_width - 1 - c);
    return v;
}

void write_table(std::ostream& out, const std::string& name, const Font& f, const std::array<Bitmap, 256>& set, int from, int to) {
    const bool wide = f.spec.number == 2;
    const int rw = wide ? 16 : 8;
    out << "const std::uint" << rw << "_t " << name << "_glyphs[" << (to - from) * f.spec.height << "] = {\n";
    for (int code = from; code < to; ++code) {
        out << "    ";
        for (int r = 0; r < f.spec.height; ++r) {
            char buf[16];
            std::snprintf(buf, sizeof buf, wide ? "0x%04x," : "0x%02x,", row_bits(set[static_cast<std::size_t>(code)], r, rw));
            out << buf;
        }
        out << "  // " << code << "\n";
    }
    out << "};\nconst std::uint8_t " << name << "_widths[" << (to - from) << "] = {";
    for (int code = from; code < to; ++code) out << ((code - from) % 16 == 0 ? "\n    " : " ") << set[static_cast<std::size_t>(code)].width << ",";
    out << "\n};\n\n";
}

void write_sources(const std::vector<Font>& fonts, const std::string& dir) {
    std::ofstream c(dir + "/font_tables.cpp");
    c << "// Generated by tools/make_fonts from data/fonts (misc-fixed, public domain): do not edit.\n"
         "#include \"platform/font_data.h\"\n\n";
    for (const Font& f : fonts) {
        const std::string p = "font" + std::to_string(f.spec.number);
        write_table(c, p + "_low", f, f.western, 0, 192);
        write_table(c, p + "_western", f, f.western, 192, 256);
        write_table(c, p + "_cyrillic", f, f.cyrillic, 192, 256);
    }
}

// Codes 1..255 that every font draws, per character set: what the catalogue may use.
void write_charset(const std::vector<Font>& fonts, const std::string& dir) {
    std::ofstream out(dir + "/font_charset.txt");
    out << "# Generated by tools/make_fonts: codes every font draws (W Western, C Cyrillic set)\n";
    for (int set = 0; set < 2; ++set)
        for (int code = 1; code < 256; ++code) {
            bool all = true;
            for (const Font& f : fonts) {
                const Bitmap& g = (set == 0 ? f.western : f.cyrillic)[static_cast<std::size_t>(code)];
                const bool spacer = code <= 8 || code == ' ';
                if (g.width == 0 || (!spacer && !g.ink())) all = false;
            }
            if (all) out << (set == 0 ? 'W' : 'C') << ' ' << code << '\n';
        }
}

// The preview: every code of both sets in cells (advance width shaded), then sample lines
// written as the instrument writes them, spacing included.
struct Canvas {
    int width, height;
    std::vector<std::uint8_t> rgb;
    Canvas(int w, int h) : width(w), height(h), rgb(static_cast<std::size_t>(w * h * 3), 255) {}
    void set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        std::uint8_t* p = &rgb[static_cast<std::size_t>((y * width + x) * 3)];
        p[0] = r, p[1] = g, p[2] = b;
    }
    void glyph(int x, int y, const Bitmap& g, bool shade) {
        for (std::size_t r = 0; r < g.rows.size(); ++r)
            for (int c = 0; c < g.width; ++c) {
                if (g.rows[r][static_cast<std::size_t>(c)]) set(x + c, y + static_cast<int>(r), 0, 0, 0);
                else if (shade) set(x + c, y + static_cast<int>(r), 200, 225, 255);
            }
    }
};

void write_png(const Canvas& canvas, int scale, const std::string& path) {
    FILE* fp = std::fopen(path.c_str(), "wb");
    if (!fp) throw Failure{"cannot write " + path};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(fp);
        throw Failure{"cannot write " + path};
    }
    png_init_io(png, fp);
    const int w = canvas.width * scale, hgt = canvas.height * scale;
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(hgt), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(w * 3));
    for (int y = 0; y < hgt; ++y) {
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k)
                row[static_cast<std::size_t>(x * 3 + k)] = canvas.rgb[static_cast<std::size_t>(((y / scale) * canvas.width + x / scale) * 3 + k)];
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(fp);
}

void write_preview(const Font& f, const std::string& dir) {
    const int cw = 18, ch = f.spec.height + 4;
    const char* samples[] = {
        "MAIN MENU  SINGLE TESTS  -12.5 dBm",
        "0123456789 +-.,:;()[]/%<=>?! 100\x03kHz",
        "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ",
        "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f \x80\x81\x82\x83\x84\x85\x86\x88 \x89\x8a\x8b\x8c \x09\x0d\x0e\x0f",
        "\xc0\xc1\xc2\xc3\xc4\xc5\xc6\xc7\xc8\xc9\xca\xcb\xcc\xcd\xce\xcf\xd0\xd1\xd2\xd3\xd4\xd5\xd6\xd7\xd8\xd9\xda\xdb\xdc\xdd\xde\xdf",
        "\xe0\xe1\xe2\xe3\xe4\xe5\xe6\xe7\xe8\xe9\xea\xeb\xec\xed\xee\xef\xf0\xf1\xf2\xf3\xf4\xf5\xf6\xf7\xf8\xf9\xfa\xfb\xfc\xfd\xfe\xff",
        // Windows-1251: "ГЛАВНОЕ МЕНЮ  ЗАТУХАНИЕ 12.5 дБ"
        "\xc3\xcb\xc0\xc2\xcd\xce\xc5 \xcc\xc5\xcd\xde  \xc7\xc0\xd2\xd3\xd5\xc0\xcd\xc8\xc5 12.5 \xe4\xc1",
    };
    const int sample_rows = static_cast<int>(sizeof samples / sizeof samples[0]);
    Canvas canvas(2 * 16 * cw + 12, 16 * ch + 8 + 2 * sample_rows * (f.spec.height + 3) + 8);
    for (int set = 0; set < 2; ++set) {
        const auto& glyphs = set == 0 ? f.western : f.cyrillic;
        const int ox = 4 + set * (16 * cw + 4);
        for (int code = 0; code < 256; ++code) {
            const int x = ox + (code % 16) * cw, y = 4 + (code / 16) * ch;
            for (int i = 0; i < cw; ++i) canvas.set(x + i, y, 235, 235, 235);
            for (int i = 0; i < ch; ++i) canvas.set(x, y + i, 235, 235, 235);
            canvas.glyph(x + 2, y + 2, glyphs[static_cast<std::size_t>(code)], true);
        }
    }
    int y = 16 * ch + 12;
    for (int set = 0; set < 2; ++set) {
        const auto& glyphs = set == 0 ? f.western : f.cyrillic;
        for (const char* s : samples) {
            int x = 4;
            for (const char* p = s; *p; ++p) {
                const auto code = static_cast<std::uint8_t>(*p);
                const Bitmap& g = glyphs[code];
                canvas.glyph(x, y, g, false);
                x += g.width + (code >= 32 ? f.spec.spacing : 0);
            }
            y += f.spec.height + 3;
        }
    }
    const std::string base = dir + "/font" + std::to_string(f.spec.number);
    write_png(canvas, 1, base + ".png");
    write_png(canvas, 4, base + "_x4.png");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: make_fonts FONT_DIR OUT_DIR PREVIEW_DIR\n";
        return 2;
    }
    try {
        const std::string font_dir = argv[1];
        const auto hand = read_symbols(font_dir + "/symbols.txt");
        std::vector<Font> fonts;
        for (const FontSpec& s : specs) fonts.push_back(build_font(s, font_dir, hand));
        write_sources(fonts, argv[2]);
        write_charset(fonts, argv[2]);
        for (const Font& f : fonts) write_preview(f, argv[3]);
        return 0;
    } catch (const Failure& f) {
        std::cerr << "make_fonts: " << f.message << "\n";
        return 1;
    }
}
