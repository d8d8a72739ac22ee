// quarvel.exe's printing driven from another process: the system's print dialog, Print Setup and
// print preview found by their titles and button texts, and what reaches the Wine session's PDF
// printer (tests/wine/wine_session.sh), whose PDFs land in QUARVEL_PRINTED.
#include <gtest/gtest.h>
#include <windows.h>
// The common dialogs' control ids.
#include <dlgs.h>

#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/driver/driven_quarvel.h"
#include "tests/support/win32/folders.h"
#include "tests/support/win32/processes.h"
#include "tests/support/win32/registry.h"
#include "tests/support/win32/text.h"
#include "tests/support/win32/top_windows.h"

namespace {

using namespace quarvel::test;

constexpr const wchar_t* kNoPagesText =
    L"There are no pages to print in the chosen range. Nothing was printed.";

// The folder of the session printer's PDFs; empty when the session has no printer.
std::wstring PrintedFolder() {
    const char* printed = std::getenv("QUARVEL_PRINTED");
    return printed != nullptr && *printed != '\0' ? WindowsPathOfBuildFile(printed) : L"";
}

// The number of pages of a PDF that the printer wrote.
int PageCount(const std::string& pdf) {
    static const std::regex page(R"(/Type\s*/Page[^s])");
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

class QuarvelPrinting : public QuarvelDriven {
protected:
    void SetUp() override {
        QuarvelDriven::SetUp();
        m_printed = PrintedFolder();
        if (m_printed.empty()) GTEST_SKIP() << "the Wine session has no printer";
        ClearPrinted();
    }

    void ClearPrinted() const {
        for (const std::wstring& name : FolderListing(m_printed)) {
            DeleteFileW((m_printed + L"\\" + name).c_str());
        }
    }

    // The PDFs that the printer has finished, once at least `count` are there (at most 60 s).
    std::vector<std::string> WaitForPdfs(size_t count) const {
        std::vector<std::string> pdfs;
        for (int tries = 0; tries < 600; ++tries) {
            pdfs.clear();
            for (const std::wstring& name : FolderListing(m_printed)) {
                const std::string bytes = FileBytes(m_printed + L"\\" + name);
                if (bytes.find("%%EOF") != std::string::npos) pdfs.push_back(bytes);
            }
            if (pdfs.size() >= count) break;
            Sleep(100);
        }
        return pdfs;
    }

    // The print dialog that a command opened; null when none came.
    HWND PrintDialog(const wchar_t* title = L"Print") const {
        return WaitForTopWindow(title, m_quarvel->Id());
    }

    // Presses the dialog's OK button and waits until the dialog is gone.
    static void Ok(HWND dialog) {
        Click(GetDlgItem(dialog, IDOK));
        WaitUntilGone(dialog);
    }

    HWND PreviewButton(const std::wstring& text) const {
        return ChildWithText(m_frame, L"Button", text);
    }

    std::wstring m_printed;
};

TEST_F(QuarvelPrinting, PrintSendsOneBlankPageAndTheFormGoesOn) {
    ASSERT_NE(StartQuarvel(), nullptr);
    PostMessageW(m_frame, WM_COMMAND, kFilePrint, 0);
    const HWND dialog = PrintDialog();
    ASSERT_NE(dialog, nullptr) << "no print dialog";
    // All pages, and no selection to print.
    EXPECT_EQ(Send(GetDlgItem(dialog, rad1), BM_GETCHECK), BST_CHECKED);
    Ok(dialog);
    const std::vector<std::string> pdfs = WaitForPdfs(1);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(PageCount(pdfs[0]), 1);
    EXPECT_NE(pdfs[0].find("(Untitled)"), std::string::npos)
        << "the job is named after the document";
    Settle(m_frame);
    EXPECT_TRUE(IsWindowEnabled(m_frame));
    EXPECT_EQ(Text(kEditClock), L"3686400");
    EXPECT_TRUE(CloseQuarvel());
}

TEST_F(QuarvelPrinting, ARangeFromPageTwoPrintsNothingAndSaysSo) {
    ASSERT_NE(StartQuarvel(), nullptr);
    PostMessageW(m_frame, WM_COMMAND, kFilePrint, 0);
    const HWND dialog = PrintDialog();
    ASSERT_NE(dialog, nullptr) << "no print dialog";
    Send(GetDlgItem(dialog, rad1), BM_SETCHECK, BST_UNCHECKED);
    Send(GetDlgItem(dialog, rad3), BM_SETCHECK, BST_CHECKED);
    Send(GetDlgItem(dialog, edt1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"2"));
    Send(GetDlgItem(dialog, edt2), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"3"));
    Click(GetDlgItem(dialog, IDOK));
    EXPECT_EQ(TextOfBoxClosed(L"Quarvel", m_quarvel->Id()), kNoPagesText);
    EXPECT_TRUE(WaitUntilGone(dialog));
    EXPECT_TRUE(CloseQuarvel());
    EXPECT_TRUE(FolderListing(m_printed).empty()) << "nothing reached the printer";
}

// Print to file asks for the file after the print dialog; the job replaces the old file only
// once it has completed, and leaves nothing else in the folder.
TEST_F(QuarvelPrinting, PrintToFileWritesTheJobIntoTheChosenFile) {
    TemporaryFolder folder;
    const std::wstring target = folder.Path() + L"\\page.prn";
    WriteFileBytes(target, "the old file");
    ASSERT_NE(StartQuarvel(), nullptr);
    PostMessageW(m_frame, WM_COMMAND, kFilePrint, 0);
    const HWND dialog = PrintDialog();
    ASSERT_NE(dialog, nullptr) << "no print dialog";
    Send(GetDlgItem(dialog, chx1), BM_SETCHECK, BST_CHECKED);
    Click(GetDlgItem(dialog, IDOK));
    // The file is there already: the dialog asks, in a box of its own, before it is replaced.
    ASSERT_TRUE(ReplaceInFileDialog(L"Print to File", target, m_quarvel->Id()));
    for (int tries = 0; tries < 300 && FileBytes(target) == "the old file"; ++tries) Sleep(100);
    Settle(m_frame);
    const std::string job = FileBytes(target);
    EXPECT_EQ(job.rfind("%!PS", 0), 0u) << "the printer driver's PostScript";
    EXPECT_NE(job.find("%%Pages: 1"), std::string::npos);
    EXPECT_EQ(FolderListing(folder.Path()), std::vector<std::wstring>{L"page.prn"});
    EXPECT_TRUE(CloseQuarvel());
    EXPECT_TRUE(FolderListing(m_printed).empty()) << "nothing went to the printer";
}

TEST_F(QuarvelPrinting, PreviewTakesTheFormsPlaceShowsOneOrTwoPagesZoomsAndGivesItBack) {
    ASSERT_NE(StartQuarvel(), nullptr);
    Send(C(kEditClock), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"7372800"));
    // Sent: the preview opens without a modal loop, and the call returns once it is open. (A
    // posted command would come after a message sent meanwhile.)
    Send(m_frame, WM_COMMAND, kFilePrintPreview);
    // No dialog: the default printer is taken.
    for (const wchar_t* text : {L"&Print...", L"&Next Page", L"Pre&v Page", L"&Two Page",
                                L"Zoom &In", L"Zoom &Out", L"&Close"}) {
        EXPECT_NE(PreviewButton(text), nullptr) << Utf8(text);
    }
    EXPECT_FALSE(IsWindowVisible(C(kEditClock))) << "the form steps aside";
    // Only page 1 exists.
    EXPECT_FALSE(IsWindowEnabled(PreviewButton(L"&Next Page")));
    EXPECT_FALSE(IsWindowEnabled(PreviewButton(L"Pre&v Page")));
    EXPECT_FALSE(IsWindowEnabled(PreviewButton(L"Zoom &Out")));

