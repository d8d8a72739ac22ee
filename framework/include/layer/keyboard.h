// The keyboard as the program sees it: a handler asks GetKeyState while it handles a
// key or a command, for example whether Shift is held or Caps Lock is on.
//
//   if (GetKeyState(VK_SHIFT) < 0) { ... }                         // held down
//   if ((GetKeyState(VK_CAPITAL) & KEYSTATE_TOGGLED) != 0) { ... }  // light on
#pragma once

#include "layer/afx_types.h"

// The bits of a key's state.
constexpr SHORT KEYSTATE_DOWN = static_cast<SHORT>(0x8000);
constexpr SHORT KEYSTATE_TOGGLED = 0x0001;

// KEYSTATE_DOWN (the sign bit) while the key is held down (Shift, Ctrl and Alt, as the
// key being handled reports them); KEYSTATE_TOGGLED while a lock key (VK_CAPITAL,
// VK_NUMLOCK, VK_SCROLL) is on. A lock key reads as off where the display does not
// tell its state.
SHORT GetKeyState(int nVirtKey);
