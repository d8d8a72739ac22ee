// The application on Win32: the program's entry (wWinMain), the application's names, and the
// message loop with its idle processing.
#include <string>
#include <vector>

#include "app/message_loop.h"
#include "frame/bar_places.h"
#include "system/wide_text.h"
#include "system/win32_api.h"
#include "windows/window_objects.h"

// The program's own entry, main(argc, argv), which hands its resources to the layer and calls
// AfxWinMain; named here under another name, as C++ never calls main itself.
extern "C" int AfxProgramMain(int argc, char** argv) __asm__("main");

namespace {

// How the program was asked to show its main window, from wWinMain.
int g_showCommand = -1;

// How the starter asked the main window to be shown (minimised, say), when wWinMain did not say.
int StartupShowCommand() {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    ::GetStartupInfoW(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWNORMAL;
}

// The executable's name without folder and extension.
CString ExecutableName() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
    if (const size_t dot = name.rfind(L'.'); dot != std::wstring::npos && dot > 0) {
        name.resize(dot);
    }
    return CString(AfxUtf8(name));
}

// Bars floating in windows of their own are no descendants of the main window, which the idle
// update reaches (CWinThread::OnIdle): they are updated with it.
void UpdateFloatingBars(CWnd* main) {
    if (main == nullptr || main->m_hWnd == nullptr || !main->IsWindowVisible()) {
        return;
    }
    for (HWND bar : AfxFloatingBars(main->m_hWnd)) {
        ::SendMessageW(bar, WM_IDLEUPDATECMDUI, TRUE, 0);
    }
}

}  // namespace

// The command line is split by the system's own rules (blanks separate, double quotes group,
// backslashes before a quote escape it) and handed on in UTF-8.
int WINAPI wWinMain(HINSTANCE /*hInstance*/, HINSTANCE /*hPrevInstance*/, PWSTR /*lpCmdLine*/,
                    int nCmdShow) {
    g_showCommand = nCmdShow;
    int argc = 0;
    wchar_t** wideArgv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.push_back(AfxUtf8(wideArgv[i]));
    }
    ::LocalFree(wideArgv);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    return AfxProgramMain(argc, argv.data());
}

int CWinThread::Run() {
    Win32MSG msg{};
    LONG idleCount = 0;
    bool idle = true;
    for (;;) {
        // Idle processing: whenever the queue has emptied, before the loop waits.
        while (idle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (idleCount == 0) {
                AfxForgetGoneWindows();
            }
            const bool more = OnIdle(idleCount) != FALSE;
            if (idleCount++ == 0) {
                UpdateFloatingBars(GetMainWnd());
            }
            idle = more;
        }
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            return static_cast<int>(msg.wParam);
        }
        if (got == -1) {
            return -1;
        }
        if (!AfxPreTranslateMessage(msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        // Messages that change nothing the user sees start no idle processing.
        if (msg.message != WM_TIMER && msg.message != WM_PAINT && msg.message != WM_MOUSEMOVE &&
            msg.message != WM_NCMOUSEMOVE) {
            idle = true;
            idleCount = 0;
        }
    }
}

void AfxPostQuitMessage(int nExitCode) {
    ::PostQuitMessage(nExitCode);
}

void AfxInitAppNames(CWinApp* pApp, int argc, char** argv) {
    if (pApp == nullptr) {
        return;
    }
    pApp->m_argc = argc;
    pApp->m_argv = argv;
    pApp->m_strExeName = ExecutableName();
    if (!pApp->m_bNameGiven) {
        CString title;
        pApp->m_strAppName = title.LoadString(AFX_IDS_APP_TITLE) ? title : pApp->m_strExeName;
    }
    // Until SetRegistryKey the profile is an INI file named after the executable.
    pApp->m_strProfileName = pApp->m_strExeName + ".INI";
}

// Windows matches windows to programs by their executable; there is no desktop entry to name.
void AfxSetDesktopFileName(LPCTSTR /*lpszName*/) {}

int AfxWinMain(int argc, char** argv) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return 1;
    }
    AfxRegisterControlClasses();
    AfxInitAppNames(app, argc, argv);
    app->m_nCmdShow = g_showCommand >= 0 ? g_showCommand : StartupShowCommand();
    int code = 0;
    if (app->InitInstance()) {
        code = app->Run();
    } else if (app->m_pMainWnd != nullptr && app->m_pMainWnd->m_hWnd != nullptr) {
        app->m_pMainWnd->DestroyWindow();
    }
    const int exitCode = app->ExitInstance();
    return code != 0 ? code : exitCode;
}
