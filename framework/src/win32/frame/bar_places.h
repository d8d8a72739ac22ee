// Where the frame's control bars stand: docked along a side of the frame's client area, or
// floating in a small frame window of their own (the "mini frame", owned by the frame). The
// toolbar is the common controls' own; the realisation lays it out in one row, one column, or
// rows that wrap in its floating window, and gives it a gripper to drag it by.
#pragma once

#include <vector>

#include "system/win32_api.h"

// How wide the gripper is along the bar's leading edge while docked.
constexpr int kGripperSize = 8;

// The floating window that holds a bar, or null while the bar is docked.
HWND AfxMiniFrameOf(HWND hBar);
// The bars that float in windows the frame owns.
std::vector<HWND> AfxFloatingBars(HWND hFrame);

// Lays the toolbar's buttons out for its side: one row for the top and bottom, one column for
// the left and right; the size of the bar's window that holds them, gripper included.
SIZE AfxLayOutDockedToolBar(HWND hToolBar, DWORD side);
// Puts the bar into a floating window at the point (screen coordinates).
void AfxFloatControlBar(CControlBar* pBar, POINT topLeft);
// Takes the bar out of its floating window, back into the frame (DockControlBar calls it).
void AfxUnfloatControlBar(CControlBar* pBar, CFrameWnd* pFrame);
// Follows the mouse while the user drags the bar (its gripper or its floating window's caption)
// from `start`: dropped near a side of the frame's client area that both allow, the bar docks
// there; elsewhere it floats where it was dropped. Escape puts it back.
void AfxDragControlBar(CControlBar* pBar, POINT start);
// The toolbar's own handling as a docked bar: its gripper, dragging it, showing and hiding its
// floating window with it.
LRESULT AfxToolBarBehaviour(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
