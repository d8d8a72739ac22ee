// Message tables, window messages and the command route through real windows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <vector>

#include "layer/afx_ids.h"
#include "layer/app.h"
#include "layer/document.h"
#include "layer/frame_wnd.h"
#include "layer/view.h"

namespace {

// Each handler appends a tag here in call order. Tests clear it before a check.
std::vector<std::string> g_calls;

// The document handles ID_FILE_SAVE. It is reached through the active view, which is bound to it
// by the create context.
class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)
    void OnSave() { g_calls.push_back("doc:save"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
ON_COMMAND(ID_FILE_SAVE, &CTestDoc::OnSave)
END_MESSAGE_MAP()

class CBaseView : public CView {
    DECLARE_DYNCREATE(CBaseView)

protected:
    void OnCut() { g_calls.push_back("base:cut"); }
    void OnCopy() { g_calls.push_back("base:copy"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CBaseView, CView)
BEGIN_MESSAGE_MAP(CBaseView, CView)
ON_COMMAND(ID_EDIT_CUT, &CBaseView::OnCut)
ON_COMMAND(ID_EDIT_COPY, &CBaseView::OnCopy)
END_MESSAGE_MAP()

class CTestView : public CBaseView {
    DECLARE_DYNCREATE(CTestView)

public:
    // m_created counts WM_CREATE, which reaches OnCreate through ON_WM_CREATE. m_initialUpdates
    // counts OnInitialUpdate calls.
    int m_created = 0;
    int m_initialUpdates = 0;
    void OnInitialUpdate() override { ++m_initialUpdates; }

protected:
    // The base call is needed because it does the view's own creation. Its result decides whether
    // creation goes on.
    int OnCreate(LPCREATESTRUCT lpcs) {
        ++m_created;
        return CBaseView::OnCreate(lpcs);
    }
    // Mapped to ID_EDIT_COPY in the derived table, this hides CBaseView::OnCopy.
    void OnCopyHere() { g_calls.push_back("view:copy"); }
    // Despite its name, this is mapped to ID_EDIT_PASTE, and it disables paste.
    void OnUpdateCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestView, CBaseView)
BEGIN_MESSAGE_MAP(CTestView, CBaseView)
ON_WM_CREATE()
ON_COMMAND(ID_EDIT_COPY, &CTestView::OnCopyHere)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CTestView::OnUpdateCopy)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
    // The application is the last stop on the route. ID_APP_ABOUT is found only here.
    void OnAbout() { g_calls.push_back("app:about"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, &CTestApp::OnAbout)
END_MESSAGE_MAP()

class CEnabledProbe : public CCmdUI {
public:
    // This starts TRUE and takes whatever the update sets, so an untouched probe reads as enabled.
    BOOL enabled = TRUE;

protected:
    // Capturing the value here means no real menu item or button is needed.
    void ApplyEnable(BOOL bOn) override { enabled = bOn; }
};

// DoUpdate with TRUE disables a command that no table handles, which is how ID_EDIT_UNDO comes out
// FALSE.
BOOL IsEnabled(CCmdTarget* target, UINT id) {
    CEnabledProbe probe;
    probe.m_nID = id;
    probe.DoUpdate(target, TRUE);
    return probe.enabled;
}

TEST(MessageRouting, CommandsTravelViewDocumentFrameApplication) {
    CTestApp app;
    CTestDoc doc;
    CCreateContext context;
    // The context makes Create build a CTestView attached to doc.
    context.m_pNewViewClass = RUNTIME_CLASS(CTestView);
    context.m_pCurrentDoc = &doc;
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Test", WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 200}, nullptr,
                              nullptr, 0, &context));
    frame->InitialUpdateFrame(&doc, FALSE);
    auto* view = dynamic_cast<CTestView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_created, 1);
    EXPECT_EQ(view->m_initialUpdates, 1);
    EXPECT_EQ(view->GetDocument(), &doc);

    g_calls.clear();
    // Each ID is found at a different stop: derived view, base view, document and application.
    for (UINT id : {ID_EDIT_COPY, ID_EDIT_CUT, ID_FILE_SAVE, ID_APP_ABOUT}) {
        frame->SendMessage(WM_COMMAND, id, 0);
    }
    // The most derived table wins; the base's table still serves what it alone has.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"view:copy", "base:cut", "doc:save", "app:about"}));

    // Commands nobody handles, and those an update handler disables, are disabled
    // and do nothing when sent.
    EXPECT_TRUE(IsEnabled(frame, ID_FILE_SAVE));
    // ID_EDIT_UNDO has no handler anywhere, ID_EDIT_PASTE is disabled by OnUpdateCopy, and no
    // table in this file maps ID_NEXT_PANE.
    EXPECT_FALSE(IsEnabled(frame, ID_EDIT_UNDO));
    EXPECT_FALSE(IsEnabled(frame, ID_EDIT_PASTE));
    EXPECT_FALSE(IsEnabled(frame, ID_NEXT_PANE));
    g_calls.clear();
    // An unhandled command reaches no handler, so nothing is recorded.
    frame->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    EXPECT_TRUE(g_calls.empty());

    frame->DestroyWindow();  // deletes frame and view
    // doc lives on the stack and outlives the frame. Destroying the view must detach it from the
    // document.
    EXPECT_TRUE(doc.GetViews().empty());
}

TEST(Windows, TextGoesThroughABufferOfLimitedSize) {
    CWnd wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, nullptr, "0123456789abcdefghijKLMN", WS_POPUP, 0, 0, 10, 10, nullptr, 0));
    char buffer[20];
    // A 20-byte buffer holds 19 characters and the terminator. The returned 19 is the count
    // copied, not the text's length of 24.
    EXPECT_EQ(wnd.GetWindowText(buffer, 20), 19);
    EXPECT_STREQ(buffer, "0123456789abcdefghi");
    wnd.SetWindowText("a\xC3\xA9");  // "aé": the two-byte character is never split
    // "a" and the two-byte é need 3 bytes plus the terminator. With a 3-byte buffer the é would be
    // split, so only "a" is copied and the result is 1.
    EXPECT_EQ(wnd.GetWindowText(buffer, 3), 1);
    EXPECT_STREQ(buffer, "a");
    CString all;
    // The CString overload has no size limit and gets the whole text.
    wnd.GetWindowText(all);
    EXPECT_EQ(all, CString("a\xC3\xA9"));
}

}  // namespace
