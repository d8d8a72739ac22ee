// The system's headers, for the Win32 realisation. Every file of it includes this one and never
// <windows.h> itself.
//
// The layer's public face names some things as the system does (BOOL, RECT, MSG, WM_CREATE,
// SendMessage ...), so the two cannot simply meet in one file. Here the layer's headers come
// first; then the system's, with the few types that the layer defines differently renamed on
// the way in (the system's RECT is Win32RECT here, its MSG Win32MSG, ...), and the system's
// A/W function names that clash with the layer's members taken away again: a file calls the
// system's wide functions by their full names (::SendMessageW). The constants that both define
// have the same values (the layer's headers were written to the system's numbers), so the
// system's macros that now stand for them change nothing.
#pragma once

#include "layer/afx_ids.h"
#include "layer/afx_messages.h"
#include "layer/afx_styles.h"
#include "layer/afx_types.h"
#include "layer/app.h"
#include "layer/cmd_target.h"
#include "layer/command_line_info.h"
#include "layer/control_bar.h"
#include "layer/controls.h"
#include "layer/create_context.h"
#include "layer/cstring.h"
#include "layer/dc.h"
#include "layer/dialog.h"
#include "layer/doc_manager.h"
#include "layer/doc_template.h"
#include "layer/document.h"
#include "layer/exception.h"
#include "layer/file.h"
#include "layer/form_view.h"
#include "layer/frame_wnd.h"
#include "layer/keyboard.h"
#include "layer/menu.h"
#include "layer/message_box.h"
#include "layer/message_map.h"
#include "layer/object.h"
#include "layer/print_info.h"
#include "layer/resources.h"
#include "layer/scroll_view.h"
#include "layer/status_bar.h"
#include "layer/toolbar.h"
#include "layer/view.h"
#include "layer/wnd.h"

// The common part's own headers that the realisation uses, for the same reason.
#include "app/profile_backend.h"
#include "controls/control_classes.h"
#include "controls/dialog_init.h"
#include "core/layer_messages.h"
#include "files/file_dialog.h"
#include "files/open_flags.h"
#include "files/path_names.h"
#include "frame/dock_side.h"
#include "printing/print_dialog.h"
#include "printing/print_job.h"
#include "printing/print_preview.h"
#include "windows/accelerators.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef STRICT
#define STRICT
#endif
#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#define DWORD Win32DWORD
#define LONG Win32LONG
#define LPTSTR Win32LPTSTR
#define LPCTSTR Win32LPCTSTR
#define RECT Win32RECT
#define POINT Win32POINT
#define SIZE Win32SIZE
#define MSG Win32MSG
#define ACCEL Win32ACCEL
#define CREATESTRUCT Win32CREATESTRUCT
#define LPCREATESTRUCT Win32LPCREATESTRUCT
// The system's headers build these two names by pasting a W onto the renamed ones.
#define Win32CREATESTRUCTW CREATESTRUCTW
#define Win32LPCREATESTRUCTW LPCREATESTRUCTW
// The layer's GetKeyState is the realisation's own, read from the thread's key state.
#define GetKeyState Win32GetKeyState

// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <cderr.h>
#include <commdlg.h>
#include <winspool.h>
#include <shellapi.h>
// clang-format on

#undef DWORD
#undef LONG
#undef LPTSTR
#undef LPCTSTR
#undef RECT
#undef POINT
#undef SIZE
#undef MSG
#undef ACCEL
#undef CREATESTRUCT
#undef LPCREATESTRUCT
#undef Win32CREATESTRUCTW
#undef Win32LPCREATESTRUCTW
#undef GetKeyState

// The system's A/W names that the layer's classes have as members.
#undef AppendMenu
#undef CreateDialog
#undef DefWindowProc
#undef DrawText
#undef GetMenuString
#undef GetObject
#undef GetPrinter
#undef GetWindowText
#undef GetWindowTextLength
#undef InsertMenu
#undef LoadBitmap
#undef LoadMenu
#undef LoadString
#undef MessageBox
#undef ModifyMenu
#undef PostMessage
#undef SendMessage
#undef SetWindowText
