// The pump of the Qt window: the firmware's own thread drains the Qt event queue. A pump that
// may wait sleeps for the next event, but never past the next timer the core needs, so a
// firmware that polls for keys does not burn a core and the ticks still come on time.
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "frontpanel/backend.h"
#include "frontpanel/front_panel.h"
#include "frontpanel/qt/panel_window.h"
#include "frontpanel/qt/qt_panel.h"
#include "frontpanel/text_codec.h"

namespace {

const std::chrono::steady_clock::time_point program_start = std::chrono::steady_clock::now();

// KORA_TICK_LOG=path appends "milliseconds ticks" once a second and at the end, for
// measuring the tick rate from outside.
class TickLog {
public:
    TickLog() {
        if (const char* p = std::getenv("KORA_TICK_LOG")) path_ = p;
    }
    void note(std::uint64_t now_ms, bool last = false) {
        if (path_.empty() || (!last && now_ms < next_ms_)) return;
        next_ms_ = now_ms + 1000;
        std::ofstream(path_, std::ios::app) << now_ms << ' ' << panel_ticks << '\n';
    }

private:
    std::string path_;
    std::uint64_t next_ms_ = 0;
};

TickLog& tick_log() {
    static TickLog log;
    return log;
}

QTimer& wake_bound() {
    static QTimer* timer = [] {
        auto* t = new QTimer(QCoreApplication::instance());
        t->setSingleShot(true);
        // Coarse timers fire several milliseconds early, which would wake us for nothing.
        t->setTimerType(Qt::PreciseTimer);
        return t;
    }();
    return *timer;
}

QString instrument_text(const char* text) { return QString::fromStdString(cp1251_to_utf8(text ? text : "")); }

std::uint64_t qt_now_ms() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - program_start).count());
}

void qt_pump_events(bool may_block, std::uint64_t wake_ms, std::uint64_t) {
    const std::uint64_t now = qt_now_ms();
    if (may_block && wake_ms > now) {
        // Waits only when nothing is pending; the bound timer wakes us at wake_ms at the latest.
        QTimer& bound = wake_bound();
        bound.start(static_cast<int>(std::min<std::uint64_t>(wake_ms - now, 1000)));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        bound.stop();
    } else {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // Nothing else runs an event loop, so objects deleted later would never go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tick_log().note(qt_now_ms());
    if (PanelWindow* w = panel_window(); !w || w->closed()) throw PanelClosed{};
}

void qt_repaint() {
    if (PanelWindow* w = panel_window()) w->repaint_display();
}

void qt_lamp(int lamp, bool on) {
    if (PanelWindow* w = panel_window()) w->set_lamp(lamp, on);
}

void qt_message(const char* caption, const char* text, MessageIcon icon) {
    QMessageBox::Icon shown = QMessageBox::Information;
    if (icon == MessageIcon::Warning) shown = QMessageBox::Warning;
    if (icon == MessageIcon::Stop) shown = QMessageBox::Critical;
    QMessageBox box(shown, instrument_text(caption), instrument_text(text), QMessageBox::Ok, panel_window());
    box.exec();
}

bool qt_ask_yes_no(const char* caption, const char* text) {
    QMessageBox box(QMessageBox::Warning, instrument_text(caption), instrument_text(text),
                    QMessageBox::Yes | QMessageBox::No, panel_window());
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void qt_menu_changed() {
    if (PanelWindow* w = panel_window()) w->refresh_menu();
}

const PanelBackend qt_backend{qt_now_ms, qt_pump_events, qt_repaint, qt_lamp, qt_message, qt_ask_yes_no, qt_menu_changed};

}  // namespace

void qt_use_backend() { panel_use_backend(qt_backend); }

void qt_panel_finish() {
    tick_log().note(qt_now_ms(), true);
    qt_panel_finish_window();
}
