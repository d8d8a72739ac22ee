/*
 * Answers GetKeyState from the layer's own keyboard state. Shift, Control and Alt report down from
 * the current Qt modifiers, the three lock keys report toggled from their lights, and every other
 * key reports neither.
 */
#include "layer/keyboard.h"

#include "layer/resources.h"
#include "platform/lock_keys.h"
#include "windows/virtual_keys.h"

namespace {

// As the system's GetKeyState reports: the high bit means down, the low bit means toggled.
constexpr SHORT kDown = static_cast<SHORT>(0x8000);
constexpr SHORT kToggled = 0x0001;

}  // namespace

SHORT GetKeyState(int nVirtKey) {
    const auto key = static_cast<WORD>(nVirtKey);
    if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) {
        const Qt::KeyboardModifier modifier = key == VK_SHIFT     ? Qt::ShiftModifier
                                              : key == VK_CONTROL ? Qt::ControlModifier
                                                                  : Qt::AltModifier;
        return AfxCurrentKeyModifiers().testFlag(modifier) ? kDown : SHORT{0};
    }
    if (key == VK_CAPITAL || key == VK_NUMLOCK || key == VK_SCROLL) {
        // An unknown light counts as off.
        return AfxLockKeyLight(key).value_or(false) ? kToggled : SHORT{0};
    }
    return 0;
}
