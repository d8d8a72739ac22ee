// The framework's own message boxes: owned by the main window, captioned with the
// application's name. One call shows the box and returns the button pressed.
//
//   if (AfxMessageBox("Discard the changes?", MB_YESNO | MB_ICONQUESTION) == IDYES) { ... }
//   AfxMessageBox(IDP_CANNOT_OPEN);  // the text of a string resource
#pragma once

#include "layer/afx_messages.h"
#include "layer/afx_types.h"
#include "layer/cstring.h"

int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK | MB_ICONWARNING);
// The text of string nIDPrompt; a missing string shows as empty.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK | MB_ICONWARNING);

// String nIDS with every "%1" replaced by lpsz1.
void AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1);
