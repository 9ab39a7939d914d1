/*
 * Maps Qt key codes one to one onto the key table's PcKey values, except that both Enter keys
 * share one; it keeps no state and sees no modifiers.
 */
#include "frontpanel/qt/pc_keys.h"

#include <Qt>

PcKey pc_key_from_qt(int qt_key) {
    switch (qt_key) {
    case Qt::Key_F1: return PcKey::F1;
    case Qt::Key_F2: return PcKey::F2;
    case Qt::Key_F3: return PcKey::F3;
    case Qt::Key_F4: return PcKey::F4;
    case Qt::Key_F5: return PcKey::F5;
    case Qt::Key_F6: return PcKey::F6;
    case Qt::Key_F12: return PcKey::F12;
    case Qt::Key_Up: return PcKey::Up;
    case Qt::Key_Down: return PcKey::Down;
    case Qt::Key_Left: return PcKey::Left;
    case Qt::Key_Right: return PcKey::Right;
    case Qt::Key_Backspace: return PcKey::Backspace;
    // The main Enter and the keypad's Enter are one virtual key on the PC.
    case Qt::Key_Return:
    case Qt::Key_Enter: return PcKey::Enter;
    case Qt::Key_Escape: return PcKey::Escape;
    // Letters, digits and F7 to F11 end here too, so None is an ordinary result, not an error.
    default: return PcKey::None;
    }
}
