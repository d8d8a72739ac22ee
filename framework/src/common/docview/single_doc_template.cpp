/*
 * A template that holds at most one document and reuses it for every New and Open. The current
 * document is first asked to save, then reset or reloaded in its existing frame. The first time,
 * the template creates the document and a frame, and on failure takes down what it made.
 * m_pOnlyDoc is set by AddDocument, through CreateNewDocument, and cleared by RemoveDocument,
 * which the document's destructor calls.
 */
#include "layer/afx_ids.h"
#include "layer/app.h"
#include "layer/doc_template.h"
#include "layer/document.h"
#include "layer/frame_wnd.h"
#include "layer/message_box.h"
#include "layer/view.h"

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
                                       CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

// The document is detached first, so its destructor's call to RemoveDocument finds nothing left to
// clear.
CSingleDocTemplate::~CSingleDocTemplate() {
    if (m_pOnlyDoc != nullptr) {
        CDocument* doc = m_pOnlyDoc;
        RemoveDocument(doc);
        delete doc;
    }
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc) {
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
    CDocTemplate::RemoveDocument(pDoc);
    if (m_pOnlyDoc == pDoc) {
        m_pOnlyDoc = nullptr;
    }
}

std::vector<CDocument*> CSingleDocTemplate::GetDocuments() const {
    if (m_pOnlyDoc == nullptr) {
        return {};
    }
    return {m_pOnlyDoc};
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    CString title;
    // Falls back to the layer's text when the docName field is missing or empty.
    if (!GetDocString(title, docName)) {
        title.LoadString(AFX_IDS_UNTITLED);
    }
    pDocument->SetTitle(title);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
    CDocument* doc = m_pOnlyDoc;
    CFrameWnd* frame = nullptr;
    BOOL bCreated = FALSE;
    if (doc != nullptr) {
        // When SaveModified returns FALSE, the call ends and the document and its frame are left
        // as they were.
        if (!doc->SaveModified()) {
            return nullptr;
        }
        if (!doc->GetViews().empty()) {
            frame = doc->GetViews().front()->GetParentFrame();
        }
    } else {
        doc = CreateNewDocument();
        if (doc == nullptr) {
            AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
            return nullptr;
        }
        bCreated = TRUE;
    }
    if (frame == nullptr) {
        // A frame that fails half-way destroys the view it made; the document must
        // not go with it, as it is dealt with here.
        const BOOL bAutoDelete = doc->m_bAutoDelete;
        doc->m_bAutoDelete = FALSE;
        frame = CreateNewFrame(doc, nullptr);
        doc->m_bAutoDelete = bAutoDelete;
        if (frame == nullptr) {
            AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
            // Only a document made by this call is deleted; an existing one stays with the
            // template.
            if (bCreated) {
                RemoveDocument(doc);
                delete doc;
            }
            return nullptr;
        }
    }

    // A null path means a new document: the title comes from the docName field or the layer's
    // "Untitled".
    if (lpszPathName == nullptr) {
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            if (bCreated) {
                frame->DestroyWindow();  // takes the view and with it the document
            }
            return nullptr;
        }
    } else {
        // A failed open has told the user; a document that was there has kept itself
        // or become untitled, as far as it got (OnOpenDocument).
        if (!doc->OnOpenDocument(lpszPathName)) {
            if (bCreated) {
                frame->DestroyWindow();
            }
            return nullptr;
        }
        doc->SetPathName(lpszPathName);
    }

    // The first frame made becomes the main window, but only if none is set yet.
    if (CWinApp* app = AfxGetApp(); bCreated && app != nullptr && app->m_pMainWnd == nullptr) {
        app->m_pMainWnd = frame;
    }
    // Runs after the document has been reset or loaded, so the views' initial update sees its
    // final state.
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}
