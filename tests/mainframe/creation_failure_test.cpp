// The main window is not created when one of its parts cannot be made: the toolbar
// resource, its bitmap, an indicator's text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <algorithm>
#include <vector>

#include "layer/afx_ids.h"
#include "main_window_fixture.h"
#include "res/resources.h"
#include "shell/main_frame.h"

namespace {

// Deferred deletions are flushed first, so a main window that has been scheduled for deletion is
// no longer counted.
int MainWindowsAlive() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto widgets = QApplication::topLevelWidgets();
    return static_cast<int>(std::count_if(widgets.begin(), widgets.end(), [](QWidget* w) {
        return qobject_cast<QMainWindow*>(w) != nullptr;
    }));
}

TEST(MainWindowCreation, FailsWithoutAnyOfItsParts) {
    const AfxResourceSet& full = QuarvelResources();
    std::vector<StringResource> stringsWithoutCaps;
    std::copy_if(full.strings.begin(), full.strings.end(), std::back_inserter(stringsWithoutCaps),
                 [](const StringResource& s) { return s.id != ID_INDICATOR_CAPS; });
    // A toolbar resource under IDR_MAINFRAME whose bytes the frame must refuse to load.
    static const BYTE kWrongVersion[] = {2, 0, 16, 0, 15, 0, 1, 0, 0x00, 0xE1};
    static const BinaryResource kBadToolbars[] = {{IDR_MAINFRAME, kWrongVersion}};

    // Each set copies the full one and drops or spoils exactly one part, so every failure comes
    // from that part alone.
    AfxResourceSet noToolbar = full;
    noToolbar.toolbars = {};
    AfxResourceSet badToolbar = full;
    badToolbar.toolbars = kBadToolbars;
    AfxResourceSet noBitmap = full;
    noBitmap.bitmaps = {};
    AfxResourceSet noCapsText = full;
    noCapsText.strings = stringsWithoutCaps;

    CRecordingApp app;
    // Main windows left by earlier tests are counted here, so the check below compares against
    // this count and not against zero.
    const int before = MainWindowsAlive();
    for (const AfxResourceSet* set : {&noToolbar, &badToolbar, &noBitmap, &noCapsText}) {
        AfxSetResources(*set);
        auto* frame = dynamic_cast<CFrameWnd*>(RUNTIME_CLASS(CMainFrame)->CreateObject());
        ASSERT_NE(frame, nullptr);
        // The frame deletes itself when its window has come to exist and failed.
        EXPECT_FALSE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr,
                                      nullptr));
        // An unchanged count shows the half-built window was destroyed, not just hidden.
        EXPECT_EQ(MainWindowsAlive(), before);
    }
    // Puts the complete resources back so later tests see them.
    AfxSetResources(full);
}

}  // namespace
