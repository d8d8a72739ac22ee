// The keyboard in a modeless dialog (the form): the dialog manager's own keys, with one mend.
#pragma once

#include "system/win32_api.h"

// Gives a key message for a window inside the dialog to the dialog manager (IsDialogMessageW):
// Tab and Shift+Tab go through the tab stops, the arrow keys through the controls of a group,
// Enter presses the default button. The dialog manager's arrow keys stop on a label or a group
// box, too, where the focus shows nowhere and the next arrow key may not move it on; here they
// go on past such controls in the same direction. TRUE when the dialog manager took the message.
BOOL AfxDialogKeys(HWND dialog, Win32MSG& msg);
