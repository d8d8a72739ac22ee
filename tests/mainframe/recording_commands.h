// The program's command handlers, recorded instead of run: the application's (About, New, Open,
// Print Setup), the document's Save, and the view's Print and Print Preview on the real form. The
// main window's tests on both realisations build CMainFrame with these, so that a command that
// would open a dialog only says that it arrived.
#pragma once

#include <string>
#include <vector>

#include "form/quarvel_view.h"
#include "layer/app.h"
#include "layer/document.h"

// The commands that reached their handlers, as "app:new", "doc:save", "view:print".
std::vector<std::string>& Calls();

// The application's table as the program's: About, New, Open and Print Setup.
class CRecordingApp : public CWinApp {
public:
    CRecordingApp() : CWinApp("Quarvel") {}

protected:
    void OnAbout() { Calls().push_back("app:about"); }
    void OnNew() { Calls().push_back("app:new"); }
    void OnOpen() { Calls().push_back("app:open"); }
    void OnPrintSetup() { Calls().push_back("app:print-setup"); }
    DECLARE_MESSAGE_MAP()
};

// The document base's Save As stays; Save is recorded.
class CRecordingDoc : public CDocument {
    DECLARE_DYNCREATE(CRecordingDoc)

protected:
    void OnSave() { Calls().push_back("doc:save"); }
    DECLARE_MESSAGE_MAP()
};

// The real form, with printing recorded instead of run.
class CRecordingView : public CQuarvelView {
    DECLARE_DYNCREATE(CRecordingView)

protected:
    void OnPrintCommand() { Calls().push_back("view:print"); }
    void OnPreviewCommand() { Calls().push_back("view:preview"); }
    DECLARE_MESSAGE_MAP()
};
