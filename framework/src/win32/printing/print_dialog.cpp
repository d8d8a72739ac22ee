// The print dialogs on Win32: the system's common print dialog (PrintDlgW) for Print and, in its
// setup form, for Print Setup; the printer and its settings travel as AfxPrinterSettings.
#include "printing/print_dialog.h"

#include <vector>

#include "printing/printer_settings.h"
#include "system/wide_text.h"
#include "system/win32_api.h"

namespace {

HWND OwnerWindow(CWnd* pParentWnd) {
    CWnd* owner = pParentWnd != nullptr ? pParentWnd : AfxGetMainWnd();
    return owner != nullptr && owner->m_hWnd != nullptr ? ::GetAncestor(owner->m_hWnd, GA_ROOT)
                                                        : nullptr;
}

// The system's default printer; null when it has none.
std::unique_ptr<AfxPrinterSettings> DefaultPrinter() {
    PRINTDLGW query{};
    query.lStructSize = sizeof(query);
    query.Flags = PD_RETURNDEFAULT | PD_NOWARNING;
    if (!::PrintDlgW(&query)) {
        return nullptr;
    }
    auto settings = AfxPrinterSettings::FromGlobals(query.hDevMode, query.hDevNames);
    AfxFreeGlobal(query.hDevMode);
    AfxFreeGlobal(query.hDevNames);
    return settings;
}

// Whether the system has any printer at all.
bool AnyPrinterInstalled() {
    Win32DWORD needed = 0;
    Win32DWORD count = 0;
    constexpr Win32DWORD kWhere = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    ::EnumPrintersW(kWhere, nullptr, 4, nullptr, 0, &needed, &count);
    if (needed == 0) {
        return false;
    }
    std::vector<BYTE> printers(needed);
    return ::EnumPrintersW(kWhere, nullptr, 4, printers.data(), needed, &needed, &count) &&
           count > 0;
}

bool NoPrinterError(Win32DWORD error) {
    return error == PDERR_NODEFAULTPRN || error == PDERR_NODEVICES ||
           error == PDERR_PRINTERNOTFOUND;
}

}  // namespace

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : m_dwFlags(dwFlags), m_bPrintSetupOnly(bPrintSetupOnly), m_pParentWnd(pParentWnd) {}

CPrintDialog::~CPrintDialog() = default;

std::shared_ptr<AfxPrinter> CPrintDialog::ReleasePrinter() {
    return std::move(m_printer);
}

BOOL CPrintDialog::GetDefaults() {
    CWinApp* app = AfxGetApp();
    // A print-to request names its printer; nothing else will do.
    if (app != nullptr && app->m_pCmdInfo != nullptr &&
        app->m_pCmdInfo->m_nShellCommand == CCommandLineInfo::FilePrintTo) {
        m_printer = AfxPrinterSettings::Named(AfxWide(app->m_pCmdInfo->m_strPrinterName.str()));
        return m_printer != nullptr;
    }
    // Print Setup's choice, while its printer is still there.
    if (app != nullptr && app->m_pPrinter != nullptr && app->m_pPrinter->Exists()) {
        m_printer = std::make_unique<AfxPrinterSettings>(*app->m_pPrinter);
        return TRUE;
    }
    m_printer = DefaultPrinter();
    return m_printer != nullptr;
}

int CPrintDialog::DoModal() {
    if (m_printer == nullptr && !GetDefaults() && !AnyPrinterInstalled()) {
        // Said in the program's words: the system's dialog would say it in its own box, titled
        // as the dialog, and then not come up.
        AfxMessageBox(AFX_IDS_NO_PRINTERS, MB_OK | MB_ICONINFORMATION);
        return IDCANCEL;
    }
    PRINTDLGW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = OwnerWindow(m_pParentWnd);
    if (m_printer != nullptr) {
        dialog.hDevMode = m_printer->DevModeGlobal();
        dialog.hDevNames = m_printer->DevNamesGlobal();
    }
    dialog.Flags = PD_NOWARNING | PD_USEDEVMODECOPIESANDCOLLATE;
    if (m_bPrintSetupOnly) {
        dialog.Flags |= PD_PRINTSETUP;
    } else {
        dialog.Flags |= m_dwFlags & (PD_NOSELECTION | PD_NOPAGENUMS | PD_DISABLEPRINTTOFILE);
        // A preview writes no file.
        if (m_bForPreview) {
            dialog.Flags |= PD_DISABLEPRINTTOFILE | PD_HIDEPRINTTOFILE;
        }
        dialog.nMinPage = static_cast<WORD>(m_nMinPage);
        dialog.nMaxPage = static_cast<WORD>(m_nMaxPage);
        dialog.nFromPage = static_cast<WORD>(m_nFromPage);
        dialog.nToPage = static_cast<WORD>(m_nToPage);
    }
    const BOOL chosen = ::PrintDlgW(&dialog);
    const Win32DWORD error = chosen ? 0 : ::CommDlgExtendedError();
    if (chosen) {
        if (auto settings = AfxPrinterSettings::FromGlobals(dialog.hDevMode, dialog.hDevNames)) {
            m_printer = std::move(settings);
        }
    }
    AfxFreeGlobal(dialog.hDevMode);
    AfxFreeGlobal(dialog.hDevNames);
    if (!chosen) {
        if (NoPrinterError(error)) {
            AfxMessageBox(AFX_IDS_NO_PRINTERS, MB_OK | MB_ICONINFORMATION);
        } else if (error != 0) {
            AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT, MB_OK | MB_ICONWARNING);
        }
        return IDCANCEL;
    }
    m_dwFlags &= ~(PD_PAGENUMS | PD_SELECTION | PD_PRINTTOFILE);
    if (!m_bPrintSetupOnly) {
        m_dwFlags |= dialog.Flags & (PD_PAGENUMS | PD_PRINTTOFILE);
    }
    if ((m_dwFlags & PD_PAGENUMS) != 0) {
        m_nFromPage = dialog.nFromPage;
        m_nToPage = dialog.nToPage;
    } else {
        m_nFromPage = m_nMinPage;
        m_nToPage = m_nMaxPage;
    }
    return IDOK;
}
