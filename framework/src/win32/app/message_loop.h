// The message loop's work on one message, shared by the application's loop and by whoever runs
// messages while waiting (a test that drives the windows).
#pragma once

#include "system/win32_api.h"

// Keys pass PreTranslateMessage first (the application's, else the windows' from the key's
// window up: a frame translates its accelerators there); then keys for a window inside a
// modeless dialog (the form) go to the dialog manager (controls/dialog_keys.h), which moves the
// focus with Tab and the arrow keys. TRUE when the message has been taken.
BOOL AfxPreTranslateMessage(Win32MSG& msg);

// Runs the messages waiting in the thread's queue (none waits for more); FALSE once WM_QUIT
// has come, which stays in the queue for the loop that ends on it.
BOOL AfxPumpWaitingMessages();
