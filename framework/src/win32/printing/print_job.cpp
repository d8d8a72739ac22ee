// A view's print job on Win32: a device context of the chosen printer, the job on the system's
// spooler (StartDoc, a page at a time, EndDoc), and the printing dialog with its Cancel button,
// which the job's abort procedure keeps answering while the printer driver works.
#include "printing/print_job.h"

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "controls/dialog_memory.h"
#include "printing/printer_settings.h"
#include "system/wide_text.h"
#include "system/win32_api.h"
#include "windows/window_objects.h"

namespace {

constexpr int kIdTitle = 1;
constexpr int kIdPrinter = 2;
constexpr int kIdPage = 3;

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

// Printing to a file: the spooler writes the job into a temporary file, and the chosen file gets
// it only when the job has completed, through CFile: under a temporary name beside the file,
// moved over it once all of it is on the disk. A job that is cancelled, fails or prints no page
// leaves the old file as it was, and a file that cannot be written is reported with its cause.
class FileOutput {
public:
    explicit FileOutput(CString path) : m_path(std::move(path)) {
        if (m_path.IsEmpty()) {
            return;
        }
        std::vector<wchar_t> folder(MAX_PATH + 1, L'\0');
        std::vector<wchar_t> temp(MAX_PATH + 1, L'\0');
        const Win32DWORD length =
            ::GetTempPathW(static_cast<Win32DWORD>(folder.size()), folder.data());
        if (length != 0 && length < folder.size() &&
            ::GetTempFileNameW(folder.data(), L"qvp", 0, temp.data()) != 0) {
            m_spool = temp.data();
        }
    }
    ~FileOutput() {
        if (!m_spool.empty()) {
            ::DeleteFileW(m_spool.c_str());
        }
    }
    FileOutput(const FileOutput&) = delete;
    FileOutput& operator=(const FileOutput&) = delete;

    bool ToFile() const { return !m_path.IsEmpty(); }
    // Where the spooler writes: null for the printer itself.
    const wchar_t* SpoolName() const { return m_spool.empty() ? nullptr : m_spool.c_str(); }

    // Makes the file's stand-in before the first page. FALSE when it cannot be made; Report()
    // then says why.
    bool Open() {
        if (!ToFile()) {
            return true;
        }
        if (m_spool.empty()) {
            m_error = CFileException(CFileException::genericException, 0, m_path);
            return false;
        }
        return m_file.Open(m_path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive,
                           &m_error) != FALSE;
    }

    // The file stays as it was.
    void Abandon() { m_file.Abort(); }

    // Writes the finished job in the file's place. FALSE when it could not be; Report() then
    // says why, and the old file is as it was.
    bool Commit() {
        if (!ToFile() || !m_file.IsOpen()) {
            return true;
        }
        try {
            HANDLE spool = ::CreateFileW(m_spool.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (spool == INVALID_HANDLE_VALUE) {
                throw CFileException(CFileException::fileNotFound,
                                     static_cast<LONG>(::GetLastError()), m_path);
            }
            std::vector<char> buffer(64 * 1024);
            Win32DWORD read = 0;
            bool ok = true;
            while ((ok = ::ReadFile(spool, buffer.data(), static_cast<Win32DWORD>(buffer.size()),
                                    &read, nullptr) != FALSE) &&
                   read != 0) {
                m_file.Write(buffer.data(), read);
            }
            const LONG readError = ok ? 0 : static_cast<LONG>(::GetLastError());
            ::CloseHandle(spool);
            if (!ok) {
                throw CFileException(CFileException::genericException, readError, m_path);
            }
            m_file.Close();
        } catch (const CFileException& error) {
            m_file.Abort();
            m_error = error;
            return false;
        }
        return true;
    }

    void Report() const {
        m_error.ReportError(MB_OK | MB_ICONWARNING, AFX_IDP_FAILED_TO_START_PRINT);
    }

private:
    CString m_path;
    std::wstring m_spool;
    CFile m_file;  // abandoned unless committed: the stand-in goes, the old file stays
    CFileException m_error;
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
    FileOutput output(outputName);
    CDC dc(hDC, TRUE);
    pView->OnBeginPrinting(&dc, pInfo);

    CWnd* main = AfxGetMainWnd();
    const BOOL mainWasEnabled =
        main != nullptr && main->m_hWnd != nullptr && main->IsWindowEnabled();
    if (mainWasEnabled) {
        main->EnableWindow(FALSE);
    }
    PrintingDialog progress(title.str(),
                            output.ToFile() ? AfxWide(outputName.str()) : printer->device);
    g_printing = &progress;
    ::SetAbortProc(hDC, &AbortProcedure);
    const std::wstring docName = AfxWide(title.str());

    bool started = false;
    bool failed = false;
    bool fileFailed = false;
    const UINT last = pInfo->GetToPage();
    for (pInfo->m_nCurPage = pInfo->GetFromPage(); pInfo->m_nCurPage <= last; ++pInfo->m_nCurPage) {
        pInfo->m_bContinuePrinting = TRUE;
        pView->OnPrepareDC(&dc, pInfo);
        if (!pInfo->m_bContinuePrinting) {
            break;
        }
        progress.SetPage(pInfo->m_nCurPage);
        progress.Pump();
        if (progress.cancelled()) {
            break;
        }
        // The job reaches the spooler with its first page.
        if (!started) {
            if (!output.Open()) {
                failed = fileFailed = true;
                break;
            }
            DOCINFOW document{};
            document.cbSize = sizeof(document);
            document.lpszDocName = docName.c_str();
            document.lpszOutput = output.SpoolName();
            if (::StartDocW(hDC, &document) <= 0) {
                failed = true;
                break;
            }
            started = true;
        }
        if (::StartPage(hDC) <= 0) {
            failed = true;
            break;
        }
        pInfo->m_rectDraw =
            RECT{0, 0, ::GetDeviceCaps(hDC, HORZRES), ::GetDeviceCaps(hDC, VERTRES)};
        pView->OnPrint(&dc, pInfo);
        if (::EndPage(hDC) <= 0) {
            failed = true;
            break;
        }
        progress.Pump();
        if (progress.cancelled() || last == UINT_MAX) {
            break;
        }
    }
    const bool cancelled = progress.cancelled();
    if (started) {
        if (cancelled || failed) {
            ::AbortDoc(hDC);
            output.Abandon();
        } else if (::EndDoc(hDC) <= 0) {
            failed = true;
            output.Abandon();
        } else if (!output.Commit()) {
            failed = fileFailed = true;
        }
    } else {
        output.Abandon();
    }
    g_printing = nullptr;
    if (mainWasEnabled) {
        main->EnableWindow(TRUE);
    }
    pView->OnEndPrinting(&dc, pInfo);
    progress.Close();
    ::DeleteDC(hDC);
    if (fileFailed) {
        output.Report();
    } else if (failed) {
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT, MB_OK | MB_ICONWARNING);
    } else if (!started && !cancelled) {
        // The job stays empty, and nothing reaches the printer or the file; the user learns
        // why nothing comes out.
        AfxMessageBox(AFX_IDP_NO_PAGES_IN_RANGE, MB_OK | MB_ICONINFORMATION);
    }
}
