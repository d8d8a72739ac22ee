/*
 * Behaviour that all document templates share. It reads the newline-separated document strings
 * loaded from the template's resource id. It matches a path to an open document or to the
 * template's extension. It makes document and frame objects from their run-time classes.
 * CreateNewFrame hands the document, the view class and the template to the frame through a
 * CCreateContext, so the frame's creation can build the view and attach it to the document.
 */
#include "layer/doc_template.h"

#include <memory>

#include "files/path_names.h"
#include "layer/afx_ids.h"
#include "layer/create_context.h"
#include "layer/document.h"
#include "layer/frame_wnd.h"
#include "layer/message_box.h"
#include "layer/resources.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource),
      m_pDocClass(pDocClass),
      m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass) {}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate() {
    // Loads only once, so strings already present are kept.
    if (m_strDocStrings.IsEmpty()) {
        m_strDocStrings.LoadString(m_nIDResource);
    }
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
    const std::string& all = m_strDocStrings.str();
    size_t start = 0;
    // Field n starts after the nth newline. With "Doc\n\nMy Doc", field 2 starts at offset 5 and
    // gives "My Doc". A field past the last newline gives FALSE and an empty string, and so does
    // an empty field.
    for (int field = 0; field < index; ++field) {
        start = all.find('\n', start);
        if (start == std::string::npos) {
            rString.Empty();
            return FALSE;
        }
        ++start;
    }
    // With no later newline, find gives npos and substr takes the rest of the text.
    rString = CString(all.substr(start, all.find('\n', start) - start));
    return !rString.IsEmpty();
}

void CDocTemplate::AddDocument(CDocument* pDoc) {
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
    if (pDoc->m_pDocTemplate == this) {
        pDoc->m_pDocTemplate = nullptr;
    }
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch) {
    rpDocMatch = nullptr;
    for (CDocument* doc : GetDocuments()) {
        // An untitled document has an empty path, so it never matches.
        if (!doc->GetPathName().IsEmpty() && AfxComparePath(doc->GetPathName(), lpszPathName)) {
            rpDocMatch = doc;
            return yesAlreadyOpen;
        }
    }
    // The extension only suggests the type, in either letter case.
    CString ext;
    if (GetDocString(ext, filterExt)) {
        const std::string path = lpszPathName;
        const std::string& e = ext.str();
        // Compares the tail of the path that has the extension's length. With the extension string
        // ".txt", "NOTES.TXT" gives yesAttemptNative.
        if (path.size() >= e.size() &&
            CString(path.substr(path.size() - e.size())).CompareNoCase(e.c_str()) == 0) {
            return yesAttemptNative;
        }
    }
    // Any other path may still be tried with this template, at a lower confidence.
    return maybeAttemptForeign;
}

CDocument* CDocTemplate::CreateNewDocument() {
    CObject* object = m_pDocClass != nullptr ? m_pDocClass->CreateObject() : nullptr;
    auto* doc = dynamic_cast<CDocument*>(object);
    // When the class does not make a CDocument, its object is deleted and null is returned.
    if (doc == nullptr) {
        delete object;
        return nullptr;
    }
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* object = m_pFrameClass != nullptr ? m_pFrameClass->CreateObject() : nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (frame == nullptr) {
        delete object;
        return nullptr;
    }
    // A frame whose window came to exist deletes itself when creation fails
    // (PostNcDestroy); one that failed before that is abandoned, as start-up ends anyway.
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}
