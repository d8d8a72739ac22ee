// The single-document template: one document, frame and view, made by class and
// reused for every New and Open; the document manager's Open of a path that is
// already the document; and the document going with its main window.
#include "layer/doc_template.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <utility>

#include "app/recent_file_list.h"
#include "layer/afx_ids.h"
#include "layer/app.h"
#include "layer/doc_manager.h"
#include "layer/document.h"
#include "layer/frame_wnd.h"
#include "layer/resources.h"
#include "layer/view.h"
#include "tests/support/modal_driver.h"

namespace {

// Counts live CTplDoc objects, so tests can tell whether a failed New or Open deleted its
// document.
int g_docsAlive = 0;
// Lets a test make OnNewDocument fail even after the base class succeeds.
BOOL g_newDocumentResult = TRUE;

class CTplDoc : public CDocument {
    DECLARE_DYNCREATE(CTplDoc)

public:
    CTplDoc() { ++g_docsAlive; }
    ~CTplDoc() override { --g_docsAlive; }
    BOOL OnNewDocument() override { return CDocument::OnNewDocument() && g_newDocumentResult; }
};
IMPLEMENT_DYNCREATE(CTplDoc, CDocument)

class CTplView : public CView {
    DECLARE_DYNCREATE(CTplView)

public:
    // Counts OnInitialUpdate calls, which show each time the view was reset for a new or opened
    // document.
    int m_initialUpdates = 0;
    void OnInitialUpdate() override { ++m_initialUpdates; }
};
IMPLEMENT_DYNCREATE(CTplView, CView)

constexpr UINT kTemplateId = 300;
// The template's string holds seven fields split at newlines; TheTemplateStringHasSevenFields
// reads them back by index.
constexpr StringResource kStrings[] = {
    {kTemplateId, "Tpl\n\nTpl\n\n\nTpl.Document\nTpl Document"},
};

const AfxResourceSet& TemplateResources() {
    // Only the string table is filled; the other resource lists stay empty.
    static const AfxResourceSet set{kStrings, {}, {}, {}, {}, {}, {}, {}, nullptr};
    return set;
}

const AfxResourceSet& NoResources() {
    static const AfxResourceSet set{};
    return set;
}

class TemplateTest : public ::testing::Test {
protected:
    // Each test starts with the resources installed, New succeeding, the counter at zero and a new
    // recent-file list. It then registers one single-document template of CTplDoc, CFrameWnd and
    // CTplView.
    void SetUp() override {
        AfxSetResources(TemplateResources());
        g_newDocumentResult = TRUE;
        g_docsAlive = 0;
        m_app.LoadStdProfileSettings(0);
        m_app.m_pRecentFileList =
            std::make_unique<CRecentFileList>(0, "Recent File List", "File%d", 4, 30);
        m_app.AddDocTemplate(new CSingleDocTemplate(kTemplateId, RUNTIME_CLASS(CTplDoc),
                                                    RUNTIME_CLASS(CFrameWnd),
                                                    RUNTIME_CLASS(CTplView)));
    }
    void TearDown() override {
        // Destroyed as the main window, it would end the message loops of later tests.
        if (CWnd* main = std::exchange(m_app.m_pMainWnd, nullptr)) {
            main->DestroyWindow();
        }
        AfxSetResources(NoResources());
    }

    CDocTemplate* Template() const { return m_app.m_pDocManager->GetTemplates().front(); }
    CFrameWnd* Frame() const { return dynamic_cast<CFrameWnd*>(m_app.m_pMainWnd); }
    CTplView* View() const { return dynamic_cast<CTplView*>(Frame()->GetActiveView()); }
    CString Caption() const {
        CString text;
        m_app.m_pMainWnd->GetWindowText(text);
        return text;
    }
    QString MakeFile(const char* name) const {
        const QString path = m_dir.path() + "/" + name;
        QFile file(path);
        // Opening for writing creates the empty file that the Open tests need.
        file.open(QIODevice::WriteOnly);
        return path;
    }

    CWinApp m_app{"Tpl"};
    QTemporaryDir m_dir;
};

TEST_F(TemplateTest, NewMakesDocumentFrameAndViewOnceAndReusesThem) {
    m_app.OnFileNew();
    ASSERT_NE(Frame(), nullptr);
    CDocument* doc = Template()->GetDocuments().front();
    CTplView* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDocument(), doc);
    EXPECT_EQ(doc->GetTitle().str(), "Untitled");
    EXPECT_EQ(Caption().str(), "Untitled - Tpl");
    // The first New creates the frame, view and document and runs OnInitialUpdate once; the
    // caption is the title, then the template's name.
    EXPECT_EQ(view->m_initialUpdates, 1);

    CWnd* frame = m_app.m_pMainWnd;
    // A second New keeps the same frame, view and document object and only runs the initial update
    // again. g_docsAlive at 1 shows that no second document was made.
    m_app.OnFileNew();
    EXPECT_EQ(m_app.m_pMainWnd, frame);
    EXPECT_EQ(View(), view);
    EXPECT_EQ(Template()->GetDocuments(), std::vector<CDocument*>{doc});
    EXPECT_EQ(view->m_initialUpdates, 2);
    EXPECT_EQ(g_docsAlive, 1);
}

