/*
 * Implements the lifetime, exit and idle handling of the application and thread objects. The
 * constructor records the object in a file-level pointer that AfxGetApp, AfxGetMainWnd and
 * AfxGetAppName read. The destructor clears that pointer only while it still points at this
 * object. ExitInstance saves the standard profile settings unless the run unregistered.
 */
#include "layer/app.h"

#include "app/profile_backend.h"
#include "app/recent_file_list.h"
#include "core/layer_messages.h"
#include "layer/afx_ids.h"
#include "layer/doc_manager.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &CWinApp::OnOpenRecentFile)
ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

namespace {

CWinApp* g_app = nullptr;

}  // namespace

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : m_strAppName(lpszAppName), m_bNameGiven(lpszAppName != nullptr) {
    g_app = this;
}

CWinApp::~CWinApp() {
    if (g_app == this) {
        g_app = nullptr;
    }
}

int CWinApp::ExitInstance() {
    // Unregister has already removed the profile, so saving here would write it again.
    if (!m_bUnregistered) {
        SaveStdProfileSettings();
    }
    return CWinThread::ExitInstance();
}

// Closing the main window ends the program, just as its close box does.
void CWinApp::OnAppExit() {
    if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr) {
        m_pMainWnd->SendMessage(WM_CLOSE);
    }
}

int CWinThread::ExitInstance() {
    return 0;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
    // Walks from the target window up through its parents; the first window that handles the
    // message ends the walk.
    for (CWnd* wnd = CWnd::FromHandle(pMsg->hwnd); wnd != nullptr; wnd = wnd->GetParent()) {
        if (wnd->PreTranslateMessage(pMsg)) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CWinThread::OnIdle(LONG lCount) {
    // Only the first idle pass refreshes command UI, and only for a visible main window; FALSE
    // asks for no more idle passes.
    if (lCount == 0) {
        if (CWnd* main = GetMainWnd();
            main != nullptr && main->m_hWnd != nullptr && main->IsWindowVisible()) {
            main->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
            main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);
        }
    }
    return FALSE;
}

CWinApp* AfxGetApp() {
    return g_app;
}

CWnd* AfxGetMainWnd() {
    return g_app != nullptr ? g_app->GetMainWnd() : nullptr;
}

LPCTSTR AfxGetAppName() {
    // Returns an empty name while no application object exists.
    return g_app != nullptr ? static_cast<LPCTSTR>(g_app->m_strAppName) : "";
}
