// Printing on Win32, for now: no printer can be chosen yet, so Print, Print Preview and Print
// Setup say that no printer is installed and end as cancelled, and a command-line print reports
// that there is no printer to take. The print dialogs, the job on the system's print spooler and
// print preview come in their place.
#include "layer/afx_ids.h"
#include "layer/message_box.h"
#include "system/win32_api.h"

// The system's printer settings that Print Setup chose.
struct AfxPrinterSettings {};

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : m_dwFlags(dwFlags), m_bPrintSetupOnly(bPrintSetupOnly), m_pParentWnd(pParentWnd) {}

CPrintDialog::~CPrintDialog() = default;

int CPrintDialog::DoModal() {
    AfxMessageBox(AFX_IDS_NO_PRINTERS, MB_OK | MB_ICONINFORMATION);
    return IDCANCEL;
}

std::unique_ptr<AfxPrinter> CPrintDialog::ReleasePrinter() {
    return std::move(m_printer);
}

BOOL CPrintDialog::GetDefaults() {
    return FALSE;
}

void AfxRunPrintJob(CView* /*pView*/, CPrintInfo* /*pInfo*/) {}

BOOL AfxBeginPrintPreview(CView* /*pView*/, std::unique_ptr<CPrintInfo> /*pInfo*/) {
    return FALSE;
}

BOOL AfxIsInPrintPreview(const CView* /*pView*/) {
    return FALSE;
}

int CDC::GetDeviceCaps(int /*nIndex*/) const {
    return 0;
}

void CWinApp::OnFilePrintSetup() {
    AfxMessageBox(AFX_IDS_NO_PRINTERS, MB_OK | MB_ICONINFORMATION);
}
