// The status bar's panes as the layer keeps them, the same on every realisation: their ids,
// styles and texts, and their update at idle time. Each realisation shows a pane (ShowPane) in
// its own status bar.
#include "layer/frame_wnd.h"
#include "layer/status_bar.h"

namespace {

// A pane's update request.
class CStatusCmdUI : public CCmdUI {
public:
    // The bar whose pane is updated; it must be set before DoUpdate, since each Apply method uses
    // it without checking.
    CStatusBar* m_pBar = nullptr;

protected:
    // Enabling clears SBPS_DISABLED and disabling sets it; other style bits are kept.
    void ApplyEnable(BOOL bOn) override {
        const UINT style = m_pBar->GetPaneStyle(static_cast<int>(m_nIndex));
        m_pBar->SetPaneStyle(static_cast<int>(m_nIndex),
                             bOn ? style & ~SBPS_DISABLED : style | SBPS_DISABLED);
    }
    // Any non-zero check state shows the pane popped out, so 1 and 2 look the same.
    void ApplyCheck(int nCheck) override {
        const UINT style = m_pBar->GetPaneStyle(static_cast<int>(m_nIndex));
        m_pBar->SetPaneStyle(static_cast<int>(m_nIndex),
                             nCheck != 0 ? style | SBPS_POPOUT : style & ~SBPS_POPOUT);
    }
    void ApplyText(LPCTSTR lpszText) override {
        m_pBar->SetPaneText(static_cast<int>(m_nIndex), lpszText);
    }
};

}  // namespace

// An index outside the panes gives (UINT)-1 rather than a valid id.
UINT CStatusBar::GetItemID(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].id
                                              : static_cast<UINT>(-1);
}

// The first pane with the id wins when ids repeat; -1 means none has it.
int CStatusBar::CommandToIndex(UINT nIDFind) const {
    for (size_t i = 0; i < m_panes.size(); ++i) {
        if (m_panes[i].id == nIDFind) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
    // When the index is out of range, all three outputs are zeroed so callers never read stale
    // values.
    if (nIndex < 0 || nIndex >= GetCount()) {
        nID = 0;
        nStyle = 0;
        cxWidth = 0;
        return;
    }
    const Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    nID = pane.id;
    nStyle = pane.style;
    cxWidth = pane.cxText;
}

UINT CStatusBar::GetPaneStyle(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].style : 0;
}

// The pane is redrawn only when its style actually changes, which keeps the update at every idle
// pass cheap.
void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
    if (nIndex >= 0 && nIndex < GetCount() &&
        m_panes[static_cast<size_t>(nIndex)].style != nStyle) {
        m_panes[static_cast<size_t>(nIndex)].style = nStyle;
        ShowPane(nIndex);
    }
}

CString CStatusBar::GetPaneText(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].text
                                              : CString();
}

// bUpdate is ignored: the pane is always shown again at once.
BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL /*bUpdate*/) {
    if (nIndex < 0 || nIndex >= GetCount()) {
        return FALSE;
    }
    m_panes[static_cast<size_t>(nIndex)].text = lpszNewText;
    ShowPane(nIndex);
    return TRUE;
}

// One request object is reused for every pane, with its index and id reset each time.
void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL /*bDisableIfNoHandler*/) {
    CStatusCmdUI state;
    state.m_pBar = this;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        const UINT id = m_panes[static_cast<size_t>(i)].id;
        // Separator panes have no command, so they are never offered to handlers.
        if (id == ID_SEPARATOR) {
            continue;
        }
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = id;
        // A pane without an update handler keeps its state: panes are not commands.
        state.DoUpdate(pTarget, FALSE);
    }
}
