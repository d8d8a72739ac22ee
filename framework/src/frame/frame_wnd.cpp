/*
 * Implements the frame window on a QMainWindow widget registered as its own window class.
 * LoadFrame takes the title, accelerators and a pending menu id from one resource id. It then goes
 * through Create and CreateEx; PreCreateWindow registers the class and fixes styles, and OnCreate
 * builds the menu bar, the icon and the view. Commands go first to the active view, then to the
 * frame's own map, then to the application. InitialUpdateFrame sends the views their first update,
 * activates one, shows the frame and sets the caption. The frame object deletes itself after its
 * window is destroyed.
 */
#include "layer/frame_wnd.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <string>
#include <utility>

#include "core/layer_messages.h"
#include "frame/dib_image.h"
#include "frame/menu_bar.h"
#include "layer/afx_ids.h"
#include "layer/app.h"
#include "layer/document.h"
#include "layer/resources.h"
#include "layer/view.h"
#include "windows/accelerators.h"
#include "windows/window_class.h"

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

namespace {

// The class name PreCreateWindow puts in when the caller names none.
constexpr const char* kFrameClass = "AfxFrame";

// The frame's widget. The status bar shows what the frame sends it, not the status
// tips that Qt derives from actions; the bars are shown and hidden through the View
// menu, not through a menu of Qt's own.
class AfxMainWindow : public QMainWindow {
public:
    explicit AfxMainWindow(QWidget* parent) : QMainWindow(parent) {}
    // Returning nullptr removes the context menu Qt would offer for showing and hiding bars.
    QMenu* createPopupMenu() override { return nullptr; }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::StatusTip) {
            // Swallowing StatusTip keeps Qt from writing an action's status tip over the frame's
            // own message.
            return true;
        }
        return QMainWindow::event(event);
    }
};

void RegisterFrameClass() {
    // A function-local static is initialized once, so the class is registered on the first
    // PreCreateWindow only.
    static const bool registered = [] {
        AfxRegisterWindowClass(
            WindowClass{kFrameClass,
                        [](const CREATESTRUCT& /*cs*/, QWidget* parent) -> QWidget* {
                            auto* window = new AfxMainWindow(parent);
                            // Closing the window does not make Qt delete the widget.
                            window->setAttribute(Qt::WA_DeleteOnClose, false);
                            return window;
                        },
                        nullptr, nullptr});
        return true;
    }();
    (void)registered;
}

}  // namespace

CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext) {
    m_nIDHelp = nIDResource;
    const char* text = AfxFindString(nIDResource);
    const std::string full = text != nullptr ? text : "";
    // The title is the resource text before the first newline: "Editor\nDoc" gives "Editor". A
    // missing string gives an empty title, and a text without a newline is taken whole.
    m_strTitle = CString(full.substr(0, full.find('\n')));
    LoadAccelTable(nIDResource);
    // The menu id is kept until OnCreate, when the widget it is built into exists.
    m_nIDMenuPending = nIDResource;
    return Create(nullptr, m_strTitle, dwDefaultStyle,
                  RECT{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT}, pParentWnd,
                  nullptr, 0, pContext);
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                       const RECT& rect, CWnd* pParentWnd, LPCTSTR /*lpszMenuName*/,
                       DWORD dwExStyle, CCreateContext* pContext) {
    m_strTitle = lpszWindowName;
    // Only left is checked. If it is CW_USEDEFAULT, all four values are passed as CW_USEDEFAULT;
    // otherwise the corners become a size, so {10,20,410,320} gives x 10, y 20, width 400, height
    // 300.
    const bool useDefault = rect.left == CW_USEDEFAULT;
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle,
                    useDefault ? CW_USEDEFAULT : rect.left, useDefault ? CW_USEDEFAULT : rect.top,
                    useDefault ? CW_USEDEFAULT : rect.right - rect.left,
                    useDefault ? CW_USEDEFAULT : rect.bottom - rect.top,
                    pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, 0, pContext);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    RegisterFrameClass();
    if (cs.lpszClass == nullptr) {
        cs.lpszClass = kFrameClass;
    }
    if ((cs.style & static_cast<LONG>(FWS_ADDTOTITLE)) != 0) {
        // Adding the document to the title also puts it first, so OnUpdateFrameTitle writes "Doc -
        // App".
        cs.style |= static_cast<LONG>(FWS_PREFIXTITLE);
    }
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    AfxInstallKeyTranslation();
    // std::exchange clears the pending id, so the menu and icon are installed only once.
    if (const UINT id = std::exchange(m_nIDMenuPending, 0); id != 0) {
        auto* window = qobject_cast<QMainWindow*>(m_hWnd);
        // The menu bar is filled only when the widget is a QMainWindow and the resource has a menu
        // with entries.
        if (const auto menu = AfxFindMenu(id); window != nullptr && !menu.empty()) {
            AfxFillMenuBar(window->menuBar(), menu, m_hWnd);
        }
        if (const QIcon icon = AfxLoadIcon(id); !icon.isNull()) {
            m_hWnd->setWindowIcon(icon);
        }
    }
    // lpCreateParams carries the context given to Create; if the client area cannot be made, -1
    // aborts creation.
    auto* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    return OnCreateClient(lpCreateStruct, context) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT /*lpcs*/, CCreateContext* pContext) {
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr) {
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    }
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    // An object of the run-time class that is not a CWnd is deleted and no view is made.
    CObject* object = pContext->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(object);
    if (view == nullptr) {
        delete object;
        return nullptr;
    }
    // A view whose window came to exist deletes itself when it goes (PostNcDestroy).
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{}, this, nID, pContext)) {
        return nullptr;
    }
    if (auto* window = qobject_cast<QMainWindow*>(m_hWnd)) {
        // The view becomes the central widget, so it fills the space between the bars.
        window->setCentralWidget(view->m_hWnd);
    }
    return view;
}

