/*
 * Draws the instrument's front panel as a Qt window and turns mouse, keyboard and menu input into
 * key reports and panel commands. Display pixels are composed from panel_state().display when they
 * are painted, while keys and lamps keep their own small state. Input leaves through panel_report
 * and panel_menu_command, and changes come back through repaint_display, set_lamp and
 * refresh_menu. qt_panel_open must run before panel_window() gives a window. Closing only sets a
 * flag, so the window object lives on until qt_panel_finish_window.
 */
#include "frontpanel/qt/panel_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>
#include <memory>

#include "frontpanel/display_planes.h"
#include "frontpanel/movie.h"
#include "frontpanel/panel.h"
#include "frontpanel/qt/panel_art.h"
#include "frontpanel/qt/pc_keys.h"
#include "frontpanel/qt/qt_panel.h"
#include "frontpanel/transcript.h"
#include "frontpanel/clock_fields.h"

namespace {

// Top left corner of the picture itself on the panel surface; a border lies outside it.
constexpr int display_x = 80;
constexpr int display_y = 38;
const QPoint magnified_position{0, 0};
const QPoint panel_position_with_magnified{220, 180};
constexpr int magnified_scale = 2;

// Sole owner of the window; the widgets inside it are deleted through their Qt parents.
std::unique_ptr<PanelWindow> the_panel;

// The composed display, refreshed from the planes at every paint (rows top .. bottom - 1 of
// it, the rest as last painted) so that what is shown is what the planes hold at that moment.
// It is painted straight into 32-bit pixels, the format the window's backing store draws
// without converting.
const QImage& composed_picture(int top = 0, int bottom = lcd_height) {
    // The image wraps the memory of pixels without copying it, so both must be static. Callers all
    // get the same image, and the next call overwrites what an earlier result shows.
    static ComposedFrame frame;
    static WindowImage pixels;
    static const QImage image(reinterpret_cast<const uchar*>(pixels.data()), lcd_width, lcd_height,
                              lcd_width * static_cast<int>(sizeof(std::uint32_t)), QImage::Format_RGB32);
    // The frame is always composed whole; top and bottom limit only the conversion to pixels.
    panel_state().display.compose(frame);
    paint_xrgb32(frame, pixels, top, bottom);
    return image;
}

}  // namespace

PanelWindow* panel_window() { return the_panel.get(); }

// ---- display ---------------------------------------------------------------------------

DisplayWidget::DisplayWidget(QWidget* parent, bool bordered) : QWidget(parent), bordered_(bordered) {
    // The widget grows by b on each side so the picture stays in place: with a border it starts at
    // (79, 37) and measures 322 x 242.
    const int b = bordered ? 1 : 0;
    setGeometry(display_x - b, display_y - b, lcd_width + 2 * b, lcd_height + 2 * b);
    // Qt erases nothing beneath an opaque widget, so paintEvent has to cover its whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Asks Qt to repaint only the rows that changed since the last request: a key press mostly
// moves a pointer or a bar, and painting and showing the whole display for it would cost the
// window most of its time per key.
void DisplayWidget::update_changed() {
    ComposedFrame now;
    panel_state().display.compose(now);
    // Compared with the last requested frame, not the last painted one: rows already asked for are
    // still pending in Qt and need no second request.
    const RowSpan rows = changed_rows(requested_, now);
    const bool first = !requested_once_;
    requested_ = now;
    requested_once_ = true;
    const int b = bordered_ ? 1 : 0;
    // The first request has no earlier frame to compare with. At other ratios a display row is not
    // a widget row (at ratio 2, row 100 is drawn at height 50), so the whole widget is repainted.
    // Otherwise changed rows 10 to 17 with a border give the rectangle (1, 11, 320, 8).
    if (first || devicePixelRatioF() != 1.0) update();
    else if (rows.top < rows.bottom) update(QRect(b, b + rows.top, lcd_width, rows.bottom - rows.top));
}

void DisplayWidget::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const int b = bordered_ ? 1 : 0;
    if (bordered_) {
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, width() - 1, height() - 1);
    }
    // One display pixel on one device pixel, also where the desktop scales windows.
    const qreal dpr = devicePixelRatioF();
    // From widget to display rows. QRect::bottom() is inclusive, hence the + 1 below; a full
    // repaint with a border asks for rows -1 up to, not including, 241.
    const QRect asked = e->rect().translated(-b, -b);
    QImage shown = dpr == 1.0 ? composed_picture(asked.top(), asked.bottom() + 1) : composed_picture();
    if (dpr != 1.0) {
        // The picture covers only lcd_width / dpr logical pixels, 160 of 320 at ratio 2, so the
        // rest of the area gets the display's background colour first.
        const DisplayColours c = display_colours(panel_state().display.light, panel_state().display.dim);
        p.fillRect(QRect(b, b, lcd_width, lcd_height), QColor(c.background.r, c.background.g, c.background.b));
    }
    // Set on the local QImage, which detaches from the shared one; the static picture keeps ratio
    // 1 for its other users.
    shown.setDevicePixelRatio(dpr);
    p.drawImage(QPointF(b, b), shown);
}

