// The toolbar on Win32: the common controls' toolbar, its buttons and pictures from the toolbar
// resource and its bitmap. It tells its commands, tooltips and hot button to the frame
// (TB_SETPARENT), wherever it stands; where it stands is bar_places.cpp's.
#include <vector>

#include "frame/bar_places.h"
#include "windows/resource_pictures.h"
#include "windows/window_objects.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {

// The toolbar control's own styles: it neither places nor sizes itself (the frame does), and
// draws no line above itself.
constexpr DWORD kToolBarControlStyles = CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;

class CToolCmdUI : public CCmdUI {
public:
    HWND m_hToolBar = nullptr;

protected:
    void ApplyEnable(BOOL bOn) override {
        ::SendMessageW(m_hToolBar, TB_ENABLEBUTTON, m_nID, MAKELPARAM(bOn != FALSE, 0));
    }
    void ApplyCheck(int nCheck) override {
        ::SendMessageW(m_hToolBar, TB_CHECKBUTTON, m_nID, MAKELPARAM(nCheck != 0, 0));
    }
};

}  // namespace

CToolBar::~CToolBar() = default;

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders,
                        UINT nID) {
    if (pParentWnd == nullptr || pParentWnd->m_hWnd == nullptr) {
        return FALSE;
    }
    AfxRegisterControlClasses();
    m_dwCtrlStyle = dwCtrlStyle;
    m_dwStyle = dwStyle & CBRS_ALL;
    // The control style's bits lie where a bar's own are, so they are not passed through
    // CreateBar's sorting of the two.
    const DWORD style = (dwStyle & ~CBRS_ALL) | WS_CHILD | WS_CLIPSIBLINGS | kToolBarControlStyles |
                        (dwCtrlStyle & 0xFFFF) | TBSTYLE_TOOLTIPS;
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEA, nullptr, style, 0, 0, 0, 0, pParentWnd->m_hWnd,
                        nID)) {
        return FALSE;
    }
    ::SendMessageW(m_hWnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessageW(m_hWnd, TB_SETPARENT, reinterpret_cast<WPARAM>(pParentWnd->m_hWnd), 0);
    ::SendMessageW(m_hWnd, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    if (rcBorders.left != 0 || rcBorders.top != 0) {
        ::SendMessageW(m_hWnd, TB_SETINDENT, static_cast<WPARAM>(rcBorders.left), 0);
    }
    AfxSetWindowBehaviour(m_hWnd, &AfxToolBarBehaviour);
    ApplyDockingRules();
    return TRUE;
}

BOOL CToolBar::LoadBitmap(UINT nIDResource) {
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    HBITMAP bitmap = AfxLoadSysColorBitmap(nIDResource);
    if (bitmap == nullptr) {
        return FALSE;
    }
    BITMAP info{};
    ::GetObjectW(bitmap, sizeof(info), &info);
    const int images = m_sizeImage.cx > 0 ? info.bmWidth / m_sizeImage.cx : 0;
    TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(bitmap)};
    // The toolbar keeps its own copy of the pictures.
    const LRESULT first = ::SendMessageW(m_hWnd, TB_ADDBITMAP, static_cast<WPARAM>(images),
                                         reinterpret_cast<LPARAM>(&add));
    return first >= 0;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
    if (m_hWnd == nullptr || nIDCount < 0 || (lpIDArray == nullptr && nIDCount > 0)) {
        return FALSE;
    }
    while (::SendMessageW(m_hWnd, TB_DELETEBUTTON, 0, 0)) {
    }
    std::vector<TBBUTTON> buttons;
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        TBBUTTON button{};
        button.idCommand = static_cast<int>(lpIDArray[i]);
        if (lpIDArray[i] == ID_SEPARATOR) {
            button.fsStyle = BTNS_SEP;
        } else {
            button.iBitmap = image++;
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = BTNS_BUTTON;
        }
        buttons.push_back(button);
    }
    m_buttons.assign(lpIDArray, lpIDArray + nIDCount);
    return ::SendMessageW(m_hWnd, TB_ADDBUTTONSW, buttons.size(),
                          reinterpret_cast<LPARAM>(buttons.data())) != FALSE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (m_hWnd != nullptr) {
        ::SendMessageW(m_hWnd, TB_SETBITMAPSIZE, 0, MAKELPARAM(sizeImage.cx, sizeImage.cy));
        ::SendMessageW(m_hWnd, TB_SETBUTTONSIZE, 0, MAKELPARAM(sizeButton.cx, sizeButton.cy));
    }
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) {
    CToolCmdUI state;
    state.m_hToolBar = m_hWnd;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        const UINT id = m_buttons[static_cast<size_t>(i)];
        if (id == ID_SEPARATOR) {
            continue;
        }
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = id;
        state.DoUpdate(pTarget, bDisableIfNoHandler);
    }
}

// The bar may be dragged to any side that its docking style allows; the frame checks its own
// when the bar is dropped.
void CToolBar::ApplyDockingRules() {}