    Send(PreviewButton(L"&Two Page"), BM_CLICK);
    EXPECT_NE(PreviewButton(L"&One Page"), nullptr);
    Send(PreviewButton(L"Zoom &In"), BM_CLICK);
    EXPECT_TRUE(IsWindowEnabled(PreviewButton(L"Zoom &Out")));
    Send(PreviewButton(L"Zoom &In"), BM_CLICK);
    EXPECT_FALSE(IsWindowEnabled(PreviewButton(L"Zoom &In"))) << "two steps at most";

    Send(PreviewButton(L"&Close"), BM_CLICK);
    EXPECT_EQ(PreviewButton(L"&Close"), nullptr);
    EXPECT_TRUE(IsWindowVisible(C(kEditClock)));
    EXPECT_EQ(Text(kEditClock), L"7372800");

    // Opened again, it starts with the two pages chosen, and Escape on it closes it.
    Send(m_frame, WM_COMMAND, kFilePrintPreview);
    EXPECT_NE(PreviewButton(L"&One Page"), nullptr);
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(m_frame, nullptr), &thread));
    ASSERT_NE(thread.hwndFocus, nullptr);
    PostMessageW(thread.hwndFocus, WM_KEYDOWN, VK_ESCAPE, 0);
    Send(m_frame, WM_NULL);
    for (int tries = 0; tries < 100 && PreviewButton(L"&Close") != nullptr; ++tries) Sleep(20);
    EXPECT_EQ(PreviewButton(L"&Close"), nullptr);
    EXPECT_TRUE(IsWindowVisible(C(kEditClock)));
    // The page count chosen in the preview is kept in the profile.
    EXPECT_TRUE(CloseQuarvel());
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, kSettings, L"PreviewPages"),
              (RegistryValue{REG_DWORD, {2, 0, 0, 0}}));
    EXPECT_TRUE(FolderListing(m_printed).empty()) << "a preview prints nothing";
}

