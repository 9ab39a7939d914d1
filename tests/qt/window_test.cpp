// The real window under Xvfb: clicks on key windows and PC keys reach the instrument, its
// answers show on the display, the menus act, the clipboard holds the display picture.
#include <fstream>

#include "frontpanel/key_table.h"
#include "qt/x_session.h"

namespace {

using namespace xs;

constexpr QRgb off_grey = 0x808080;  // display background with the light off
constexpr int display_x = 80, display_y = 38;

const KeyDef& key(const char* name) { return key_table[static_cast<std::size_t>(key_index_by_name(name))]; }

void click(Demo& demo, const char* name) { demo.click_key(key(name).left, key(name).top); }

// The display picture by the capture-mode Copy (322 x 242 with the border).
QImage copied_picture(Demo& demo) {
    demo.keys("alt+c");
    return clipboard_image();
}

// The shown page's transcript by File, Copy text.
std::string copied_text(Demo& demo) {
    demo.keys("alt+f t");
    return output_of("xclip -selection clipboard -o 2>/dev/null");
}

// What the headless runner ends with for the same start and keys.
std::string headless(const std::string& args) { return output_of(std::string(KORA_HEADLESS) + " " + args); }

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(x.ok()) << "Xvfb did not start"; }

    QImage display_on_screen(Demo& demo) {
        const Geometry p = demo.panel_on_screen();
        return cut(screenshot(), p.x + display_x, p.y + display_y, 320, 240);
    }

    XServer x;
};

// Off, the display is blank; the power key switches the instrument on and F12 (the power
// key's PC key) switches it off again, whatever screen it shows.
TEST_F(WindowTest, PowerKeyByMouseAndF12SwitchTheInstrument) {
    Demo demo({});
    ASSERT_FALSE(demo.window().empty()) << demo.log();
    ASSERT_TRUE(eventually([&] { return uniform(display_on_screen(demo), off_grey); })) << "blank at start";

    click(demo, "POWER");
    EXPECT_TRUE(eventually([&] { return !all_one_colour(display_on_screen(demo)); })) << "instrument answers";

    demo.keys("F12");
    EXPECT_TRUE(eventually([&] { return uniform(display_on_screen(demo), off_grey); })) << "switched off";

    click(demo, "POWER");
    EXPECT_TRUE(eventually([&] { return !all_one_colour(display_on_screen(demo)); })) << "on again";
}

// Clicks and PC keys reach the instrument as in the headless runner: the window ends on the
// page the runner ends on for the same keys.
TEST_F(WindowTest, KeysAnswerAsInTheHeadlessRunner) {
    const std::string menu = headless("--keys POWER --run-ms 20000 --text");
    const std::string after_down = headless("--keys 'POWER WAIT:20000 DOWN' --text");
    ASSERT_FALSE(menu.empty());
    ASSERT_NE(menu, after_down) << "DOWN moves on the first page";

    Demo demo({});
    ASSERT_FALSE(demo.window().empty()) << demo.log();
    click(demo, "POWER");
    EXPECT_TRUE(eventually([&] { return copied_text(demo) == menu; }, 30s)) << menu;
    demo.keys("Down");
    EXPECT_TRUE(eventually([&] { return copied_text(demo) == after_down; })) << after_down;
    click(demo, "UP");
    EXPECT_TRUE(eventually([&] { return copied_text(demo) == menu; })) << menu;
}

// A key press repaints only the display rows that changed; the screen still shows, pixel for
// pixel, the picture the headless runner draws after the same keys.
TEST_F(WindowTest, RepaintedRowsLeaveTheWholePictureAsTheRunnerDrawsIt) {
    const std::string menu = headless("--keys POWER --run-ms 20000 --text");
    Demo demo({});
    ASSERT_FALSE(demo.window().empty()) << demo.log();
    const std::string png = (demo.dir() / "headless.png").string();
    headless("--keys 'POWER WAIT:20000 DOWN DOWN DOWN UP' --png " + png);
    const QImage expected = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(expected.size(), QSize(320, 240));

    click(demo, "POWER");
    ASSERT_TRUE(eventually([&] { return copied_text(demo) == menu; }, 30s)) << menu;
    demo.keys("Down");
    click(demo, "DOWN");
    demo.keys("Down");
    click(demo, "UP");
    EXPECT_TRUE(eventually([&] { return display_on_screen(demo) == expected; }));
}

