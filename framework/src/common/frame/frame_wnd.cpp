// The frame window's part that is the same on every platform: creating it from resources, the
// command route, the active view and the title.
#include "layer/frame_wnd.h"

#include <string>
#include <utility>

#include "core/layer_messages.h"
#include "layer/afx_ids.h"
#include "layer/app.h"
#include "layer/document.h"
#include "layer/resources.h"
#include "layer/view.h"
#include "windows/accelerators.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_MESSAGE(WM_INITMENUPOPUP, &CFrameWnd::OnInitMenuPopupMessage)
ON_MESSAGE(WM_MENUSELECT, &CFrameWnd::OnMenuSelectMessage)
ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu)
ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CFrameWnd::OnBarCheck)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, &CFrameWnd::OnUpdateKeyIndicator)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, &CFrameWnd::OnUpdateKeyIndicator)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, &CFrameWnd::OnUpdateKeyIndicator)
END_MESSAGE_MAP()

CFrameWnd::~CFrameWnd() = default;

// The title is the first line of the string resource nIDResource. The same id is used for help,
// for accelerators, and is stored as the pending menu, which is not applied here.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
    m_nIDHelp = nIDResource;
    const char* text = AfxFindString(nIDResource);
    const std::string full = text != nullptr ? text : "";
    m_strTitle = CString(full.substr(0, full.find('\n')));
    LoadAccelTable(nIDResource);
    m_nIDMenuPending = nIDResource;
    return Create(nullptr, m_strTitle, dwDefaultStyle,
                  RECT{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT}, pParentWnd,
                  nullptr, 0, pContext);
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                       const RECT& rect, CWnd* pParentWnd, LPCTSTR /*lpszMenuName*/,
                       DWORD dwExStyle, CCreateContext* pContext) {
    m_strTitle = lpszWindowName;
    // A left edge of CW_USEDEFAULT makes all four values default; otherwise the rectangle's
    // corners become a position plus width and height.
    const bool useDefault = rect.left == CW_USEDEFAULT;
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle,
                    useDefault ? CW_USEDEFAULT : rect.left, useDefault ? CW_USEDEFAULT : rect.top,
                    useDefault ? CW_USEDEFAULT : rect.right - rect.left,
                    useDefault ? CW_USEDEFAULT : rect.bottom - rect.top,
                    pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, 0, pContext);
}

// A view is made as the first pane only when the context names a view class. With no context there
// is no client window, and creation still succeeds.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT /*lpcs*/, CCreateContext* pContext) {
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr) {
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    }
    return TRUE;
}

// Destroying the application's main window clears its pointer and posts a quit message; destroying
// any other frame leaves the application running.
void CFrameWnd::OnDestroy() {
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        AfxPostQuitMessage(0);
    }
}

// The frame deletes itself once its window is gone, so it must be allocated with new, and no
// pointer to it may be used afterwards.
void CFrameWnd::PostNcDestroy() {
    delete this;
}

// Commands go to the active view first, then to this frame's own message map, and finally to the
// application.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// bNotify is ignored. Focus moves only when the view already has a window.
void CFrameWnd::SetActiveView(CView* pViewNew, BOOL /*bNotify*/) {
    m_pViewActive = pViewNew;
    if (pViewNew != nullptr && pViewNew->m_hWnd != nullptr) {
        pViewNew->SetFocus();
    }
}

CDocument* CFrameWnd::GetActiveDocument() const {
    return m_pViewActive != nullptr ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* /*pDoc*/, BOOL bMakeVisible) {
    if (m_pViewActive == nullptr) {
        // With no active view yet, the first pane becomes the active view, but only if it is a
        // CView.
        if (CWnd* pane = GetDlgItem(static_cast<int>(AFX_IDW_PANE_FIRST))) {
            m_pViewActive = dynamic_cast<CView*>(pane);
        }
    }
    // Every descendant window, not only the direct children, receives WM_INITIALUPDATE.
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    if (m_pViewActive != nullptr) {
        SetActiveView(m_pViewActive);
    }
    if (bMakeVisible) {
        // The show state the program was started with is for the main window's first
        // showing; later New and Open leave a shown window as the user has put it.
        CWinApp* app = AfxGetApp();
        if (app != nullptr && this == app->m_pMainWnd && app->m_nCmdShow != -1) {
            // std::exchange uses the start-up show state once and sets it to -1, so later calls
            // take the branches below.
            ShowWindow(std::exchange(app->m_nCmdShow, -1));
        } else if (IsIconic()) {
            ShowWindow(SW_RESTORE);
        } else if (!IsWindowVisible()) {
            ShowWindow(SW_SHOW);
        }
    }
    OnUpdateFrameTitle(TRUE);
}

// With the title "Editor" and the document "Report", the caption is "Report - Editor" under
// FWS_PREFIXTITLE and "Editor - Report" without it. With no active document, or without
// FWS_ADDTOTITLE, the caption is the title alone.
void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CDocument* doc = GetActiveDocument();
    CString caption = m_strTitle;
    if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) != 0 && doc != nullptr) {
        caption = (GetStyle() & FWS_PREFIXTITLE) != 0 ? doc->GetTitle() + " - " + m_strTitle
                                                      : m_strTitle + " - " + doc->GetTitle();
    }
    // Only a change is written: the caption is refreshed whenever the program is idle.
    CString current;
    GetWindowText(current);
    if (!(current == caption)) {
        SetWindowText(caption);
    }
}

// An id with no accelerators leaves the table empty and returns FALSE.
BOOL CFrameWnd::LoadAccelTable(UINT nIDResource) {
    m_accelTable = AfxFindAccelerators(nIDResource);
    return !m_accelTable.empty();
}

// When a message matches an accelerator, the translation's result is returned and the base class
// never sees the message.
BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (FindAccelerator(pMsg) != nullptr) {
        return AfxTranslateAccelerator(this, m_accelTable, pMsg);
    }
    return CWnd::PreTranslateMessage(pMsg);
}
