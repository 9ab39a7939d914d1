// The panel window and its children. Window code only queues reports, sets flags and
// repaints; it never calls into the instrument software.
#pragma once

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>

#include "frontpanel/command_line.h"
#include "frontpanel/display_planes.h"
#include "frontpanel/key_hold.h"
#include "frontpanel/key_table.h"

class DisplayWidget : public QWidget {
public:
    DisplayWidget(QWidget* parent, bool bordered);
    // The planes changed: repaint the rows that differ from what was last asked for.
    void update_changed();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool bordered_;
    ComposedFrame requested_{};
    bool requested_once_ = false;
};

class KeyWidget : public QWidget {
public:
    KeyWidget(QWidget* parent, const KeyDef& key);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void hideEvent(QHideEvent*) override;

private:
    void on_repeat();
    void release();

    const KeyDef& key_;
    KeyHold hold_;
    QTimer repeat_;
    std::array<QImage, 2> faces_;  // normal, pressed
    qreal faces_dpr_ = 0;
};

class LampWidget : public QWidget {
public:
    LampWidget(QWidget* parent, int x, int y);
    void set_on(bool on);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool on_ = false;
};

class PanelSurface : public QWidget {
public:
    explicit PanelSurface(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage background_;
};

class MagnifiedWindow : public QWidget {
public:
    explicit MagnifiedWindow(QWidget* owner);

protected:
    void paintEvent(QPaintEvent*) override;
};

class PanelWindow : public QMainWindow {
public:
    explicit PanelWindow(const CommandLine& command_line);

    void repaint_display();
    void set_lamp(int lamp, bool on);
    void refresh_menu();
    bool closed() const { return closed_; }
    bool magnified_open() const { return magnified_ && magnified_->isVisible(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void build_menu();
    void toggle_magnified();
    void copy_picture();
    void copy_text();
    void about();

    bool capture_;
    bool closed_ = false;
    DisplayWidget* display_ = nullptr;
    std::array<LampWidget*, 2> lamps_{};
    QPointer<MagnifiedWindow> magnified_;
    QAction* play_ = nullptr;
    QAction* record_ = nullptr;
    QAction* continue_ = nullptr;
};

// The one panel of the program, or nullptr before it is built and after it is gone.
PanelWindow* panel_window();
void qt_panel_finish_window();
// Hands the window's operations to the front-panel core (qt_backend.cpp).
void qt_use_backend();
