// The main window as the program builds it (CMainFrame from resource 128, the real
// form view) for a document titled "Untitled", on the offscreen platform, driven
// with real mouse and key events. Commands that would open dialogs are recorded
// instead by the test's application, document and view (recording_commands.h).
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QString>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "layer/frame_wnd.h"
#include "tests/mainframe/recording_commands.h"
#include "tests/support/menus.h"

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    // A new main window as at start-up; the old one, if any, is destroyed first.
    void StartMainWindow();
    void DestroyMainWindow();

    // Runs the message loop until it has been idle, as the program does between
    // events: bars and the message pane are updated.
    void RunUntilIdle();

    QMainWindow* Window() const;
    QToolBar* ToolBar() const;
    QWidget* StatusBar() const;
    QLabel* Pane(int index) const;
    QString MessagePane() const { return Pane(0)->text(); }
    QToolButton* Button(unsigned int command) const;
    QWidget* Control(int id) const;

    // The menus of this window, worked with the mouse (tests/support/menus.h).
    QMenu* OpenMenu(const QString& title) { return ::OpenMenu(Window(), title); }
    void CloseMenus() { ::CloseMenus(Window()); }
    void Choose(const QString& title, const QString& text) {
        ChooseMenuItem(OpenMenu(title), text);
    }

    // A key through the window, as the window system delivers it to the focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    std::unique_ptr<CRecordingApp> m_app;
    CRecordingDoc* m_doc = nullptr;
    CFrameWnd* m_frame = nullptr;
};
