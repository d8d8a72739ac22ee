// Form views: the part that is the same on every platform. Building the form's controls from its
// template is each realisation's (CFormView::Create).
#include "layer/form_view.h"

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
END_MESSAGE_MAP()

CFormView::CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

int CFormView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    return CScrollView::OnCreate(lpCreateStruct);
}

void CFormView::OnInitialUpdate() {
    UpdateData(FALSE);
    CScrollView::OnInitialUpdate();
}
