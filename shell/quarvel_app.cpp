/*
 * Sets up theApp. InitInstance names the registry key before the profile is read, registers a
 * single-document template that joins document, frame and view, and lets the parsed command line
 * create or open the document. Only after that does it show the main window. The message map
 * routes About and the standard File commands.
 */
#include "shell/quarvel_app.h"

#include "form/quarvel_view.h"
#include "layer/afx_ids.h"
#include "layer/command_line_info.h"
#include "layer/doc_template.h"
#include "res/resource_ids.h"
#include "shell/about_dialog.h"
#include "shell/main_frame.h"
#include "shell/quarvel_doc.h"
#include "shell/registry_key.h"

BEGIN_MESSAGE_MAP(CQuarvelApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, &CQuarvelApp::OnAbout)
ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

// The one application object; its name comes from the string table.
CQuarvelApp theApp;

CQuarvelApp::~CQuarvelApp() = default;

BOOL CQuarvelApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControlsStatic();

    // The profile must be named before anything reads it.
    SetRegistryKey(kQuarvelRegistryKey);
    LoadStdProfileSettings(4);

    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CQuarvelDoc),
                                          RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CQuarvelView)));

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // On failure InitInstance returns FALSE before m_pMainWnd is touched; the window is shown only
    // after the command line has been carried out.
    if (!ProcessShellCommand(cmdInfo)) {
        return FALSE;
    }

    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

void CQuarvelApp::OnAbout() {
    CAboutDialog aboutDlg;
    aboutDlg.DoModal();
}
