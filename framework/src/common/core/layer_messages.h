// Messages that the layer sends to its own windows, in the range above WM_USER that it
// reserves: a frame tells its views to do their initial update, the message pane what to
// show, and the idle loop the bars and the caption to bring themselves up to date.
#pragma once

#include "layer/afx_types.h"

constexpr UINT WM_SETMESSAGESTRING = 0x0362;
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
constexpr UINT WM_INITIALUPDATE = 0x0364;
