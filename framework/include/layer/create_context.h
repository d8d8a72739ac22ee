// What a frame needs to create its view for a document. Document templates fill it
// in; a program fills one only when it builds a frame by hand:
//
//   CCreateContext context;
//   context.m_pNewViewClass = RUNTIME_CLASS(CMyView);
//   context.m_pCurrentDoc = pDoc;
//   pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr, &context);
#pragma once

#include "layer/object.h"

class CDocument;
class CDocTemplate;
class CFrameWnd;
class CView;

struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};