TEST_F(QuarvelPrinting, PreviewsPrintButtonClosesThePreviewAndPrints) {
    ASSERT_NE(StartQuarvel(), nullptr);
    Send(m_frame, WM_COMMAND, kFilePrintPreview);
    ASSERT_NE(PreviewButton(L"&Print..."), nullptr);
    Click(PreviewButton(L"&Print..."));
    const HWND dialog = PrintDialog();
    ASSERT_NE(dialog, nullptr) << "no print dialog";
    EXPECT_EQ(PreviewButton(L"&Close"), nullptr) << "the preview is closed";
    Ok(dialog);
    EXPECT_EQ(WaitForPdfs(1).size(), 1u);
    EXPECT_TRUE(CloseQuarvel());
}

// Print Setup's choice holds for print-without-dialog, which then prints at once.
TEST_F(QuarvelPrinting, PrintSetupThenPrintWithoutDialog) {
    ASSERT_NE(StartQuarvel(), nullptr);
    PostMessageW(m_frame, WM_COMMAND, kFilePrintSetup, 0);
    const HWND setup = PrintDialog(L"Print Setup");
    ASSERT_NE(setup, nullptr) << "no Print Setup dialog";
    Ok(setup);
    PostMessageW(m_frame, WM_COMMAND, kFilePrintDirect, 0);
    const std::vector<std::string> pdfs = WaitForPdfs(1);
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_EQ(PageCount(pdfs[0]), 1);
    EXPECT_EQ(FindWindowW(nullptr, L"Print"), nullptr) << "no print dialog";
    EXPECT_TRUE(CloseQuarvel());
}

// The print switches open the file, print it without a dialog and end, the main window never
// seen: /p on the default printer, /pt on the printer it names. A /pt printer that is not there
// leaves the choice to the user, in the print dialog.
TEST_F(QuarvelPrinting, PrintSwitchesPrintTheFileAndEnd) {
    TemporaryFolder folder;
    const std::wstring file = folder.Path() + L"\\settings.qvl";
    WriteFileBytes(file, "");
    for (const std::vector<std::wstring>& arguments :
         {std::vector<std::wstring>{L"/p", file},
          std::vector<std::wstring>{L"/pt", file, L"QuarvelPDF", L"driver", L"port"}}) {
        SCOPED_TRACE(Utf8(arguments[0]));
        EXPECT_EQ(RunToEnd(CommandLine(QuarvelExe(), arguments), 60s), 0u);
        const std::vector<std::string> pdfs = WaitForPdfs(1);
        ASSERT_EQ(pdfs.size(), 1u);
        EXPECT_EQ(PageCount(pdfs[0]), 1);
        EXPECT_NE(pdfs[0].find("(settings.qvl)"), std::string::npos) << "named after the file";
        ClearPrinted();
    }
    StartedProgram nowhere(CommandLine(QuarvelExe(), {L"/pt", file, L"NoSuchPrinter", L"", L""}));
    const HWND dialog = WaitForTopWindow(L"Print", nowhere.Id());
    ASSERT_NE(dialog, nullptr) << "no print dialog";
    Click(GetDlgItem(dialog, IDCANCEL));
    EXPECT_TRUE(nowhere.WaitForExit(30s).has_value());
    EXPECT_TRUE(FolderListing(m_printed).empty());
}

// With no printer to choose, Print, Print Preview and Print Setup each say so, in a box captioned
// with the program's name, and the program goes on. CTest runs this test on its own, with the
// session's printer taken out of its scheduler for it (tests/driver/CMakeLists.txt).
TEST_F(QuarvelDriven, WithoutAPrinterPrintingSaysSo) {
    const char* removed = std::getenv("QUARVEL_PRINTER_REMOVED");
    if (removed == nullptr || std::string(removed) != "1") {
        GTEST_SKIP() << "runs with the session's printer taken out (QUARVEL_PRINTER_REMOVED=1)";
    }
    ASSERT_NE(StartQuarvel(), nullptr);
    for (const WPARAM command : {kFilePrint, kFilePrintPreview, kFilePrintSetup}) {
        SCOPED_TRACE(command);
        PostMessageW(m_frame, WM_COMMAND, command, 0);
        EXPECT_EQ(TextOfBoxClosed(L"Quarvel", m_quarvel->Id()), L"No printers are installed.");
    }
    EXPECT_EQ(WindowText(m_frame), L"Untitled - Quarvel");
    EXPECT_TRUE(CloseQuarvel());
}

}  // namespace
