// Inside the layer: what assistive technology hears of the frame's menus and bars.
#pragma once

// Installs, once, the accessibility of menus and control bars:
// - a menu item is named by its text without the key name after "\t" and without the
//   mnemonic mark; the key is the item's key binding;
// - a control bar is named as the View menu item that shows and hides it (the item's
//   command is the bar's window id); a toolbar's separators are separators.
void AfxInstallFrameAccessibility();
