// The panel window in-process on the offscreen platform: where its parts stand, its menus,
// what it paints and copies, and the reports its key windows and PC keys make.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include <vector>

#include "frontpanel/backend.h"
#include "frontpanel/front_panel.h"
#include "frontpanel/panel.h"
#include "frontpanel/qt/panel_window.h"
#include "frontpanel/qt/qt_panel.h"
#include "platform/display.h"
#include "platform/text.h"
#include "frontpanel/text_runs.h"
#include "frontpanel/transcript.h"

namespace {

// QApplication keeps a reference to the argument count and uses the array for as long as it lives,
// so both stand at namespace scope and not inside app().
int app_argc = 3;
char arg0[] = "qt_tests", arg1[] = "-platform", arg2[] = "offscreen";
char* app_argv[] = {arg0, arg1, arg2, nullptr};
QApplication* application = nullptr;

// The panel goes before the application, and both before the program's static objects.
class QtEnvironment : public ::testing::Environment {
public:
    // Runs once after the last test. When a filter has skipped the window tests no application was
    // made, and there is nothing to take down.
    void TearDown() override {
        if (!application) return;
        qt_panel_finish();
        delete application;
        application = nullptr;
    }
};
// The initializer registers the environment before the tests run. GoogleTest owns the object from
// then on and deletes it, so it must not be deleted here.
const auto* const qt_environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

void app() {
    if (!application) application = new QApplication(app_argc, app_argv);
}

// Handling one event can queue another, as a layout change queues a paint, so several passes run
// before a test looks at the widgets.
void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// The one way the tests open the window. The same CommandLine goes to the window and to the panel
// state, so both agree on the mode. The application must exist before any widget, hence app()
// first.
PanelWindow* open_panel(bool capture) {
    app();
    CommandLine cl;
    cl.capture_mode = capture;
    qt_panel_open(cl);
    panel_reset(cl);
    settle();
    return panel_window();
}

QWidget* surface() { return panel_window()->centralWidget(); }

// Returns only direct children, in the order Qt lists them, which is the order they were added
// unless one is raised or lowered. The tests rely on it: keys[i] must be the key with index i, and
// lamps[0] the upper lamp.
template <class W>
std::vector<W*> children_of_kind() {
    std::vector<W*> out;
    for (QObject* o : surface()->children())
        if (auto* w = dynamic_cast<W*>(o)) out.push_back(w);
    return out;
}

std::vector<QString> texts(const QList<QAction*>& actions) {
    std::vector<QString> out;
    for (const QAction* a : actions)
        if (!a->isSeparator()) out.push_back(a->text());
    return out;
}

// The text must match in full, '&' included. The result is also null when the action is found but
// opens no menu.
QMenu* menu_named(const QList<QAction*>& actions, const QString& text) {
    for (QAction* a : actions)
        if (a->text() == text) return a->menu();
    return nullptr;
}

QAction* action_named(const QList<QAction*>& actions, const QString& text) {
    for (QAction* a : actions)
        if (a->text() == text) return a;
    return nullptr;
}

// Empties the queue and returns what it held. Tests call it before an event to discard leftovers
// and after it to collect what that event queued.
std::vector<std::uint32_t> drain_queue() {
    std::vector<std::uint32_t> codes;
    while (auto c = panel_state().queue.take()) codes.push_back(*c);
    return codes;
}

TEST(PanelWindow, PartsStandWhereTheCaseHasThem) {
    for (const bool capture : {false, true}) {
        SCOPED_TRACE(capture ? "capture mode" : "normal mode");
        PanelWindow* w = open_panel(capture);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("KORA+  demo"));
        EXPECT_EQ(surface()->size(), QSize(575, 370));
        EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "fixed size";

        const auto displays = children_of_kind<DisplayWidget>();
        ASSERT_EQ(displays.size(), 1u);
        // The capture rectangle is the normal one grown by a pixel on each side: 80 - 1 = 79 and
        // 320 + 2 = 322. The picture itself therefore starts at (80, 38) in both modes.
        EXPECT_EQ(displays[0]->geometry(), capture ? QRect(79, 37, 322, 242) : QRect(80, 38, 320, 240));

        std::vector<QRect> keys;
        for (const KeyWidget* k : children_of_kind<KeyWidget>()) keys.push_back(k->geometry());
        ASSERT_EQ(keys.size(), std::size_t(key_count));
        for (const KeyDef& k : key_table) EXPECT_EQ(keys[k.index], QRect(k.left, k.top, 36, 36)) << k.name;

        const auto lamps = children_of_kind<LampWidget>();
        ASSERT_EQ(lamps.size(), 2u);
        EXPECT_EQ(lamps[0]->geometry(), QRect(33, 184, 12, 6));
        EXPECT_EQ(lamps[1]->geometry(), QRect(33, 234, 12, 6));
    }
}

