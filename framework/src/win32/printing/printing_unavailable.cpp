// Printing on Win32, for now: no printer can be chosen yet, so the print and setup dialogs end as
// cancelled, and a command-line print reports that there is no printer to take. The print
// dialogs, the job on the system's print spooler and print preview come in their place.
#include "system/win32_api.h"

// The system's printer settings that Print Setup chose.
struct AfxPrinterSettings {};

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : m_dwFlags(dwFlags), m_bPrintSetupOnly(bPrintSetupOnly), m_pParentWnd(pParentWnd) {}

CPrintDialog::~CPrintDialog() = default;

int CPrintDialog::DoModal() {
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

void CWinApp::OnFilePrintSetup() {}
