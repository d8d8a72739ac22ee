// The real application object, started in this process as the program starts it,
// with a recent-file list left by an earlier run, and driven through its menus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "app/recent_file_list.h"
#include "form/quarvel_view.h"
#include "layer/frame_wnd.h"
#include "res/resources.h"
#include "shell/quarvel_app.h"
#include "tests/support/in_process_app.h"
#include "tests/support/menus.h"
#include "tests/support/modal_driver.h"

namespace {

// One application serves every test of the suite, so each test depends on the state the one before
// leaves: the recent-file test puts back an entry it removes, and the Exit test, which ends the
// main window, has to stay last.
class QuarvelApp : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Files of the current folder show by their names alone.
        s_quarvel = new QuarvelInProcess;
        // Both files are created empty in the files folder, which is the current folder while
        // s_quarvel lives, so the menu and the caption show "newer.txt" rather than a full path.
        s_older = s_quarvel->FilePath("older.txt");
        s_newer = s_quarvel->FilePath("newer.txt");
        for (const QString& path : {s_older, s_newer}) {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
        }
        // The %20 escapes are how QSettings' INI format writes spaces in a section name, so this
        // is read back as the group "Recent File List". File1 is newer.txt, the entry the File
        // menu lists first as "&1 newer.txt".
        s_quarvel->Home().WriteSettings(
            QString("[Recent%20File%20List]\nFile1=%1\nFile2=%2\n").arg(s_newer, s_older).toUtf8());
        // The settings are written before Start, so the list the application loads at start-up is
        // the one the File menu test expects.
        ASSERT_TRUE(s_quarvel->Start());
    }
    static void TearDownTestSuite() { delete s_quarvel; }

    static QMainWindow* MainWindow() { return QuarvelMainWindow(); }

    // Opens the drop-down menu as the user would, so that its items are brought up to date.
    static QMenu* OpenMenu(const QString& title) { return ::OpenMenu(MainWindow(), title); }

    static QString Caption() { return MainWindow()->windowTitle(); }

    static inline QuarvelInProcess* s_quarvel = nullptr;
    static inline QString s_older;
    static inline QString s_newer;
};

TEST_F(QuarvelApp, StartsWithAnUntitledDocumentInTheWholeMainWindow) {
    ASSERT_NE(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(Caption(), "Untitled - Quarvel");
    EXPECT_TRUE(MainWindow()->isVisible());
    QStringList menus;
    for (QAction* action : MainWindow()->menuBar()->actions()) {
        menus << action->text();
    }
    // The exact order is compared, so an added or moved menu title fails here.
    EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "&View", "&Help"}));
    auto* toolbar = MainWindow()->findChild<QToolBar*>();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_TRUE(toolbar->isVisible());
    auto* statusBar = MainWindow()->findChild<QStatusBar*>();
    ASSERT_NE(statusBar, nullptr);
    EXPECT_TRUE(statusBar->isVisible());
    // Checks on the application's side that the main window is a frame whose active view is the
    // document's view, beyond what the widgets show.
    auto* frame = dynamic_cast<CFrameWnd*>(theApp.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(dynamic_cast<CQuarvelView*>(frame->GetActiveView()), nullptr);
}

TEST_F(QuarvelApp, TheFileMenuListsTheRecentFilesOfTheLastRunAndOpensThem) {
    QMenu* file = OpenMenu("&File");
    ASSERT_NE(file, nullptr);
    const QString first = "&1 newer.txt";
    const QString second = "&2 older.txt";
    const QStringList items = MenuItemTexts(file);
    // Other File items come before the entries, so the entries are located by text and not at a
    // fixed index.
    const qsizetype at = items.indexOf(first);
    ASSERT_GE(at, 0) << items.join(" | ").toStdString();
    // The two entries are next to each other in list order and are followed by a separator.
    EXPECT_EQ(items.mid(at, 3), (QStringList{first, second, "-"}));
    EXPECT_FALSE(items.contains("Recent File"));

    // Opening older.txt moves it to the top of the list, which the reopened menu below shows as
    // "&1 older.txt".
    ChooseMenuItem(file, second);
    EXPECT_EQ(Caption(), "older.txt - Quarvel");

    // Opened again so that the items are brought up to date after the list changed.
    file = OpenMenu("&File");
    const QStringList reordered = MenuItemTexts(file);
    EXPECT_TRUE(reordered.contains("&1 older.txt")) << reordered.join(" | ").toStdString();
    EXPECT_TRUE(reordered.contains("&2 newer.txt"));
    file->close();

    // With the list emptied the greyed placeholder comes back in the entries' place.
    const CString kept = (*theApp.m_pRecentFileList)[0];
    // Removing index 0 twice empties the two-entry list, since the second entry moves up to index
    // 0 after the first removal.
    theApp.m_pRecentFileList->Remove(0);
    theApp.m_pRecentFileList->Remove(0);
    file = OpenMenu("&File");
    const QStringList empty = MenuItemTexts(file);
    const qsizetype placeholder = empty.indexOf("Recent File");
    ASSERT_GE(placeholder, 0) << empty.join(" | ").toStdString();
    // The greyed placeholder sits between two separators, at the place the entries took.
    EXPECT_EQ(empty.mid(placeholder - 1, 3), (QStringList{"-", "Recent File", "-"}));
    EXPECT_FALSE(file->actions().at(placeholder)->isEnabled());
    file->close();
    // Puts back older.txt, which was entry 0 after the reorder, so the Exit test finds a nonempty
    // File1 to check.
    theApp.AddToRecentFileList(kept);
}

TEST_F(QuarvelApp, HelpAboutShowsTheAboutBoxOverTheDisabledMainWindow) {
    QString title;
    bool mainDisabled = false;
    // The step runs while the about box is up as a modal window, so the title and the disabled
    // state of the main window are recorded before Escape closes it.
    ModalDriver driver({[&](QWidget* dialog) {
        title = dialog->windowTitle();
        mainDisabled = !theApp.m_pMainWnd->IsWindowEnabled();
        QTest::keyClick(dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog,
                        Qt::Key_Escape);
    }});
    ChooseMenuItem(OpenMenu("&Help"), "&About Quarvel...");
    EXPECT_TRUE(driver.AllDone());
    // After Escape no modal window remains, so the about box did close.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(title, "About Quarvel");
    EXPECT_TRUE(mainDisabled);
    EXPECT_TRUE(theApp.m_pMainWnd->IsWindowEnabled());
}

// Last: it ends the program's main window.
TEST_F(QuarvelApp, FileExitClosesTheMainWindowAndTheListIsWrittenAtExit) {
    ChooseMenuItem(OpenMenu("&File"), "E&xit");
    // Exit leaves the application with no main window.
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    QCoreApplication::processEvents();  // the request to end the loop, with no loop running
    // Called directly because the test runs no message loop that would return and end the
    // instance; the recent-file list is written here.
    theApp.ExitInstance();
    // The INI file is read directly, bypassing the application, under the same "Recent File List"
    // group that SetUpTestSuite wrote.
    QSettings stored(s_quarvel->Home().SettingsFile(), QSettings::IniFormat);
    EXPECT_FALSE(stored.value("Recent File List/File1").toString().isEmpty());
}

}  // namespace