TEST(PanelWindow, MenusFollowTheMode) {
    using V = std::vector<QString>;
    PanelWindow* w = open_panel(false);
    QList<QAction*> bar = w->menuBar()->actions();
    EXPECT_EQ(texts(bar), V{"&File"});
    QMenu* file = menu_named(bar, "&File");
    ASSERT_TRUE(file);
    EXPECT_EQ(texts(file->actions()), (V{"&Display", "Copy &text", "&Movie", "E&xit"}));
    QMenu* movie = menu_named(file->actions(), "&Movie");
    ASSERT_TRUE(movie);
    EXPECT_EQ(texts(movie->actions()), (V{"&Play", "&Record", "&Delete"}));
    // Help sits in a menu bar of its own, set as the corner widget, which is why the window's main
    // bar lists only File above.
    auto* help_bar = dynamic_cast<QMenuBar*>(w->menuBar()->cornerWidget(Qt::TopRightCorner));
    ASSERT_TRUE(help_bar) << "Help stands at the right end";
    EXPECT_EQ(texts(help_bar->actions()), V{"&Help"});
    EXPECT_EQ(texts(menu_named(help_bar->actions(), "&Help")->actions()), V{"&About"});

    w = open_panel(true);
    bar = w->menuBar()->actions();
    EXPECT_EQ(texts(bar), (V{"&File", "&Copy"}));
    EXPECT_EQ(texts(menu_named(bar, "&File")->actions()), (V{"&Display", "Copy &text", "E&xit"}));
}

TEST(PanelWindow, ContinueAndCheckMarksFollowThePanelState) {
    using V = std::vector<QString>;
    PanelWindow* w = open_panel(true);
    panel_state().menu.continue_shown = true;
    // Writing the flag changes only the panel state; this call makes the window bring its menus
    // into line with it.
    backend_menu_changed();
    EXPECT_EQ(texts(w->menuBar()->actions()), (V{"&File", "&Copy", "Con&tinue"}));
    panel_state().menu.continue_shown = false;
    backend_menu_changed();
    EXPECT_EQ(texts(w->menuBar()->actions()), (V{"&File", "&Copy"}));

    w = open_panel(false);
    QMenu* movie = menu_named(menu_named(w->menuBar()->actions(), "&File")->actions(), "&Movie");
    QAction* play = action_named(movie->actions(), "&Play");
    QAction* record = action_named(movie->actions(), "&Record");
    // The two marks get opposite values in each round, so an update that swapped them, or set both
    // from one flag, would fail.
    for (const bool on : {true, false}) {
        panel_state().menu.play_checked = on;
        panel_state().menu.record_checked = !on;
        backend_menu_changed();
        EXPECT_EQ(play->isChecked(), on);
        EXPECT_EQ(record->isChecked(), !on);
    }
}

// What the planes compose to shows 1:1 at (80, 38); Copy puts the same picture, with the
// border in capture mode, on the clipboard.
TEST(PanelWindow, DisplayShowsAndCopiesTheComposedPlanes) {
    // Capture mode is needed here because only then does the bar have the Copy command and the
    // display its border.
    PanelWindow* w = open_panel(true);
    lcd_light(1);
    lcd_fill(0, 10, 20, 50, 60, 1);
    lcd_fill(1, 30, 40, 70, 80, 1);  // the inverse layer clears where it overlaps
    // The last column and row, so a picture painted one pixel short or shifted shows up in the
    // comparison.
    lcd_pixel(2, 319, 239, 1);
    backend_repaint();
    settle();

    // The expected picture comes from compose() itself, so this test checks the painting and
    // copying, not the rules by which the planes combine.
    ComposedImage expected;
    panel_state().display.compose(expected);
    const QImage shown = surface()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    auto rgb = [](const Rgb& c) { return qRgb(c.r, c.g, c.b); };
    bool same = true;
    // Both loops stop at the first differing pixel, which gives one failure instead of up to 320 x
    // 240 of them.
    for (int y = 0; y < lcd_height && same; ++y)
        for (int x = 0; x < lcd_width && same; ++x)
            same = shown.pixel(80 + x, 38 + y) == rgb(expected[std::size_t(y * lcd_width + x)]);
    EXPECT_TRUE(same);
    EXPECT_EQ(shown.pixel(79, 37), qRgb(0, 0, 0)) << "border";
    // The border's far corner: 79 + 322 - 1 = 400 and 37 + 242 - 1 = 278.
    EXPECT_EQ(shown.pixel(400, 278), qRgb(0, 0, 0)) << "border";

    QAction* copy = action_named(w->menuBar()->actions(), "&Copy");
    ASSERT_TRUE(copy);
    copy->trigger();
    settle();
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(copied.size(), QSize(322, 242));
    EXPECT_EQ(copied, shown.copy(79, 37, 322, 242));
}

