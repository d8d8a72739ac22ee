// Dialogs on Win32: real dialogs of the dialog manager, built from the layer's templates in
// memory; modal ones run in the system's own modal loop (DialogBoxIndirectParamW).
#include <limits>

#include "controls/dialog_memory.h"
#include "windows/resource_pictures.h"
#include "windows/window_objects.h"

namespace {

// The result while no EndDialog has been called: the dialog runs modally.
constexpr int kStillRunning = std::numeric_limits<int>::min();

// Puts each SS_ICON static's icon (the icon resource its template item names) into it; the
// controls stand in template order.
void SetIcons(HWND hDialog, const DialogTemplate& dialogTemplate) {
    HWND control = ::GetWindow(hDialog, GW_CHILD);
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        if (control == nullptr) {
            return;
        }
        if (item.windowClass == DLGCLASS_STATIC && (item.style & SS_TYPEMASK) == SS_ICON &&
            item.textResourceId != 0) {
            if (HICON icon = AfxLoadIcon(item.textResourceId, ::GetSystemMetrics(SM_CXICON))) {
                ::SendMessageW(control, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
            }
        }
        control = ::GetWindow(control, GW_HWNDNEXT);
    }
}

bool AsksToBeCentred(const DialogTemplate& dialogTemplate) {
    return (dialogTemplate.style & WS_CHILD) == 0 &&
           ((dialogTemplate.style & DS_CENTER) != 0 ||
            (dialogTemplate.x == 0 && dialogTemplate.y == 0));
}

}  // namespace

INT_PTR CALLBACK AfxDialogProc(HWND hDialog, UINT message, WPARAM /*wParam*/, LPARAM lParam) {
    if (message != WM_INITDIALOG) {
        return FALSE;
    }
    auto* init = reinterpret_cast<AfxDialogInit*>(lParam);
    if (init != nullptr && init->dialogTemplate != nullptr) {
        SetIcons(hDialog, *init->dialogTemplate);
        if (!AfxApplyDialogInit(hDialog, AfxFindDialogInit(init->nIDInitData))) {
            init->failed = true;
            if (init->modal) {
                ::EndDialog(hDialog, -1);
            }
            return FALSE;
        }
        if (AsksToBeCentred(*init->dialogTemplate)) {
            CWnd::FromHandle(hDialog)->CenterWindow(init->centreOver);
        }
    }
    // A dialog sets its focus as OnInitDialog asks; a form view's form waits until its frame
    // gives it the focus.
    auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hDialog));
    return dialog != nullptr ? dialog->OnInitDialog() : FALSE;
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.m_hWnd != nullptr) {
        return;  // bound by an earlier exchange
    }
    HWND hControl = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, nIDC);
    if (hControl == nullptr || !rControl.SubclassWindow(hControl)) {
        pDX->Fail();
    }
}

BOOL CDialog::CreateIndirect(const DialogTemplate* pTemplate, CWnd* pParentWnd, UINT nIDInitData) {
    if (pTemplate == nullptr || m_hWnd != nullptr) {
        return FALSE;
    }
    AfxRegisterControlClasses();
    if (pParentWnd != nullptr) {
        m_pParentWnd = pParentWnd;
    }
    const bool child = (pTemplate->style & WS_CHILD) != 0;
    CWnd* parent = m_pParentWnd;
    if (parent == nullptr && !child) {
        parent = AfxGetMainWnd();
    }
    const AfxDialogMemory memory(*pTemplate);
    AfxDialogInit init{pTemplate, nIDInitData, parent};
    CREATESTRUCT cs;
    cs.hwndParent = parent != nullptr ? parent->m_hWnd : nullptr;
    cs.style = static_cast<LONG>(pTemplate->style);
    cs.dwExStyle = pTemplate->exStyle;
    HWND hWnd = nullptr;
    {
        const AfxWindowCreation creation(this, cs);
        hWnd = ::CreateDialogIndirectParamW(AfxInstance(), memory.Get(), cs.hwndParent,
                                            &AfxDialogProc, reinterpret_cast<LPARAM>(&init));
    }
    if (hWnd == nullptr) {
        return FALSE;
    }
    if (init.failed) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

INT_PTR CDialog::DoModal() {
    const DialogTemplate* dialogTemplate = AfxFindDialog(m_lpszTemplateName);
    if (dialogTemplate == nullptr || (dialogTemplate->style & WS_CHILD) != 0 || m_hWnd != nullptr) {
        return -1;
    }
    AfxRegisterControlClasses();
    CWnd* owner = m_pParentWnd != nullptr ? m_pParentWnd->GetTopLevelParent() : AfxGetMainWnd();
    if (owner != nullptr && owner->m_hWnd == nullptr) {
        owner = nullptr;
    }
    const AfxDialogMemory memory(*dialogTemplate);
    AfxDialogInit init{dialogTemplate, m_lpszTemplateName, owner};
    init.modal = true;
    CREATESTRUCT cs;
    cs.hwndParent = owner != nullptr ? owner->m_hWnd : nullptr;
    cs.style = static_cast<LONG>(dialogTemplate->style);
    m_nModalResult = kStillRunning;
    INT_PTR result = -1;
    {
        // The dialog manager disables the owner while the dialog runs, and enables it again.
        const AfxWindowCreation creation(this, cs);
        result = ::DialogBoxIndirectParamW(AfxInstance(), memory.Get(), cs.hwndParent,
                                           &AfxDialogProc, reinterpret_cast<LPARAM>(&init));
    }
    if (init.failed || m_nModalResult == kStillRunning) {
        m_nModalResult = -1;
        return -1;
    }
    return result;
}

void CDialog::EndDialog(int nResult) {
    const bool modal = m_nModalResult == kStillRunning;
    m_nModalResult = nResult;
    if (m_hWnd == nullptr) {
        return;
    }
    if (modal) {
        ::EndDialog(m_hWnd, nResult);  // leaves the modal loop, which then destroys the window
    } else {
        ShowWindow(SW_HIDE);
    }
}
