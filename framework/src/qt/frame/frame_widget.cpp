// The frame on Qt: its window is a QMainWindow, which holds the menu bar, the bars and the view.
#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <utility>

#include "frame/dib_image.h"
#include "frame/menu_bar.h"
#include "layer/create_context.h"
#include "layer/frame_wnd.h"
#include "layer/resources.h"
#include "windows/accelerators.h"
#include "windows/window_class.h"

namespace {

constexpr const char* kFrameClass = "AfxFrame";

// The frame's widget. The status bar shows what the frame sends it, not the status
// tips that Qt derives from actions; the bars are shown and hidden through the View
// menu, not through a menu of Qt's own.
class AfxMainWindow : public QMainWindow {
public:
    explicit AfxMainWindow(QWidget* parent) : QMainWindow(parent) {}
    QMenu* createPopupMenu() override { return nullptr; }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::StatusTip) {
            return true;
        }
        return QMainWindow::event(event);
    }
};

void RegisterFrameClass() {
    static const bool registered = [] {
        AfxRegisterWindowClass(
            WindowClass{kFrameClass,
                        [](const CREATESTRUCT& /*cs*/, QWidget* parent) -> QWidget* {
                            auto* window = new AfxMainWindow(parent);
                            window->setAttribute(Qt::WA_DeleteOnClose, false);
                            return window;
                        },
                        nullptr, nullptr});
        return true;
    }();
    (void)registered;
}

}  // namespace

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    RegisterFrameClass();
    if (cs.lpszClass == nullptr) {
        cs.lpszClass = kFrameClass;
    }
    if ((cs.style & static_cast<LONG>(FWS_ADDTOTITLE)) != 0) {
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
    if (const UINT id = std::exchange(m_nIDMenuPending, 0); id != 0) {
        auto* window = qobject_cast<QMainWindow*>(m_hWnd);
        if (const auto menu = AfxFindMenu(id); window != nullptr && !menu.empty()) {
            AfxFillMenuBar(window->menuBar(), menu, m_hWnd);
        }
        if (const QIcon icon = AfxLoadIcon(id); !icon.isNull()) {
            m_hWnd->setWindowIcon(icon);
        }
    }
    auto* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    return OnCreateClient(lpCreateStruct, context) ? 0 : -1;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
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
        window->setCentralWidget(view->m_hWnd);
    }
    return view;
}

void CFrameWnd::RecalcLayout(BOOL /*bNotify*/) {
    if (m_hWnd != nullptr && m_hWnd->layout() != nullptr) {
        m_hWnd->layout()->invalidate();
        m_hWnd->layout()->activate();
    }
}

const ACCEL* CFrameWnd::FindAccelerator(const MSG* pMsg) const {
    if (m_accelTable.empty() || m_hWnd == nullptr || pMsg == nullptr || pMsg->hwnd == nullptr) {
        return nullptr;
    }
    // Keys of the frame's own window only: not those of a dialog it owns or of a bar
    // floating in a window of its own, nor any while a modal window is up.
    QWidget* modal = QApplication::activeModalWidget();
    if (pMsg->hwnd->window() != m_hWnd || !m_hWnd->isEnabled() ||
        (modal != nullptr && modal != m_hWnd)) {
        return nullptr;
    }
    return AfxFindAccelerator(m_accelTable, pMsg);
}
