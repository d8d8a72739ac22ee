// A user at the program's windows, the same for every realisation: a test that drives the
// program through the layer's public face names its controls by their windows (CWnd) and
// acts on them here. Each realisation has its own driver, with real events: on Qt, Qt's mouse
// and key events to the widgets (ui_driver_qt.cpp); on Win32, real messages posted to the real
// windows with the message loop running (ui_driver_win32.cpp). A message box that an action
// raises is read and closed with its button, and reported, so that none is left waiting.
//
//   const std::vector<BoxSeen> boxes = ui::Click(*view->GetDlgItem(IDC_BUTTON_CALC_CDV));
//   ui::TypeInto(*view->GetDlgItem(IDC_EDIT_CLOCK), "133000000");
//   ui::Key({VK_TAB, ui::kShift});
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "layer/afx_types.h"

class CWnd;

// What a message box showed before the driver closed it.
struct BoxSeen {
    std::string title;
    std::string text;
    bool hasIcon = false;
    bool okOnly = false;
    bool ownedByTheWindow = false;  // owned by the window the action was done in
};

namespace ui {

// Keys held with a key, and the keypad's Enter (VK_RETURN on the keypad).
enum Modifier : unsigned { kNone = 0, kShift = 1, kControl = 2, kAlt = 4, kKeypad = 8 };

struct KeyStroke {
    WORD key;  // a virtual-key code (VK_TAB, 'N', ...)
    unsigned modifiers = kNone;
};

// The arrow keys' virtual-key codes.
constexpr WORD kKeyLeft = 0x25;
constexpr WORD kKeyUp = 0x26;
constexpr WORD kKeyRight = 0x27;
constexpr WORD kKeyDown = 0x28;

// Makes the top-level window the active one, and waits until it is.
void Activate(CWnd& window);
// Runs what the events so far have left to do (and nothing that waits for more).
void Settle();

// A left click at the control's centre. The boxes it raised, closed with their OK button.
std::vector<BoxSeen> Click(CWnd& control);
// A key pressed and released on the window with the focus.
std::vector<BoxSeen> Key(KeyStroke stroke);
// Drops the combo box's list down with a click on its arrow and clicks item `index` in it.
void Pick(CWnd& comboBox, int index);
// Clicks into the field (an edit box, or a combo box's own field), selects its text and types
// over it; an empty text deletes the selection.
void TypeInto(CWnd& field, std::string_view text);
// The control of the dialog (a form) that has the focus: its direct child that holds it. Null
// for none.
CWnd* FocusedControl(CWnd& dialog);

}  // namespace ui