TEST(PanelWindow, CopyTextPutsTheTranscriptOnTheClipboard) {
    PanelWindow* w = open_panel(false);
    // Drops text recorded by earlier tests. The page, layer, font and position set next are shared
    // globals that lcd_printf draws with, so they are set here and not taken as another test left
    // them.
    text_runs_reset();
    draw_page = 0;
    draw_layer = layer_base;
    select_font(1);
    text_x = 12;
    text_y = 40;
    lcd_printf("LINE %d", 42);
    QAction* copy_text = action_named(menu_named(w->menuBar()->actions(), "&File")->actions(), "Copy &text");
    ASSERT_TRUE(copy_text);
    copy_text->trigger();
    settle();
    const QString copied = QGuiApplication::clipboard()->text();
    // Checked besides the equality below, which two empty strings would also pass.
    EXPECT_TRUE(copied.contains(QStringLiteral("LINE 42"))) << copied.toStdString();
    EXPECT_EQ(copied.toStdString(), text_transcript());
}

TEST(PanelWindow, LampsShowTheirState) {
    open_panel(false);
    const auto lamps = children_of_kind<LampWidget>();
    for (const int lamp : {0, 1}) {
        panel_led(lamp, 1);
        settle();
        EXPECT_EQ(lamps[std::size_t(lamp)]->grab().toImage().pixel(5, 3), qRgb(0, 255, 0));
        panel_led(lamp, 0);
        settle();
        EXPECT_EQ(lamps[std::size_t(lamp)]->grab().toImage().pixel(5, 3), qRgb(0, 0, 0));
    }
}

// For a release the held buttons are already empty, as Qt reports the state after the event.
// sendEvent delivers before it returns, so the event can live on the stack and its effect can be
// checked at once.
void mouse(QWidget* w, QEvent::Type type) {
    QMouseEvent e(type, QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A press reports at once; a release reports nothing; single keys act on the first report.
TEST(PanelWindow, MousePressesOnKeyWindowsQueueTheirKeys) {
    open_panel(false);
    const auto keys = children_of_kind<KeyWidget>();
    for (const char* name : {"UP", "ENTER", "7", "START", "LIGHT"}) {
        SCOPED_TRACE(name);
        QWidget* k = keys[std::size_t(key_index_by_name(name))];
        // Opening the panel or the previous key may have left codes behind; without this they
        // would count as this key's.
        drain_queue();
        mouse(k, QEvent::MouseButtonPress);
        mouse(k, QEvent::MouseButtonRelease);
        EXPECT_EQ(drain_queue(), std::vector<std::uint32_t>{std::uint32_t(key_index_by_name(name))});
    }
    // The pressed face differs from the normal one only while the key is down.
    QWidget* enter = keys[std::size_t(key_index_by_name("ENTER"))];
    // Three pictures are compared: before, during and after the press. The last must equal the
    // first, so a face that stayed pressed would fail.
    const QImage up = enter->grab().toImage();
    mouse(enter, QEvent::MouseButtonPress);
    const QImage down = enter->grab().toImage();
    mouse(enter, QEvent::MouseButtonRelease);
    EXPECT_NE(up, down);
    EXPECT_EQ(up, enter->grab().toImage());
}

TEST(PanelWindow, PcKeysQueueTheirKeys) {
    struct Case {
        int qt_key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        std::vector<std::uint32_t> codes;
    };
    // The codes are written as numbers, so a changed key index shows up here. S appears twice:
    // alone it queues 27, with Alt it queues nothing. F12 queues a run of 25s and then 0, so one
    // press can yield many codes and the whole sequence is compared.
    const std::vector<Case> cases = {
        {Qt::Key_F1, Qt::NoModifier, "", {1}},
        {Qt::Key_Return, Qt::NoModifier, "\r", {23}},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", {22}},
        {Qt::Key_Question, Qt::ShiftModifier, "?", {9}},
        {Qt::Key_S, Qt::NoModifier, "s", {27}},
        {Qt::Key_Period, Qt::NoModifier, ".", {21}},
        {Qt::Key_3, Qt::KeypadModifier, "3", {12}},
        {Qt::Key_S, Qt::AltModifier, "s", {}},  // a menu key
        {Qt::Key_A, Qt::NoModifier, "a", {}},
        {Qt::Key_F12, Qt::NoModifier, "", {25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 0}},
    };
    open_panel(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qt_key);
        drain_queue();
        // Both the key code and the text are filled in, as in a real press: F1 can be told only by
        // its code, since its text is empty.
        QKeyEvent e(QEvent::KeyPress, c.qt_key, c.modifiers, QString::fromLatin1(c.text));
        QApplication::sendEvent(panel_window(), &e);
        EXPECT_EQ(drain_queue(), c.codes);
    }
}

}  // namespace