QImage qt_display_picture() {
    const QImage& picture = composed_picture();
    // A deep copy, because the next composition writes over the shared pixels.
    if (!panel_state().command_line.capture_mode) return picture.copy();
    QImage framed(lcd_width + 2, lcd_height + 2, QImage::Format_RGB32);
    framed.fill(Qt::black);
    QPainter p(&framed);
    p.drawImage(1, 1, picture);
    // Painting has to be finished before the image is handed out.
    p.end();
    return framed;
}

// ---- keys ------------------------------------------------------------------------------

KeyWidget::KeyWidget(QWidget* parent, const KeyDef& key) : QWidget(parent), key_(key) {
    setGeometry(key.left, key.top, key_size, key_size);
    // A click must not take the keyboard focus from the surface, from where key presses rise to
    // PanelWindow::keyPressEvent.
    setFocusPolicy(Qt::NoFocus);
    repeat_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&repeat_, &QTimer::timeout, this, [this] { on_repeat(); });
}

void KeyWidget::paintEvent(QPaintEvent*) {
    const qreal dpr = devicePixelRatioF();
    // The faces are drawn once per pixel ratio. faces_dpr_ starts at 0, which no real ratio
    // equals, so the first paint fills them.
    if (dpr != faces_dpr_) {
        faces_ = {key_picture(key_, false, dpr), key_picture(key_, true, dpr)};
        faces_dpr_ = dpr;
    }
    QPainter p(this);
    p.drawImage(0, 0, faces_[hold_.pressed() ? 1 : 0]);
}

// A double click arrives here too (the default double-click handler presses again), as two
// presses do on the instrument.
void KeyWidget::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const int count = hold_.press();
    // Starting a running timer restarts it, so a second press begins again with the first delay.
    repeat_.start(KeyHold::first_delay_ms);
    update();
    panel_report(key_.index, count);
}

void KeyWidget::on_repeat() {
    // A release that went elsewhere (a modal box opened meanwhile) ends the hold.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        release();
        return;
    }
    const KeyHold::Repeat r = hold_.repeat();
    // The timer is periodic and keeps the first delay until it is restarted with the shorter or
    // longer repeat interval.
    if (r.switch_to_repeat_delay) repeat_.start(KeyHold::repeat_delay_ms);
    panel_report(key_.index, r.report);
}

void KeyWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) release();
}

// A key hidden while held may never see the button go up, so the hold and its timer end here.
void KeyWidget::hideEvent(QHideEvent*) { release(); }

// Release sends no report.
void KeyWidget::release() {
    // Mouse release, hiding and the repeat timer can each end the same hold; later calls do
    // nothing.
    if (!hold_.pressed()) return;
    hold_.release();
    repeat_.stop();
    update();
}

// ---- lamps and case --------------------------------------------------------------------

LampWidget::LampWidget(QWidget* parent, int x, int y) : QWidget(parent) {
    setGeometry(x, y, 12, 6);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LampWidget::set_on(bool on) {
    // Setting a lamp to the state it already has costs no repaint.
    if (on == on_) return;
    on_ = on;
    update();
}

void LampWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), on_ ? lamp_on_colour : lamp_off_colour);
}

PanelSurface::PanelSurface(QWidget* parent) : QWidget(parent) {
    setFixedSize(panel_width, panel_height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The surface is the panel's keyboard focus holder, as the keys refuse focus.
    setFocusPolicy(Qt::StrongFocus);
}

void PanelSurface::paintEvent(QPaintEvent* e) {
    const qreal dpr = devicePixelRatioF();
    // Rendered at the first paint and again only when the window meets another pixel ratio.
    if (background_.isNull() || background_.devicePixelRatio() != dpr) background_ = panel_background(dpr);
    QPainter p(this);
    p.setClipRegion(e->region());
    p.drawImage(0, 0, background_);
}

// ---- magnified view --------------------------------------------------------------------

MagnifiedWindow::MagnifiedWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    // Closing deletes the window, after which the owner's QPointer reads null. The deletion is
    // deferred, which is why magnified_open() also tests visibility.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QStringLiteral("Demo  Display"));
    resize(lcd_width * magnified_scale, lcd_height * magnified_scale);
    move(magnified_position);
}

void MagnifiedWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Stretches the whole picture to the current window size: 640 x 480 at first, and whatever the
    // user resizes it to later.
    p.drawImage(rect(), composed_picture());
}