// A held arrow key repeats until the button comes up, and then stops.
TEST_F(WindowTest, HoldingAnArrowKeyRepeatsUntilReleased) {
    const std::string menu = headless("--keys POWER --run-ms 20000 --text");
    const std::string after_down = headless("--keys 'POWER WAIT:20000 DOWN' --text");
    Demo demo({});
    ASSERT_FALSE(demo.window().empty()) << demo.log();
    click(demo, "POWER");
    ASSERT_TRUE(eventually([&] { return copied_text(demo) == menu; }, 30s)) << menu;

    // Reports at 0, 500, 600, ... ms: held for a second, the pointer moves several lines.
    const KeyDef& down = key("DOWN");
    run("xdotool mousemove --window " + demo.window() + " " + std::to_string(down.left + 18) + " " +
        std::to_string(down.top + 18 + demo.menu_height()) + " mousedown 1 sleep 1 mouseup 1");
    // Once released the page comes to rest; a repeat that went on would keep it moving.
    std::string held;
    EXPECT_TRUE(eventually([&] {
        held = copied_text(demo);
        std::this_thread::sleep_for(300ms);
        return copied_text(demo) == held;
    })) << "the release ends the repeat";
    EXPECT_NE(held, menu);
    EXPECT_NE(held, after_down) << "more than one report";
}

// Capture mode starts the instrument at once; Copy puts the display with its one-pixel
// border on the clipboard: the picture the headless runner draws, the pixels the screen shows.
TEST_F(WindowTest, CaptureModeCopiesTheDisplayWithItsBorder) {
    Demo demo({"-dempty.dat"});
    { std::ofstream(demo.dir() / "empty.dat"); }
    ASSERT_FALSE(demo.window().empty()) << demo.log();
    const std::string png = (demo.dir() / "headless.png").string();
    headless("--init-keys " + (demo.dir() / "empty.dat").string() + " --run-ms 20000 --png " + png);
    const QImage expected = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(expected.size(), QSize(320, 240));

    QImage picture;
    EXPECT_TRUE(eventually([&] {
        picture = copied_picture(demo);
        return picture.size() == QSize(322, 242) && cut(picture, 1, 1, 320, 240) == expected;
    }, 30s)) << "the instrument runs without a power key";
    ASSERT_EQ(picture.size(), QSize(322, 242));
    for (const QImage& edge : {cut(picture, 0, 0, 322, 1), cut(picture, 0, 241, 322, 1), cut(picture, 0, 0, 1, 242),
                               cut(picture, 321, 0, 1, 242)})
        EXPECT_TRUE(uniform(edge, 0x000000)) << "black border";
    const Geometry p = demo.panel_on_screen();
    EXPECT_EQ(cut(screenshot(), p.x + display_x - 1, p.y + display_y - 1, 322, 242), picture)
        << "the copy is what the screen shows";

    click(demo, "POWER");
    EXPECT_TRUE(eventually([&] {
        picture = copied_picture(demo);
        return picture.size() == QSize(322, 242) && uniform(cut(picture, 1, 1, 320, 240), off_grey);
    })) << "the power key switches it off";
}

TEST_F(WindowTest, DisplayCommandTogglesTheMagnifiedWindow) {
    Demo demo({"-d"});
    ASSERT_FALSE(demo.window().empty()) << demo.log();

    demo.keys("alt+f d");
    ASSERT_TRUE(eventually([&] { return windows_named("^Demo  Display$").size() == 1; })) << demo.log();
    const std::string magnified = windows_named("^Demo  Display$").front();
    const Geometry m = geometry_of(magnified);
    EXPECT_EQ(m.x, 0);
    EXPECT_EQ(m.y, 0);
    EXPECT_EQ(m.width, 640);
    EXPECT_EQ(m.height, 480);
    const Geometry panel = geometry_of(demo.window());
    EXPECT_EQ(panel.x, 220);
    EXPECT_EQ(panel.y, 180);
    // The magnified view is the display stretched twice.
    EXPECT_TRUE(eventually([&] {
        const QImage display = cut(copied_picture(demo), 1, 1, 320, 240);
        return !all_one_colour(display) && cut(screenshot(), 0, 0, 640, 480) == display.scaled(640, 480);
    }));

    demo.keys("alt+f d");
    EXPECT_TRUE(eventually([&] { return windows_named("^Demo  Display$").empty(); })) << "a second Display closes it";
}

// The movie commands speak through modal boxes: a warning for a missing movie, a Yes/No
// question before an existing one is deleted.
TEST_F(WindowTest, MovieCommandsWarnAndAskInModalBoxes) {
    Demo demo({});
    ASSERT_FALSE(demo.window().empty()) << demo.log();
    auto box = [] {
        const auto ids = windows_named("^Warning$");
        return ids.empty() ? std::string() : ids.front();
    };
    auto answer = [&](const char* key) {
        run("xdotool windowfocus --sync " + box() + " >/dev/null 2>&1; xdotool key " + key);
        return eventually([&] { return box().empty(); });
    };

    demo.keys("alt+f m p");  // Play without a movie file
    ASSERT_TRUE(eventually([&] { return !box().empty(); })) << demo.log();
    EXPECT_TRUE(answer("Return"));

    demo.keys("alt+f m r");  // Record, the power key, Record again: a one-record movie
    click(demo, "POWER");
    demo.keys("alt+f m r");
    const auto movie = demo.dir() / "kormovie.dat";
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(movie) && std::filesystem::file_size(movie) == 5; }));

    demo.keys("alt+f m d");  // Delete asks first; No keeps the file
    ASSERT_TRUE(eventually([&] { return !box().empty(); }));
    EXPECT_TRUE(answer("Escape"));
    EXPECT_TRUE(std::filesystem::exists(movie));
    demo.keys("alt+f m d");
    ASSERT_TRUE(eventually([&] { return !box().empty(); }));
    EXPECT_TRUE(answer("Return"));
    EXPECT_TRUE(eventually([&] { return !std::filesystem::exists(movie); }));
}