void CFrameWnd::OnDestroy() {
    // Destroying the main frame clears the application's pointer to it and posts a quit with code
    // 0, which ends the message loop.
    if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        AfxPostQuitMessage(0);
    }
}

void CFrameWnd::PostNcDestroy() {
    // The frame deletes itself, so it must have been allocated with new.
    delete this;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The first handler that takes the command wins: the active view, then this frame's map, then
    // the application.
    if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::RecalcLayout(BOOL /*bNotify*/) {
    if (m_hWnd != nullptr && m_hWnd->layout() != nullptr) {
        // invalidate followed by activate makes the layout recompute at once; bNotify is not used.
        m_hWnd->layout()->invalidate();
        m_hWnd->layout()->activate();
    }
}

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
        // Without an active view, the child with id AFX_IDW_PANE_FIRST, the id OnCreateClient
        // gives the view, is taken if it is a CView.
        if (CWnd* pane = GetDlgItem(static_cast<int>(AFX_IDW_PANE_FIRST))) {
            m_pViewActive = dynamic_cast<CView*>(pane);
        }
    }
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    if (m_pViewActive != nullptr) {
        SetActiveView(m_pViewActive);
    }
    if (bMakeVisible) {
        // The show state the program was started with is for the main window's first
        // showing; later New and Open leave a shown window as the user has put it.
        CWinApp* app = AfxGetApp();
        if (app != nullptr && this == app->m_pMainWnd && app->m_nCmdShow != -1) {
            // m_nCmdShow becomes -1 after use, so only the main frame's first showing uses the
            // start-up show state.
            ShowWindow(std::exchange(app->m_nCmdShow, -1));
        } else if (IsIconic()) {
            ShowWindow(SW_RESTORE);
        } else if (!IsWindowVisible()) {
            ShowWindow(SW_SHOW);
        }
    }
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CDocument* doc = GetActiveDocument();
    CString caption = m_strTitle;
    if (bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) != 0 && doc != nullptr) {
        // With title "App" and document "Doc", FWS_PREFIXTITLE gives "Doc - App", and without it
        // "App - Doc".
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

BOOL CFrameWnd::LoadAccelTable(UINT nIDResource) {
    m_accelTable = AfxFindAccelerators(nIDResource);
    // TRUE only when the resource had at least one accelerator.
    return !m_accelTable.empty();
}

const ACCEL* CFrameWnd::FindAccelerator(const MSG* pMsg) const {
    if (m_accelTable.empty() || m_hWnd == nullptr || pMsg == nullptr || pMsg->hwnd == nullptr) {
        return nullptr;
    }
    // Keys of the frame's own window only: not those of a dialog it owns or of a bar
    // floating in a window of its own, nor any while a modal window is up.
    QWidget* modal = QApplication::activeModalWidget();
    // window() is the top-level widget the key came from, so keys typed in another top-level
    // window, while the frame is disabled, or under someone else's modal window find nothing.
    if (pMsg->hwnd->window() != m_hWnd || !m_hWnd->isEnabled() ||
        (modal != nullptr && modal != m_hWnd)) {
        return nullptr;
    }
    return AfxFindAccelerator(m_accelTable, pMsg);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (FindAccelerator(pMsg) != nullptr) {
        // A matching key is turned into a command here; any other message goes on to the base
        // class.
        return AfxTranslateAccelerator(this, m_accelTable, pMsg);
    }
    return CWnd::PreTranslateMessage(pMsg);
}