// ---- the panel -------------------------------------------------------------------------

PanelWindow::PanelWindow(const CommandLine& command_line) : capture_(command_line.capture_mode) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("KORA+  demo"));
    auto* surface = new PanelSurface(this);
    setCentralWidget(surface);
    display_ = new DisplayWidget(surface, capture_);
    // No pointers are kept: the surface owns the keys, and they report by themselves.
    for (const KeyDef& key : key_table) new KeyWidget(surface, key);
    // The position in this array is the lamp number set_lamp takes: 0 is the upper lamp, 1 the
    // lower.
    lamps_ = {new LampWidget(surface, 33, 184), new LampWidget(surface, 33, 234)};
    build_menu();
    // Ties the window to the size its menu bar and fixed-size surface need, so the user cannot
    // resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    surface->setFocus();
}

void PanelWindow::build_menu() {
    // Commands run from the queue, after the menu has closed, still inside the pump.
    auto command = [this](QAction* action, auto&& run) {
        QObject::connect(action, &QAction::triggered, this, run, Qt::QueuedConnection);
    };
    auto panel_command = [this](int cmd) {
        return [this, cmd] {
            panel_menu_command(cmd);
            // A click toggles a checkable action by itself, so the marks are set again from the
            // panel state even if the command changed nothing.
            refresh_menu();
        };
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    command(file->addAction(QStringLiteral("&Display")), [this] { toggle_magnified(); });
    command(file->addAction(QStringLiteral("Copy &text")), [this] { copy_text(); });
    // In capture mode play_ and record_ stay null, which refresh_menu has to test for.
    if (!capture_) {
        QMenu* movie = file->addMenu(QStringLiteral("&Movie"));
        play_ = movie->addAction(QStringLiteral("&Play"));
        record_ = movie->addAction(QStringLiteral("&Record"));
        play_->setCheckable(true);
        record_->setCheckable(true);
        command(play_, panel_command(cmd_movie_play));
        command(record_, panel_command(cmd_movie_record));
        command(movie->addAction(QStringLiteral("&Delete")), panel_command(cmd_movie_delete));
    }
    command(file->addAction(QStringLiteral("E&xit")), [this] { close(); });
    if (capture_) command(menuBar()->addAction(QStringLiteral("&Copy")), [this] { copy_picture(); });

    // Help stands at the right end of the bar.
    auto* help_bar = new QMenuBar(menuBar());
    QMenu* help = help_bar->addMenu(QStringLiteral("&Help"));
    command(help->addAction(QStringLiteral("&About")), [this] { about(); });
    menuBar()->setCornerWidget(help_bar, Qt::TopRightCorner);

    // Created outside the bar; refresh_menu puts it in and takes it out. The window owns it, so
    // removal does not delete it.
    continue_ = new QAction(QStringLiteral("Con&tinue"), this);
    command(continue_, panel_command(cmd_continue));
    // Comes last because it uses continue_, play_ and record_.
    refresh_menu();
}

void PanelWindow::refresh_menu() {
    const PanelMenuState& m = panel_state().menu;
    // The check marks follow the movie state, not the clicks.
    if (play_) play_->setChecked(m.play_checked);
    if (record_) record_->setChecked(m.record_checked);
    const QList<QAction*> bar = menuBar()->actions();
    const bool shown = bar.contains(continue_);
    constexpr int continue_position = 2;
    // Acts only when the wanted state differs from the bar. In capture mode the bar holds File and
    // Copy; its size 2 is not above 2, so Continue is appended as the third item.
    if (m.continue_shown && !shown) {
        if (bar.size() > continue_position) menuBar()->insertAction(bar[continue_position], continue_);
        else menuBar()->addAction(continue_);
    } else if (!m.continue_shown && shown) {
        menuBar()->removeAction(continue_);
    }
}

void PanelWindow::repaint_display() {
    display_->update_changed();
    // The magnified picture is scaled, so it is repainted whole instead of by rows.
    if (magnified_open()) magnified_->update();
}

void PanelWindow::set_lamp(int lamp, bool on) {
    // Other lamp numbers are ignored.
    if (lamp >= 0 && lamp < 2) lamps_[static_cast<std::size_t>(lamp)]->set_on(on);
}

void PanelWindow::toggle_magnified() {
    if (magnified_open()) {
        magnified_->close();
        // Cleared at once, since the closed window is deleted only later.
        magnified_ = nullptr;
        return;
    }
    // Moves the panel away from the screen corner where the magnified window opens; closing that
    // window does not move it back.
    move(panel_position_with_magnified);
    magnified_ = new MagnifiedWindow(this);
    magnified_->show();
}

void PanelWindow::copy_picture() { QGuiApplication::clipboard()->setImage(qt_display_picture()); }

void PanelWindow::copy_text() { QGuiApplication::clipboard()->setText(QString::fromStdString(text_transcript())); }

void PanelWindow::about() {
    QMessageBox::about(this, QStringLiteral("About KORA+ demo"),
                       QStringLiteral("KORA+ demo\nVersion " KORA_VERSION "\n\n"
                                      "A demonstration: the operating software of the KORA+ xDSL line "
                                      "qualifier running on a PC, with simulated measurements."));
}

// Alt turns a key into a menu key, as on the PC, so it neither cancels a continuation nor
// presses an instrument key.
void PanelWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Alt || (e->modifiers() & Qt::AltModifier)) {
        QMainWindow::keyPressEvent(e);
        return;
    }
    // Counts for each press without Alt, including keys that match no instrument key and presses
    // during a movie.
    panel_input_seen();
    int index = key_index_for_pc_key(pc_key_from_qt(e->key()));
    if (index < 0) {
        const QString text = e->text();
        // Tried only when the key code matched nothing. Empty text, longer text and characters
        // outside ASCII are left out, so the narrowing to char loses nothing.
        if (text.size() == 1 && text[0].unicode() < 0x80) index = key_index_for_char(static_cast<char>(text[0].unicode()));
    }
    // While a movie plays, instrument keys are not reported and go to Qt's default handling.
    if (index < 0 || movie_playing()) {
        QMainWindow::keyPressEvent(e);
        return;
    }
    // The keyboard does not use KeyHold: auto-repeat arrives as further key presses, each reported
    // with count 1.
    panel_report(index, 1);
    e->accept();
}

