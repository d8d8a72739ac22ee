/*
 * Defines the shared call log and routes each command to a recording handler: About, New, Open and
 * Print Setup to the application, Save to the document, Print and Print Preview to the view.
 */
#include "tests/mainframe/recording_commands.h"

#include "layer/afx_ids.h"

// A function-local static, built on first call, so every handler and test shares one list.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

BEGIN_MESSAGE_MAP(CRecordingApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, &CRecordingApp::OnAbout)
ON_COMMAND(ID_FILE_NEW, &CRecordingApp::OnNew)
ON_COMMAND(ID_FILE_OPEN, &CRecordingApp::OnOpen)
ON_COMMAND(ID_FILE_PRINT_SETUP, &CRecordingApp::OnPrintSetup)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(CRecordingDoc, CDocument)
BEGIN_MESSAGE_MAP(CRecordingDoc, CDocument)
ON_COMMAND(ID_FILE_SAVE, &CRecordingDoc::OnSave)
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(CRecordingView, CQuarvelView)
BEGIN_MESSAGE_MAP(CRecordingView, CQuarvelView)
ON_COMMAND(ID_FILE_PRINT, &CRecordingView::OnPrintCommand)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CRecordingView::OnPreviewCommand)
END_MESSAGE_MAP()
