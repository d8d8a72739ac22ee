// A window's messages, the same on every platform: the window procedure hands each message to
// the window's message table, WM_COMMAND to the command route, and the rest to the window
// class's own behaviour (DefWindowProc, which each realisation gives).
#include "layer/wnd.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace {

// The innermost message any window is handling: the one a handler's Default() passes
// on, and AfxGetCurrentMessage's. It lives on the stack of the window procedure, not in
// the window's object, which the handler may have deleted (a frame that closes).
const MSG* g_innermostMessage = nullptr;

class CurrentMessage {
public:
    explicit CurrentMessage(const MSG& msg) : m_msg(msg), m_outer(g_innermostMessage) {
        g_innermostMessage = &m_msg;
    }
    ~CurrentMessage() { g_innermostMessage = m_outer; }
    CurrentMessage(const CurrentMessage&) = delete;
    CurrentMessage& operator=(const CurrentMessage&) = delete;

private:
    MSG m_msg;
    const MSG* m_outer;
};

// The update request that a menu or key command is asked before it runs: it has no menu item
// or button to change, and only records whether the command is enabled.
class CEnableStateCmdUI : public CCmdUI {
public:
    BOOL m_bEnabled = TRUE;

protected:
    void ApplyEnable(BOOL bOn) override { m_bEnabled = bOn; }
};

}  // namespace

const MSG* AfxGetCurrentMessage() {
    return g_innermostMessage;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    CurrentMessage current(MSG{m_hWnd, message, wParam, lParam});
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) {
        result = DefWindowProc(message, wParam, lParam);
    }
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0);
    if (entry == nullptr) {
        return FALSE;
    }
    AFX_MSGCALL call;
    call.wParam = wParam;
    call.lParam = lParam;
    if (!entry->pfn(this, call)) {
        return FALSE;
    }
    *pResult = call.lResult;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT nID = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    if (lParam == 0) {
        // A menu or accelerator command: a disabled command does nothing, but the
        // key or click is still taken.
        nCode = CN_COMMAND;
        CEnableStateCmdUI state;
        state.m_nID = nID;
        state.DoUpdate(this, TRUE);
        if (!state.m_bEnabled) {
            return TRUE;
        }
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::PreTranslateMessage(MSG* /*pMsg*/) {
    return FALSE;
}

int CWnd::OnCreate(LPCREATESTRUCT /*lpCreateStruct*/) {
    return static_cast<int>(Default());
}

void CWnd::OnClose() {
    Default();
}

LRESULT CWnd::Default() {
    const MSG* msg = g_innermostMessage;
    return msg != nullptr ? DefWindowProc(msg->message, msg->wParam, msg->lParam) : 0;
}
