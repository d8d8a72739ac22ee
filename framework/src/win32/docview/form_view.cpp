// Form views on Win32: the view's window is the form itself, a modeless child dialog that the
// dialog manager makes from the template (a control parent, so that Tab moves through the
// form's controls within the frame).
#include "controls/dialog_memory.h"
#include "windows/window_objects.h"

BOOL CFormView::Create(LPCTSTR /*lpszClassName*/, LPCTSTR lpszWindowName, DWORD dwStyle,
                       const RECT& rect, CWnd* pParentWnd, UINT nID, void* pContext) {
    const DialogTemplate* form = AfxFindDialog(m_nIDTemplate);
    if (form == nullptr || pParentWnd == nullptr || pParentWnd->m_hWnd == nullptr) {
        return FALSE;
    }
    CREATESTRUCT cs;
    cs.lpCreateParams = pContext;
    cs.hwndParent = pParentWnd->m_hWnd;
    cs.hMenu = nID;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.style = static_cast<LONG>(dwStyle | WS_CHILD);
    cs.lpszName = lpszWindowName;
    if (!PreCreateWindow(cs)) {
        return FALSE;
    }
    AfxRegisterControlClasses();
    // The template's font and controls; the window's style is the view's, hidden until the
    // controls and their list items are all there.
    const DWORD style = (static_cast<DWORD>(cs.style) & ~WS_VISIBLE) | WS_CHILD | WS_CLIPCHILDREN |
                        DS_CONTROL | (form->style & DS_SETFONT);
    const AfxDialogMemory memory(*form, style, cs.dwExStyle | WS_EX_CONTROLPARENT, 0, 0);
    AfxDialogInit init{form, m_nIDTemplate, nullptr};
    HWND hWnd = nullptr;
    {
        const AfxWindowCreation creation(this, cs);
        hWnd = ::CreateDialogIndirectParamW(AfxInstance(), memory.Get(), cs.hwndParent,
                                            &AfxDialogProc, reinterpret_cast<LPARAM>(&init));
    }
    if (hWnd == nullptr) {
        return FALSE;  // the view has gone with its window
    }
    if (init.failed) {
        DestroyWindow();
        return FALSE;
    }
    SetDlgCtrlID(static_cast<int>(nID));
    // The form's size in pixels, as the dialog manager measured the template's dialog units.
    Win32RECT formRect{0, 0, form->cx, form->cy};
    ::MapDialogRect(hWnd, &formRect);
    SetScrollSizes(MM_TEXT, CSize(formRect.right, formRect.bottom));
    if ((static_cast<DWORD>(cs.style) & WS_VISIBLE) != 0) {
        ShowWindow(SW_SHOW);
    }
    return TRUE;
}