// Closing the window, as a window manager's close button does, or Exit ends the program
// with 0.
TEST_F(WindowTest, ClosingOrExitEndsTheProgramWithZero) {
    struct Case {
        const char* how;
        std::vector<std::string> args;
        bool by_close;
    };
    for (const Case& c : {Case{"close, switched off", {}, true}, Case{"close, running", {"-d"}, true},
                          Case{"Exit", {}, false}}) {
        SCOPED_TRACE(c.how);
        Demo demo(c.args);
        ASSERT_FALSE(demo.window().empty()) << demo.log();
        if (c.by_close) run(std::string(KORA_X_TOOL) + " close " + demo.window());
        else demo.keys("alt+f x");
        EXPECT_EQ(demo.exit_status(), 0) << demo.log();
    }
}

// The panel counts once it is mapped, and only the program's own: keys sent to a window that
// is created but not mapped yet are lost, and a window of the same title from another program
// (one that ran before and is not gone yet) must not take them.
TEST_F(WindowTest, OnlyTheProgramsOwnMappedPanelTakesTheKeys) {
    const std::string log = (std::filesystem::temp_directory_path() / ("kora-x-tool-" + std::to_string(getpid()))).string();
    const auto hold = [&](const char* how) {
        std::filesystem::remove(log);
        const pid_t pid = spawn({KORA_X_TOOL, "window", "KORA+  demo", how}, log);
        std::string id;
        EXPECT_TRUE(eventually([&] { return !(id = output_of("cat '" + log + "'")).empty(); })) << how;
        return std::pair{pid, id.substr(0, id.find('\n'))};
    };
    const auto [unmapped, unmapped_id] = hold("unmapped");
    EXPECT_TRUE(windows_named("^KORA\\+  demo$").empty()) << "created, not mapped";
    const auto [other, other_id] = hold("mapped");
    EXPECT_EQ(windows_named("^KORA\\+  demo$"), std::vector<std::string>{other_id});
    EXPECT_TRUE(windows_named("^KORA\\+  demo$", unmapped).empty());

    Demo demo({});
    ASSERT_FALSE(demo.window().empty()) << demo.log();
    EXPECT_NE(demo.window(), other_id);
    EXPECT_NE(demo.window(), unmapped_id);
    demo.keys("alt+f x");
    EXPECT_EQ(demo.exit_status(), 0) << demo.log();
    for (const pid_t pid : {unmapped, other}) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    std::filesystem::remove(log);
}

// A digit that names no configuration asks for one; a known digit or none does not ask.
TEST_F(WindowTest, UnknownConfigurationDigitOpensTheDialog) {
    struct Case {
        const char* arg;
        bool asks;
    };
    for (const Case& c : {Case{"-7", true}, Case{"-1", false}, Case{nullptr, false}}) {
        SCOPED_TRACE(c.arg ? c.arg : "no digit");
        Demo demo(c.arg ? std::vector<std::string>{c.arg} : std::vector<std::string>{});
        ASSERT_FALSE(demo.window().empty()) << demo.log();
        if (c.asks) {
            ASSERT_TRUE(eventually([&] { return windows_named("^Select configuration$").size() == 1; }));
            const std::string dialog = windows_named("^Select configuration$").front();
            const Geometry g = geometry_of(dialog);
            const Geometry panel = geometry_of(demo.window());
            EXPECT_EQ(g.x, panel.x + 32);
            EXPECT_EQ(g.y, panel.y + 64);
            run("xdotool mousemove --window " + dialog + " 110 127 click 1");  // OK
            EXPECT_TRUE(eventually([&] { return windows_named("^Select configuration$").empty(); }));
        }
        // The instrument answers the power key only once the configuration is chosen.
        click(demo, "POWER");
        const Geometry p = demo.panel_on_screen();
        EXPECT_TRUE(eventually([&] {
            return !all_one_colour(cut(screenshot(), p.x + display_x, p.y + display_y, 320, 240));
        }));
        EXPECT_TRUE(windows_named("^Select configuration$").empty());
    }
}

}  // namespace
