// The frame's menus and message pane: the prompts of highlighted items and the idle text.
// (Command enabling when a drop-down menu opens walks the menu's items: qt/frame/menu_popup.cpp.)
#include <cstdint>
#include <string>

#include "core/layer_messages.h"
#include "layer/frame_wnd.h"
#include "layer/menu.h"
#include "layer/resources.h"

// A closed menu (exactly MF_MENU_CLOSED with no menu handle) brings back the idle prompt.
// Separators, popups and item 0 show an empty prompt, and any other item shows its own.
void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) {
    if (nFlags == MF_MENU_CLOSED && hSysMenu == nullptr) {
        m_nIDTracking = AFX_IDS_IDLEMESSAGE;
    } else if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP)) != 0) {
        m_nIDTracking = 0;
    } else {
        m_nIDTracking = nItemID;
    }
    SendMessage(WM_SETMESSAGESTRING, m_nIDTracking);
}

// lParam carries two values: its low word is passed as the item index and its high word as the
// flag.
LRESULT CFrameWnd::OnInitMenuPopupMessage(WPARAM wParam, LPARAM lParam) {
    OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)),
                    LOWORD(static_cast<std::uintptr_t>(lParam)),
                    HIWORD(static_cast<std::uintptr_t>(lParam)));
    return 0;
}

// wParam packs the item id in its low word and the menu flags in its high word.
LRESULT CFrameWnd::OnMenuSelectMessage(WPARAM wParam, LPARAM lParam) {
    OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
    return 0;
}

CWnd* CFrameWnd::GetMessageBar() const {
    return GetDlgItem(static_cast<int>(AFX_IDW_STATUS_BAR));
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText) {
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID) {
    SendMessage(WM_SETMESSAGESTRING, nID);
}

// The prompt is the string resource up to its first newline, so "Open a file\nOpen" gives "Open a
// file". A missing string gives an empty prompt.
void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const {
    const char* text = AfxFindString(nID);
    const std::string full = text != nullptr ? text : "";
    rMessage = CString(full.substr(0, full.find('\n')));
}

// Text passed in lParam takes precedence over the id. The previous id is returned either way, but
// the shown and tracked ids change only when a message bar exists.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
    const auto nID = static_cast<UINT>(wParam);
    const UINT previous = m_nIDLastMessage;
    if (CWnd* bar = GetMessageBar()) {
        CString message;
        if (lParam != 0) {
            message = reinterpret_cast<LPCTSTR>(lParam);
        } else if (nID != 0) {
            GetMessageString(nID, message);
        }
        bar->SetWindowText(message);
        m_nIDLastMessage = nID;
        m_nIDTracking = nID;
    }
    return previous;
}

// A prompt is sent only when the tracked id differs from the one last shown. The caption is also
// refreshed on every idle pass.
LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    if (m_nIDTracking != m_nIDLastMessage) {
        SendMessage(WM_SETMESSAGESTRING, m_nIDTracking);
    }
    OnUpdateFrameTitle(TRUE);
    return 0;
}