// Closing ends the program: the pump sees the flag and unwinds to the program's end.
void PanelWindow::closeEvent(QCloseEvent* e) {
    // Never cleared again. The object is not destroyed here, so the pump can still read closed()
    // before it throws PanelClosed.
    closed_ = true;
    if (magnified_open()) magnified_->close();
    e->accept();
}

// ---- start-up --------------------------------------------------------------------------

void qt_panel_open(const CommandLine& command_line) {
    // Installed before the window exists; its repaint, lamp and menu callbacks do nothing while
    // panel_window() is null.
    qt_use_backend();
    the_panel = std::make_unique<PanelWindow>(command_line);
    PanelWindow* w = the_panel.get();
    // The size must be settled first, as the centring below is computed from it.
    w->adjustSize();
    const QRect desk = w->screen()->geometry();
    const QSize outer = w->frameGeometry().size();
    // For a desktop 1920 wide and a window 575 wide this gives 672. A window larger than the
    // desktop starts at its edge instead of a negative offset.
    const int x = std::max(0, (desk.width() - outer.width()) / 2);
    const int y = std::max(0, (desk.height() - outer.height()) / 2);
    // The screen's own origin is added because it need not be (0, 0) with several monitors.
    w->move(desk.x() + x, desk.y() + y);
    w->show();
}

void qt_panel_finish_window() { the_panel.reset(); }

int qt_select_configuration(std::optional<char> digit) {
    constexpr int bridge = 2;
    if (!digit) return bridge;
    // A digit that names a configuration decides without a dialog; only other digits go on to it.
    if (const std::optional<int> c = configuration_for_digit(*digit)) return *c;

    static const char* const names[] = {"Basic configuration", "with DMM option", "with BRIDGE option"};
    constexpr int n = 3;
    QDialog dialog(panel_window());
    dialog.setWindowTitle(QStringLiteral("Select configuration"));
    QButtonGroup group(&dialog);
    for (int i = 0; i < n; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(names[i]), &dialog);
        radio->setGeometry(10, 15 + 30 * i, 220, 24);
        // The button id is the configuration index, so checkedId() is the answer as it stands.
        group.addButton(radio, i);
        if (i == n - 1) radio->setChecked(true);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    // The choices stand at heights 15, 45 and 75, which puts OK at 115 in a dialog 190 high.
    ok->setGeometry(80, 30 * n + 25, 60, 24);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.setFixedSize(240, 30 * n + 100);
    // Without a panel window the dialog has no parent and its position is left to Qt.
    if (panel_window()) dialog.move(panel_window()->pos() + QPoint(32, 64));
    dialog.exec();  // OK and closing both take the selected button
    const int chosen = group.checkedId();
    return chosen >= 0 ? chosen : bridge;
}

int qt_locale_language() {
    switch (QLocale::system().language()) {
    case QLocale::Russian: return 1;
    case QLocale::German: return 2;
    default: return 0;
    }
}

std::uint32_t qt_local_clock() {
    // Read once and then split, so date and time cannot fall on different sides of midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return fields_to_clock({d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()});
}
