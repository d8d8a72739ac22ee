#include "layer/doc_manager.h"

#include "files/file_dialog.h"
#include "layer/afx_ids.h"
#include "layer/app.h"
#include "layer/doc_template.h"
#include "layer/document.h"
#include "layer/frame_wnd.h"
#include "layer/message_box.h"
#include "layer/view.h"

CDocManager::~CDocManager() = default;

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate) {
    if (pTemplate == nullptr) {
        return;
    }
    pTemplate->LoadTemplate();
    m_templateList.emplace_back(pTemplate);
}

std::vector<CDocTemplate*> CDocManager::GetTemplates() const {
    std::vector<CDocTemplate*> templates;
    for (const auto& t : m_templateList) {
        templates.push_back(t.get());
    }
    return templates;
}

namespace {

// Brings the document's frame to the front, as a second Open of it asks.
void ActivateDocumentFrame(CDocument* pDoc) {
    if (pDoc->GetViews().empty()) {
        return;
    }
    CFrameWnd* frame = pDoc->GetViews().front()->GetParentFrame();
    if (frame == nullptr || frame->m_hWnd == nullptr) {
        return;
    }
    if (frame->IsIconic()) {
        frame->ShowWindow(SW_RESTORE);
    } else if (!frame->IsWindowVisible()) {
        frame->ShowWindow(SW_SHOW);
    }
    frame->SetForegroundWindow();
}

}  // namespace

// The name goes on as it was given: the document makes it a full path when it takes it
// (CDocument::SetPathName), and an open document is found by the file it names, whatever the
// path's spelling.
CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName) {
    const CString path = lpszFileName;
    if (path.IsEmpty()) {
        // No name at all (a print switch without a file, say) names no document.
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }
    CDocTemplate* best = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    for (CDocTemplate* t : GetTemplates()) {
        CDocument* open = nullptr;
        const CDocTemplate::Confidence match = t->MatchDocType(path, open);
        if (match == CDocTemplate::yesAlreadyOpen) {
            ActivateDocumentFrame(open);
            return open;
        }
        if (match > bestMatch) {
            bestMatch = match;
            best = t;
        }
    }
    if (best == nullptr) {
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }
    return best->OpenDocumentFile(path);
}

void CDocManager::OnFileNew() {
    if (!m_templateList.empty()) {
        m_templateList.front()->OpenDocumentFile(nullptr);
    }
}

void CDocManager::OnFileOpen() {
    CString fileName;
    if (!DoPromptFileName(fileName, TRUE)) {
        return;
    }
    if (CWinApp* app = AfxGetApp()) {
        app->OpenDocumentFile(fileName);
    }
}

BOOL CDocManager::DoPromptFileName(CString& fileName, BOOL bOpenFileDialog) {
    return AfxPromptFileName(fileName, bOpenFileDialog, nullptr);
}
