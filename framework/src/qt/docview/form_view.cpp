/*
 * Builds a form view on a scroll view: once the window exists, Create finds the dialog template by
 * id, puts its font on the client widget, creates the template's controls, sizes the scrollable
 * area to the template and sends the dialog-initialisation data. A failure at any step after the
 * window exists destroys the window and returns FALSE.
 */
#include "layer/form_view.h"

#include "controls/dialog_builder.h"
#include "layer/dialog.h"
#include "layer/resources.h"
#include "windows/window_class.h"

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
END_MESSAGE_MAP()

CFormView::CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

int CFormView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    return CScrollView::OnCreate(lpCreateStruct);
}

BOOL CFormView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                       const RECT& rect, CWnd* pParentWnd, UINT nID, void* pContext) {
    if (!CScrollView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID,
                             pContext)) {
        return FALSE;
    }
    const DialogTemplate* form = AfxFindDialog(m_nIDTemplate);
    if (form == nullptr) {
        DestroyWindow();
        return FALSE;
    }
    const QFont font = AfxDialogFont(*form);
    const DialogBaseUnits units = AfxDialogBaseUnits(font);
    AfxClientWidget(m_hWnd)->setFont(font);
    HWND hView = m_hWnd;
    if (!AfxCreateDialogControls(hView, *form, units)) {
        DestroyWindow();
        return FALSE;
    }
    // The template's size in dialog units becomes pixels; at a unit width cx of 8, a quarter of it
    // per unit gives a template 200 units wide 400 pixels.
    SetScrollSizes(MM_TEXT, CSize(units.ToPixelsX(form->cx), units.ToPixelsY(form->cy)));
    // This runs after the controls exist because each record addresses a control by id.
    if (!AfxApplyDialogInit(hView, AfxFindDialogInit(m_nIDTemplate))) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

void CFormView::OnInitialUpdate() {
    // Controls are filled from the member variables before the base class's initial update.
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}