TEST_F(TemplateTest, OpenTakesTheFullPathAndItsNameAndAgainOnlyActivates) {
    const QString path = MakeFile("Calc.txt");
    // The relative name is resolved against the current folder, so the document keeps the full
    // path while its title is the bare name.
    QDir::setCurrent(m_dir.path());
    CDocument* doc = m_app.OpenDocumentFile("Calc.txt");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetPathName().str(), path.toStdString());
    EXPECT_EQ(doc->GetTitle().str(), "Calc.txt");
    EXPECT_EQ(Caption().str(), "Calc.txt - Tpl");
    // The full path, not the name given, is the first entry of the recent-file list.
    EXPECT_EQ((*m_app.m_pRecentFileList)[0].str(), path.toStdString());
    EXPECT_EQ(View()->m_initialUpdates, 1);

    // The same file by another name: nothing is opened, the form is not reset.
    const QString link = m_dir.path() + "/link";
    ASSERT_TRUE(QFile::link(path, link));
    EXPECT_EQ(m_app.OpenDocumentFile(link.toUtf8().constData()), doc);
    EXPECT_EQ(doc->GetTitle().str(), "Calc.txt");
    EXPECT_EQ(View()->m_initialUpdates, 1);

    // The name in other letters is another file, and another document.
    const QString other = MakeFile("CALC.TXT");
    // The other file still opens into the same document object, which takes the new title and
    // resets the view.
    EXPECT_EQ(m_app.OpenDocumentFile(other.toUtf8().constData()), doc);
    EXPECT_EQ(doc->GetTitle().str(), "CALC.TXT");
    EXPECT_EQ(View()->m_initialUpdates, 2);

    m_app.OnFileNew();
    // New clears the path and brings back the Untitled caption.
    EXPECT_TRUE(doc->GetPathName().IsEmpty());
    EXPECT_EQ(Caption().str(), "Untitled - Tpl");
    EXPECT_EQ(View()->m_initialUpdates, 3);
}

TEST_F(TemplateTest, TheStartUpShowStateIsForTheFirstShowingOnly) {
    // The maximized state holds after a second New, and an Open after minimizing shows the window
    // again rather than leaving it iconic.
    m_app.m_nCmdShow = SW_SHOWMAXIMIZED;
    m_app.OnFileNew();
    EXPECT_TRUE(m_app.m_pMainWnd->IsZoomed());
    m_app.OnFileNew();
    EXPECT_TRUE(m_app.m_pMainWnd->IsZoomed());
    m_app.m_pMainWnd->ShowWindow(SW_SHOWMINIMIZED);
    m_app.OpenDocumentFile(MakeFile("a.txt").toUtf8().constData());
    EXPECT_FALSE(m_app.m_pMainWnd->IsIconic());
    EXPECT_TRUE(m_app.m_pMainWnd->IsWindowVisible());
}

TEST_F(TemplateTest, AFirstNewThatFailsLeavesNoWindowAndNoDocument) {
    // With OnNewDocument failing from the start, no main window is kept and the document is
    // deleted.
    g_newDocumentResult = FALSE;
    m_app.OnFileNew();
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    EXPECT_TRUE(Template()->GetDocuments().empty());
    EXPECT_EQ(g_docsAlive, 0);
}

TEST_F(TemplateTest, ALaterNewThatFailsKeepsTheDocumentAndItsWindow) {
    m_app.OnFileNew();
    g_newDocumentResult = FALSE;
    // The failed New leaves the existing document and view as they were, with no second initial
    // update.
    m_app.OnFileNew();
    EXPECT_NE(m_app.m_pMainWnd, nullptr);
    EXPECT_EQ(View()->m_initialUpdates, 1);
    EXPECT_EQ(g_docsAlive, 1);
}

TEST_F(TemplateTest, AFileThatCannotBeOpenedAtFirstLeavesNoWindowAndNoDocument) {
    QStringList shown;
    // Every window that appears, here the error message, is recorded and closed so that
    // OpenDocumentFile can return.
    const ModalDriver closer(ModalDriver::EveryWindow{}, [&](QWidget* box) {
        shown << QString::fromStdString(MessageText(box));
        box->close();
    });
    const QString missing = m_dir.path() + "/missing.txt";
    EXPECT_EQ(m_app.OpenDocumentFile(missing.toUtf8().constData()), nullptr);
    ASSERT_EQ(shown.size(), 1);
    // The message names the full path of the missing file, and the recent-file list gets no entry.
    EXPECT_TRUE(shown[0].contains(missing)) << shown[0].toStdString();
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    EXPECT_EQ(g_docsAlive, 0);
    EXPECT_TRUE((*m_app.m_pRecentFileList)[0].IsEmpty());
}

TEST_F(TemplateTest, TheDocumentGoesWithTheMainWindow) {
    m_app.OnFileNew();
    ASSERT_EQ(g_docsAlive, 1);
    // Closing the frame clears m_pMainWnd, and after the pending events the document is gone too.
    m_app.m_pMainWnd->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    QCoreApplication::processEvents();  // the request to end the loop, with no loop running
    EXPECT_EQ(g_docsAlive, 0);
    EXPECT_TRUE(Template()->GetDocuments().empty());
}

TEST_F(TemplateTest, TheTemplateStringHasSevenFields) {
    const char* expected[] = {"Tpl", "", "Tpl", "", "", "Tpl.Document", "Tpl Document"};
    // Indices 0 to 6 of DocStringIndex give the newline-separated fields in order, and empty
    // fields come back empty.
    for (int i = 0; i < 7; ++i) {
        CString field;
        Template()->GetDocString(field, static_cast<CDocTemplate::DocStringIndex>(i));
        EXPECT_EQ(field.str(), expected[i]) << "field " << i;
    }
}

}  // namespace
