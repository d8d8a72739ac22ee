// The application's side of documents: templates, New, Open and the recent files.
#include "app/recent_file_list.h"
#include "layer/afx_ids.h"
#include "layer/app.h"
#include "layer/doc_manager.h"
#include "layer/doc_template.h"

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    // The document manager is created with the first template. Until then, New and Open do nothing
    // and OpenDocumentFile returns null.
    if (!m_pDocManager) {
        m_pDocManager = std::make_unique<CDocManager>();
    }
    m_pDocManager->AddDocTemplate(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName) {
    return m_pDocManager ? m_pDocManager->OpenDocumentFile(lpszFileName) : nullptr;
}

void CWinApp::OnFileNew() {
    if (m_pDocManager) {
        m_pDocManager->OnFileNew();
    }
}

void CWinApp::OnFileOpen() {
    if (m_pDocManager) {
        m_pDocManager->OnFileOpen();
    }
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName) {
    if (m_pRecentFileList) {
        m_pRecentFileList->Add(lpszPathName);
    }
}

BOOL CWinApp::OnOpenRecentFile(UINT nID) {
    if (!m_pRecentFileList) {
        return FALSE;
    }
    // Example: the third command, ID_FILE_MRU_FILE1 + 2, gives index 2.
    const int index = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (index < 0 || index >= m_pRecentFileList->GetSize() ||
        (*m_pRecentFileList)[index].IsEmpty()) {
        return FALSE;
    }
    // The entry's text is copied: a successful open reorders the list.
    const CString path = (*m_pRecentFileList)[index];
    if (OpenDocumentFile(path) == nullptr) {
        // A file that fails to open is dropped from the list. TRUE is returned either way, because
        // the command has been handled.
        m_pRecentFileList->Remove(index);
    }
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
    if (!m_pRecentFileList) {
        // Without a list, the placeholder item is greyed.
        pCmdUI->Enable(FALSE);
        return;
    }
    m_pRecentFileList->UpdateMenu(pCmdUI);
}
