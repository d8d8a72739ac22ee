/*
 * GetKeyState reports Shift, Ctrl and Alt from the modifiers of the key being handled, or else
 * from those the system reports now. It reports Caps, Num and Scroll Lock from their lights; every
 * other key reads as 0.
 */
#include "layer/keyboard.h"

#include "layer/resources.h"
#include "platform/lock_keys.h"
#include "windows/virtual_keys.h"

SHORT GetKeyState(int nVirtKey) {
    const auto key = static_cast<WORD>(nVirtKey);
    if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) {
        const Qt::KeyboardModifier modifier = key == VK_SHIFT     ? Qt::ShiftModifier
                                              : key == VK_CONTROL ? Qt::ControlModifier
                                                                  : Qt::AltModifier;
        return AfxCurrentKeyModifiers().testFlag(modifier) ? KEYSTATE_DOWN : SHORT{0};
    }
    if (key == VK_CAPITAL || key == VK_NUMLOCK || key == VK_SCROLL) {
        // A light that cannot be read counts as off.
        return AfxLockKeyLight(key).value_or(false) ? KEYSTATE_TOGGLED : SHORT{0};
    }
    return 0;
}
