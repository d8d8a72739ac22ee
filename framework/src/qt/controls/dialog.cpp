// Dialogs built from templates, and data exchange with their controls. (Running a
// dialog modally is in dialog_modal.cpp.)
#include "layer/dialog.h"

#include "controls/dialog_builder.h"
#include "controls/dialog_navigation.h"
#include "controls/dialog_window.h"
#include "layer/app.h"
#include "windows/window_class.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {

// Returns the first child with that id, or nullptr if none has it.
HWND FindChildById(HWND hParent, int id) {
    for (HWND child : AfxChildWindows(hParent)) {
        if (AfxGetWindowData(child)->id == id) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.m_hWnd != nullptr) {
        // Repeated UpdateData calls pass here, so each member is subclassed only once.
        return;  // bound by an earlier exchange
    }
    HWND hControl = FindChildById(pDX->m_pDlgWnd->m_hWnd, nIDC);
    if (hControl == nullptr || !rControl.SubclassWindow(hControl)) {
        // A missing control or a failed subclass marks the whole exchange as failed.
        pDX->Fail();
    }
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    // Without a window there is nothing to exchange.
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    CDataExchange exchange(this, bSaveAndValidate);
    DoDataExchange(&exchange);
    // TRUE only when no DDX routine called Fail.
    return !exchange.m_bFailed;
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_lpszTemplateName(nIDTemplate), m_pParentWnd(pParentWnd) {}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    m_lpszTemplateName = nIDTemplate;
    // A help id that is already set is kept.
    if (m_nIDHelp == 0) {
        m_nIDHelp = nIDTemplate;
    }
    return CreateIndirect(AfxFindDialog(nIDTemplate), pParentWnd, nIDTemplate);
}

BOOL CDialog::CreateIndirect(const DialogTemplate* pTemplate, CWnd* pParentWnd, UINT nIDInitData) {
    // A missing template, or a dialog that already has a window, is refused.
    if (pTemplate == nullptr || m_hWnd != nullptr) {
        return FALSE;
    }
    AfxRegisterDialogClass();
    if (pParentWnd != nullptr) {
        m_pParentWnd = pParentWnd;
    }
    const bool child = (pTemplate->style & WS_CHILD) != 0;
    CWnd* parent = m_pParentWnd;
    // A top-level dialog without a parent is owned by the main window. A child without a parent is
    // created without one.
    if (parent == nullptr && !child) {
        parent = AfxGetMainWnd();
    }
    const QFont font = AfxDialogFont(*pTemplate);
    const DialogBaseUnits units = AfxDialogBaseUnits(font);
    // A top-level dialog is placed by whoever shows it (centred when modal).
    const int x = child ? units.ToPixelsX(pTemplate->x) : CW_USEDEFAULT;
    const int y = child ? units.ToPixelsY(pTemplate->y) : CW_USEDEFAULT;
    // The window is created hidden and is shown only at the end, after its controls and initial
    // data are in place.
    if (!CreateEx(pTemplate->exStyle, "AfxDialog", pTemplate->title, pTemplate->style & ~WS_VISIBLE,
                  x, y, units.ToPixelsX(pTemplate->cx), units.ToPixelsY(pTemplate->cy),
                  parent != nullptr ? parent->m_hWnd : nullptr, 0)) {
        return FALSE;
    }
    // The font is set before the controls are created, so they inherit it.
    AfxClientWidget(m_hWnd)->setFont(font);
    if (!AfxCreateDialogControls(m_hWnd, *pTemplate, units) ||
        !AfxApplyDialogInit(m_hWnd, AfxFindDialogInit(nIDInitData))) {
        // A failure in the controls or their initial data destroys the half-built dialog.
        DestroyWindow();
        return FALSE;
    }
    // Without WS_THICKFRAME, a top-level dialog cannot be resized.
    if (!child && (pTemplate->style & WS_THICKFRAME) == 0) {
        m_hWnd->setFixedSize(m_hWnd->size());
    }
    // When OnInitDialog returns FALSE, it keeps whatever focus it set itself.
    if (OnInitDialog()) {
        if (HWND first = AfxNextTabItem(m_hWnd, nullptr, false)) {
            first->setFocus(Qt::TabFocusReason);
        }
    }
    if ((pTemplate->style & WS_VISIBLE) != 0) {
        ShowWindow(SW_SHOW);
    }
    return TRUE;
}

BOOL CDialog::OnInitDialog() {
    // By default, the member data is copied into the controls.
    UpdateData(FALSE);
    return TRUE;
}
