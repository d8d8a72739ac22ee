// A view's print job on Win32: a device context of the chosen printer, the job on the system's
// spooler (StartDoc, a page at a time, EndDoc), and the printing dialog with its Cancel button,
// which the job's abort procedure keeps answering while the printer driver works.
#include "printing/print_job.h"

#include <string>
#include <utility>
#include <vector>

#include "controls/dialog_memory.h"
#include "printing/print_file_output.h"
#include "printing/print_job_pages.h"
#include "printing/printer_settings.h"
#include "system/wide_text.h"
#include "system/win32_api.h"
#include "windows/window_objects.h"

namespace {

// The labels' ids stay clear of IDOK, IDCANCEL and the other buttons' ids, which the dialog
// manager and the dialog's own Cancel look for.
constexpr int kIdTitle = 101;
constexpr int kIdPrinter = 102;
constexpr int kIdPage = 103;

// The printing dialog's layout, in dialog units.
constexpr DWORD kLabelStyle = WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX;
constexpr DialogItemTemplate kPrintingItems[] = {
    {kLabelStyle, 0, 10, 8, 140, 8, -1, DLGCLASS_STATIC, "Printing", 0},
    {kLabelStyle, 0, 10, 20, 140, 8, kIdTitle, DLGCLASS_STATIC, "", 0},
    {kLabelStyle, 0, 10, 30, 140, 8, kIdPrinter, DLGCLASS_STATIC, "", 0},
    {kLabelStyle, 0, 10, 42, 140, 8, kIdPage, DLGCLASS_STATIC, "", 0},
    {WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 55, 56, 50, 14, IDCANCEL,
     DLGCLASS_BUTTON, "Cancel", 0},
};
constexpr DialogTemplate kPrintingDialog{
    DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
    0,
    0,
    0,
    160,
    76,
    "",
    8,
    "MS Shell Dlg",
    kPrintingItems};

// Shown while a job prints. It has no owner: the main window is disabled meanwhile, and a
// disabled owner would take the Cancel button with it.
class PrintingDialog {
public:
    PrintingDialog(const std::string& title, const std::wstring& printer) {
        const AfxDialogMemory memory(kPrintingDialog);
        m_hWnd = ::CreateDialogIndirectParamW(AfxInstance(), memory.Get(), nullptr, &Procedure,
                                              reinterpret_cast<LPARAM>(this));
        if (m_hWnd == nullptr) {
            return;
        }
        ::SetWindowTextW(m_hWnd, AfxWide(AfxGetAppName()).c_str());
        ::SetDlgItemTextW(m_hWnd, kIdTitle, AfxWide(title).c_str());
        ::SetDlgItemTextW(m_hWnd, kIdPrinter,
                          printer.empty() ? L"" : (std::wstring(L"on ") + printer).c_str());
        ::UpdateWindow(m_hWnd);
    }
    ~PrintingDialog() { Close(); }
    PrintingDialog(const PrintingDialog&) = delete;
    PrintingDialog& operator=(const PrintingDialog&) = delete;

    bool cancelled() const { return m_cancelled; }

    void Close() {
        if (m_hWnd != nullptr) {
            ::DestroyWindow(std::exchange(m_hWnd, nullptr));
        }
    }

    void SetPage(UINT page) {
        if (m_hWnd != nullptr) {
            ::SetDlgItemTextW(m_hWnd, kIdPage, (L"Page " + std::to_wstring(page)).c_str());
        }
    }

    // Hands the messages that wait to their windows, the dialog's through the dialog manager,
    // so that a click on Cancel is seen while the job runs.
    void Pump() {
        Win32MSG message{};
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                // The loop that ends the program must still see it.
                ::PostQuitMessage(static_cast<int>(message.wParam));
                break;
            }
            if (m_hWnd == nullptr || !::IsDialogMessageW(m_hWnd, &message)) {
                ::TranslateMessage(&message);
                ::DispatchMessageW(&message);
            }
        }
    }

private:
    static INT_PTR CALLBACK Procedure(HWND hDialog, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_INITDIALOG) {
            ::SetWindowLongPtrW(hDialog, DWLP_USER, lParam);
            return TRUE;
        }
        auto* self = reinterpret_cast<PrintingDialog*>(::GetWindowLongPtrW(hDialog, DWLP_USER));
        // Cancel, Escape and the close box all cancel.
        if (self != nullptr &&
            ((message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) || message == WM_CLOSE)) {
            self->m_cancelled = true;
            ::EnableWindow(::GetDlgItem(hDialog, IDCANCEL), FALSE);
            return TRUE;
        }
        return FALSE;
    }

    HWND m_hWnd = nullptr;
    bool m_cancelled = false;
};

// The job's abort procedure asks this dialog whether to go on.
PrintingDialog* g_printing = nullptr;

BOOL CALLBACK AbortProcedure(HDC /*hDC*/, int /*error*/) {
    if (g_printing == nullptr) {
        return TRUE;
    }
    g_printing->Pump();
    return g_printing->cancelled() ? FALSE : TRUE;
}

// A temporary file for the spooler to write a job to, removed when this goes.
class SpoolFile {
public:
    SpoolFile() {
        std::vector<wchar_t> folder(MAX_PATH + 1, L'\0');
        std::vector<wchar_t> temp(MAX_PATH + 1, L'\0');
        const Win32DWORD length =
            ::GetTempPathW(static_cast<Win32DWORD>(folder.size()), folder.data());
        if (length != 0 && length < folder.size() &&
            ::GetTempFileNameW(folder.data(), L"qvp", 0, temp.data()) != 0) {
            m_path = temp.data();
        }
    }
    ~SpoolFile() {
        if (!m_path.empty()) {
            ::DeleteFileW(m_path.c_str());
        }
    }
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;

