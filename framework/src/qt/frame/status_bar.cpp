/*
 * Implements CStatusBar on a QStatusBar subclass registered as a window class. Each pane is a
 * QLabel in m_labels, matched by index with the CStatusBar's m_panes. SetIndicators rebuilds both
 * lists from an id array, SetPaneInfo changes one pane, and ShowPane puts a pane's text, frame and
 * width onto its label. The class's window procedure maps WM_SETTEXT, WM_GETTEXT and
 * WM_GETTEXTLENGTH onto the message pane, so the bar's window text is that pane's text.
 */
#include "layer/status_bar.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include "layer/frame_wnd.h"
#include "layer/resources.h"
#include "windows/window_class.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

// The name RegisterStatusBarClass registers and Create passes to CreateBar.
constexpr const char* kStatusBarClass = "AfxStatusBar";
// Space between a pane's text and its border, on each side.
constexpr int kTextMargin = 3;

class AfxStatusBarWidget : public QStatusBar {
public:
    explicit AfxStatusBarWidget(QWidget* parent) : QStatusBar(parent) {}

    // One label per pane, in the order of m_panes; ShowPane reads both lists at the same index.
    std::vector<QLabel*> m_labels;

    // Each show or hide is also recorded with AfxRecordVisible.
    void setVisible(bool visible) override {
        QStatusBar::setVisible(visible);
        AfxRecordVisible(this, visible);
    }
};

// Null when the handle is not this widget type.
AfxStatusBarWidget* WidgetOf(HWND hWnd) {
    return dynamic_cast<AfxStatusBarWidget*>(hWnd);
}

// The bar's window text is the text of its message pane (the first, or the first
// ID_SEPARATOR).
int MessagePane(const CStatusBar& bar) {
    // With ids {ID_SEPARATOR, ID_INDICATOR_CAPS} this gives 0, and with no separator a negative
    // index falls back to pane 0.
    const int index = bar.CommandToIndex(ID_SEPARATOR);
    return index >= 0 ? index : 0;
}

LRESULT StatusBarProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* bar = dynamic_cast<CStatusBar*>(CWnd::FromHandlePermanent(hWnd));
    // Before it has panes, or without a CStatusBar behind the handle, every message goes to the
    // default procedure.
    if (bar == nullptr || bar->GetCount() == 0) {
        return AfxDefaultWindowProc(hWnd, message, wParam, lParam);
    }
    switch (message) {
        case WM_SETTEXT:
            return bar->SetPaneText(MessagePane(*bar), reinterpret_cast<LPCTSTR>(lParam));
        case WM_GETTEXT:
            return AfxCopyText(bar->GetPaneText(MessagePane(*bar)).str(), wParam, lParam);
        case WM_GETTEXTLENGTH:
            return bar->GetPaneText(MessagePane(*bar)).GetLength();
        default:
            return AfxDefaultWindowProc(hWnd, message, wParam, lParam);
    }
}

void RegisterStatusBarClass() {
    // The initializer runs on the first call only, so the class is registered once however many
    // bars are created.
    static const bool registered = [] {
        AfxRegisterWindowClass(
            WindowClass{kStatusBarClass,
                        [](const CREATESTRUCT& /*cs*/, QWidget* parent) -> QWidget* {
                            return new AfxStatusBarWidget(parent);
                        },
                        &StatusBarProc, nullptr});
        return true;
    }();
    (void)registered;
}

}  // namespace

CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    // Must come before CreateBar, which creates the widget by class name.
    RegisterStatusBarClass();
    if (!CreateBar(kStatusBarClass, pParentWnd, dwStyle, nID)) {
        return FALSE;
    }
    // Only a QMainWindow parent takes the widget as its status bar.
    if (auto* window = qobject_cast<QMainWindow*>(pParentWnd->m_hWnd)) {
        window->setStatusBar(WidgetOf(m_hWnd));
    }
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    auto* bar = WidgetOf(m_hWnd);
    // A count of 0 with a null array is accepted and leaves the bar without panes.
    if (bar == nullptr || nIDCount < 0 || (lpIDArray == nullptr && nIDCount > 0)) {
        return FALSE;
    }
    // The old labels are taken out and deleted before the rebuild, so the two lists start empty
    // together.
    for (QLabel* label : bar->m_labels) {
        bar->removeWidget(label);
        delete label;
    }
    bar->m_labels.clear();
    m_panes.clear();
    bool haveMessagePane = false;
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane;
        pane.id = lpIDArray[i];
        auto* label = new QLabel(bar);
        label->setTextFormat(Qt::PlainText);
        label->setObjectName(QStringLiteral("pane%1").arg(i));
        if (pane.id == ID_SEPARATOR) {
            // Only the first ID_SEPARATOR becomes the stretching, borderless message pane; later
            // separators get no style here.
            if (!haveMessagePane) {
                pane.style = SBPS_NOBORDERS | SBPS_STRETCH;
                haveMessagePane = true;
            }
        } else {
            const char* text = AfxFindString(pane.id);
            // An id without a string fails the call; the panes built before it stay, and this one
            // is dropped.
            if (text == nullptr) {
                delete label;
                return FALSE;
            }
            pane.text = text;
            // Measured once in the label's font; ShowPane turns it into the fixed width.
            pane.cxText = label->fontMetrics().horizontalAdvance(AfxQString(text));
            label->setAlignment(Qt::AlignCenter);
        }
        if ((pane.style & SBPS_STRETCH) != 0) {
            // Long prompts are cut off rather than widening the window.
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            // A stretch factor of 1 gives the message pane the spare room; the other panes sit in
            // the permanent area on the right.
            bar->addWidget(label, 1);
        } else {
            bar->addPermanentWidget(label);
        }
        bar->m_labels.push_back(label);
        m_panes.push_back(pane);
        // Called after both lists have grown, so index i is valid in both.
        ShowPane(i);
    }
    return TRUE;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
    // An out-of-range index is ignored. cxWidth replaces the measured text width.
    if (nIndex < 0 || nIndex >= GetCount()) {
        return;
    }
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    pane.id = nID;
    pane.style = nStyle;
    pane.cxText = cxWidth;
    ShowPane(nIndex);
}

void CStatusBar::ShowPane(int nIndex) {
    auto* bar = WidgetOf(m_hWnd);
    if (bar == nullptr || nIndex < 0 || static_cast<size_t>(nIndex) >= bar->m_labels.size()) {
        return;
    }
    const Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    QLabel* label = bar->m_labels[static_cast<size_t>(nIndex)];
    // A disabled pane shows no text but keeps its width.
    label->setText((pane.style & SBPS_DISABLED) != 0 ? QString() : AfxQString(pane.text));
    if ((pane.style & SBPS_NOBORDERS) != 0) {
        label->setFrameStyle(QFrame::NoFrame);
    } else {
        label->setFrameStyle(QFrame::Panel |
                             ((pane.style & SBPS_POPOUT) != 0 ? QFrame::Raised : QFrame::Sunken));
    }
    label->setContentsMargins(kTextMargin, 0, kTextMargin, 0);
    // With cxText 40, a margin of 3 and a frame width of 1, the width is 40 + 6 + 2 = 48.
    // Stretching panes get no fixed width.
    if ((pane.style & SBPS_STRETCH) == 0) {
        // The width belongs to the pane, not to what it shows at the moment.
        label->setFixedWidth(pane.cxText + 2 * kTextMargin + 2 * label->frameWidth());
    }
}
