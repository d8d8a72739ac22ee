/*
 * Turns a dock bar's id into the frame side it stands for, and chooses the side a bar docks on
 * from what both the bar and its frame allow, trying the requested dock bar's side first.
 */
#include "frame/dock_side.h"

#include "layer/afx_ids.h"
#include "layer/control_bar.h"

namespace {

DWORD SideOfDockBar(UINT nDockBarID) {
    switch (nDockBarID) {
        case AFX_IDW_DOCKBAR_TOP:
            return CBRS_ALIGN_TOP;
        case AFX_IDW_DOCKBAR_BOTTOM:
            return CBRS_ALIGN_BOTTOM;
        case AFX_IDW_DOCKBAR_LEFT:
            return CBRS_ALIGN_LEFT;
        case AFX_IDW_DOCKBAR_RIGHT:
            return CBRS_ALIGN_RIGHT;
        default:
            // Any id other than the four dock bars maps to no side, so the choice falls back to
            // the styles.
            return 0;
    }
}

// The first side of top, bottom, left, right that `sides` holds.
DWORD FirstSide(DWORD sides) {
    for (DWORD side : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT}) {
        if ((sides & side) != 0) {
            return side;
        }
    }
    return 0;
}

}  // namespace

// For example, a bar allowing left and right in a frame allowing every side, sent to the top dock
// bar: the top side is not allowed, so the result is right if the bar's style asks for right, and
// otherwise left.
DWORD AfxChooseDockSide(const CControlBar& bar, DWORD frameDockStyle, UINT nDockBarID) {
    const DWORD allowed = bar.m_dwDockStyle & frameDockStyle;
    DWORD side = SideOfDockBar(nDockBarID) & allowed;
    if (side == 0) {
        side = FirstSide(bar.m_dwStyle & allowed);
    }
    if (side == 0) {
        side = FirstSide(allowed);
    }
    return side;
}
