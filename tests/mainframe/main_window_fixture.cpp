/*
 * Builds the program's real main window for each test and tears it down, with lookups into its Qt
 * widgets. SetUp and StartMainWindow create the frame from IDR_MAINFRAME with a context that names
 * CRecordingView and the shared document, then wait for the window and run the loop once so bars
 * are updated. DestroyMainWindow runs before every new start and at teardown. All lookups go
 * through Window(), so they need a live m_frame.
 */
#include "main_window_fixture.h"

#include <QApplication>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "form/quarvel_view.h"
#include "layer/afx_ids.h"
#include "layer/create_context.h"
#include "res/resources.h"
#include "shell/main_frame.h"

namespace {

// How long an X session may take to show a new window: a safeguard, not a measure.
constexpr int kWindowManagerMs = 30000;

}  // namespace

// Resources are set before the frame loads from them, and the recorded calls are cleared so each
// test sees only its own.
void MainWindowTest::SetUp() {
    AfxSetResources(QuarvelResources());
    m_app = std::make_unique<CRecordingApp>();
    m_doc = new CRecordingDoc;
    m_doc->SetTitle("Untitled");
    Calls().clear();
    StartMainWindow();
}

// The window, whose view was built with m_doc, goes before the document; the application goes
// last.
void MainWindowTest::TearDown() {
    DestroyMainWindow();
    delete m_doc;
    m_app.reset();
}

void MainWindowTest::StartMainWindow() {
    DestroyMainWindow();
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CRecordingView);
    context.m_pCurrentDoc = m_doc;
    m_frame = dynamic_cast<CFrameWnd*>(RUNTIME_CLASS(CMainFrame)->CreateObject());
    ASSERT_NE(m_frame, nullptr);
    ASSERT_TRUE(
        m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context));
    m_app->m_pMainWnd = m_frame;
    m_frame->InitialUpdateFrame(m_doc, TRUE);
    QApplication::setActiveWindow(m_frame->m_hWnd);
    // An X server without a window manager shows windows but never activates them.
    if (QGuiApplication::platformName() == "offscreen") {
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame->m_hWnd));
    } else {
        // A window manager on a busy machine may take its time to map the window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame->m_hWnd, kWindowManagerMs));
    }
    RunUntilIdle();
}

void MainWindowTest::DestroyMainWindow() {
    // A loop, since closing one popup, such as a submenu, can leave another active.
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    if (m_frame != nullptr && m_frame->m_hWnd != nullptr) {
        m_app->m_pMainWnd = nullptr;
        m_frame->DestroyWindow();  // the frame and the view delete themselves
    }
    m_frame = nullptr;
    // Widgets scheduled for deferred deletion are deleted now, before any new window is built.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void MainWindowTest::RunUntilIdle() {
    // The timer ends the loop that Run enters, so Run returns after about 30 ms of work.
    QTimer::singleShot(30, qApp, []() { QCoreApplication::exit(0); });
    m_app->Run();
}

QMainWindow* MainWindowTest::Window() const {
    return qobject_cast<QMainWindow*>(m_frame->m_hWnd);
}

QToolBar* MainWindowTest::ToolBar() const {
    // Takes the first toolbar found under the window.
    return Window()->findChild<QToolBar*>();
}

QWidget* MainWindowTest::StatusBar() const {
    return Window()->findChild<QStatusBar*>();
}

QLabel* MainWindowTest::Pane(int index) const {
    // Panes are found by object name: Pane(2) looks for "pane2", giving null if none has it.
    return StatusBar()->findChild<QLabel*>(QStringLiteral("pane%1").arg(index));
}

QToolButton* MainWindowTest::Button(unsigned int command) const {
    for (QAction* action : ToolBar()->actions()) {
        // A button's command is read from its action's data; separators are skipped.
        if (!action->isSeparator() && action->data().toUInt() == command) {
            return qobject_cast<QToolButton*>(ToolBar()->widgetForAction(action));
        }
    }
    return nullptr;
}

QWidget* MainWindowTest::Control(int id) const {
    CWnd* control = m_frame->GetActiveView()->GetDlgItem(id);
    return control != nullptr ? control->m_hWnd : nullptr;
}

void MainWindowTest::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(Window()->windowHandle(), key, modifiers);
}
