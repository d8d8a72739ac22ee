// Which side of its frame a control bar docks on.
#pragma once

#include "layer/afx_types.h"

class CControlBar;

// The side (CBRS_ALIGN_*) where DockControlBar puts the bar: the side of dock bar nDockBarID
// (AFX_IDW_DOCKBAR_*) if both the bar and the frame allow it, else the first allowed side that
// the bar's own style asks for, else the first side both allow (top, bottom, left, right). 0
// when they allow none.
DWORD AfxChooseDockSide(const CControlBar& bar, DWORD frameDockStyle, UINT nDockBarID);