    const std::wstring& Path() const { return m_path; }

    // What the spooler wrote; FALSE when it cannot be read, with the system's error.
    bool Read(std::string* bytes, Win32DWORD* error) const {
        HANDLE file = ::CreateFileW(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            *error = ::GetLastError();
            return false;
        }
        std::vector<char> buffer(64 * 1024);
        Win32DWORD read = 0;
        bool ok = true;
        while ((ok = ::ReadFile(file, buffer.data(), static_cast<Win32DWORD>(buffer.size()), &read,
                                nullptr) != FALSE) &&
               read != 0) {
            bytes->append(buffer.data(), read);
        }
        *error = ok ? 0 : ::GetLastError();
        ::CloseHandle(file);
        return ok;
    }

private:
    std::wstring m_path;
};

// The job on the system's spooler, on the printer's device context. Printing to a file, the
// spooler writes the job into a temporary file, which goes into the chosen file only once the
// job has completed (AfxPrintFileOutput).
class SpoolerJob : public AfxPrintJobDevice {
public:
    SpoolerJob(HDC hDC, std::wstring docName, PrintingDialog& progress, CString outputName)
        : m_hDC(hDC),
          m_docName(std::move(docName)),
          m_progress(progress),
          m_output(std::move(outputName)) {}

    const AfxPrintFileOutput& Output() const { return m_output; }

    void ShowPage(UINT page) override { m_progress.SetPage(page); }
    bool Cancelled() override {
        m_progress.Pump();
        return m_progress.cancelled();
    }
    bool StartJob(bool* fileFailed) override {
        if (m_output.ToFile() && m_spool.Path().empty()) {
            m_output.Fail(CFileException(CFileException::genericException, 0, m_output.Path()));
            *fileFailed = true;
            return false;
        }
        if (!m_output.Open()) {
            *fileFailed = true;
            return false;
        }
        DOCINFOW document{};
        document.cbSize = sizeof(document);
        document.lpszDocName = m_docName.c_str();
        document.lpszOutput = m_output.ToFile() ? m_spool.Path().c_str() : nullptr;
        if (::StartDocW(m_hDC, &document) <= 0) {
            m_output.Abandon();
            return false;
        }
        return true;
    }
    bool StartPage(bool /*first*/) override { return ::StartPage(m_hDC) > 0; }
    bool EndPage() override { return ::EndPage(m_hDC) > 0; }
    RECT PageRect() const override {
        return RECT{0, 0, ::GetDeviceCaps(m_hDC, HORZRES), ::GetDeviceCaps(m_hDC, VERTRES)};
    }
    void AbandonJob() override {
        ::AbortDoc(m_hDC);
        m_output.Abandon();
    }
    bool FinishJob(bool* fileFailed) override {
        if (::EndDoc(m_hDC) <= 0) {
            m_output.Abandon();
            return false;
        }
        if (!m_output.ToFile()) {
            return true;
        }
        std::string job;
        Win32DWORD error = 0;
        if (!m_spool.Read(&job, &error)) {
            m_output.Fail(CFileException(CFileException::genericException, static_cast<LONG>(error),
                                         m_output.Path()));
            *fileFailed = true;
            return false;
        }
        if (!m_output.Commit(job.data(), job.size())) {
            *fileFailed = true;
            return false;
        }
        return true;
    }

private:
    HDC m_hDC;
    std::wstring m_docName;
    PrintingDialog& m_progress;
    AfxPrintFileOutput m_output;
    SpoolFile m_spool;
};

}  // namespace

void AfxRunPrintJob(CView* pView, CPrintInfo* pInfo) {
    const AfxPrinterSettings* printer = pInfo->m_pPD->GetPrinter();
    if (printer == nullptr) {
        return;
    }
    CString title = pView->GetDocument() != nullptr ? pView->GetDocument()->GetTitle() : CString();
    if (title.IsEmpty()) {
        title = AfxGetAppName();
    }
    // Print to file: the file is asked for before anything starts; Cancel ends the command.
    CString outputName;
    if (pInfo->m_pPD->PrintToFile() && !AfxPromptFileName(outputName, FALSE, "Print to File")) {
        return;
    }
    HDC hDC = printer->CreateDC();
    if (hDC == nullptr) {
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT, MB_OK | MB_ICONWARNING);
        return;
    }
    CDC dc(hDC, TRUE);
    pView->OnBeginPrinting(&dc, pInfo);

    CWnd* main = AfxGetMainWnd();
    const BOOL mainWasEnabled =
        main != nullptr && main->m_hWnd != nullptr && main->IsWindowEnabled();
    if (mainWasEnabled) {
        main->EnableWindow(FALSE);
    }
    PrintingDialog progress(title.str(),
                            outputName.IsEmpty() ? printer->device : AfxWide(outputName.str()));
    g_printing = &progress;
    ::SetAbortProc(hDC, &AbortProcedure);
    SpoolerJob job(hDC, AfxWide(title.str()), progress, outputName);

    const AfxPrintJobEnd end = AfxPrintPages(pView, pInfo, dc, job);
    g_printing = nullptr;
    if (mainWasEnabled) {
        main->EnableWindow(TRUE);
    }
    pView->OnEndPrinting(&dc, pInfo);
    progress.Close();
    ::DeleteDC(hDC);
    AfxReportPrintJobEnd(end, job.Output());
}
