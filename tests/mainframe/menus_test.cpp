// The menu bar: which items are enabled when a menu opens, the View toggles with
// their check marks, and the "Recent File" placeholder.
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "layer/afx_ids.h"
#include "layer/control_bar.h"
#include "main_window_fixture.h"
#include "menu_states.h"
#include "res/resource_ids.h"
#include "shell/registry_key.h"

namespace {

// The items in menu order, separators left out.
std::vector<ItemState> StatesOf(QMenu* menu) {
    // Text is kept as the action holds it, ampersands and tab-separated shortcuts included, so the
    // result compares directly with MenusAtStart entries.
    std::vector<ItemState> states;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            states.push_back(
                {action->text().toStdString(), action->isEnabled(), action->isChecked()});
        }
    }
    return states;
}

TEST_F(MainWindowTest, EachMenuEnablesTheCommandsSomebodyHandles) {
    // Each menu is opened, read and closed before the next, so only one drop-down is up at a time;
    // the trace names the menu in any failure.
    for (const MenuStates& menu : MenusAtStart()) {
        SCOPED_TRACE(menu.title);
        EXPECT_EQ(StatesOf(OpenMenu(menu.title)), menu.items);
        CloseMenus();
    }
}

TEST_F(MainWindowTest, EditMenuStaysGreyWhileAnEditBoxHasSelectedText) {
    // The baud box is clicked for focus and filled so that a selection exists; even so Undo, Cut,
    // Copy and Paste stay disabled.
    auto* field = qobject_cast<QLineEdit*>(Control(IDC_EDIT_BAUD));
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClicks(field, "9600");
    field->selectAll();
    // Checked first, so the greyed items below are not the result of an empty selection.
    ASSERT_TRUE(field->hasSelectedText());
    QMenu* edit = OpenMenu("&Edit");
    for (const ItemState& item : StatesOf(edit)) {
        EXPECT_FALSE(item.enabled) << item.text;
    }
    CloseMenus();
}

TEST_F(MainWindowTest, MenuItemsReachTheirHandlers) {
    // Each choice lands in one recorder: New and Print Setup on the application, Save on the
    // document, Print and Preview on the view, About on the application.
    Choose("&File", "&New\tCtrl+N");
    Choose("&File", "&Save\tCtrl+S");
    Choose("&File", "&Print...\tCtrl+P");
    Choose("&File", "Print Pre&view");
    Choose("&File", "P&rint Setup...");
    Choose("&Help", "&About Quarvel...");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"app:new", "doc:save", "view:print",
                                                 "view:preview", "app:print-setup", "app:about"}));
    // A greyed item does nothing when clicked; the menu stays open.
    QMenu* edit = OpenMenu("&Edit");
    // Clicks the centre of the disabled Copy item's rectangle inside the open Edit menu.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier,
                      edit->actionGeometry(MenuItem(edit, "&Copy\tCtrl+C")).center());
    EXPECT_TRUE(edit->isVisible());
    CloseMenus();
    // Still the six calls above, so the click on Copy dispatched nothing.
    EXPECT_EQ(Calls().size(), 6u);
}

TEST_F(MainWindowTest, ViewTogglesHideAndShowTheBarsWithTheirCheckMarks) {
    // The bars are fetched through lambdas so each iteration asks the fixture for the current
    // widget.
    const struct {
        const char* item;
        std::function<QWidget*()> bar;
    } kToggles[] = {
        {"&Toolbar", [this]() -> QWidget* { return ToolBar(); }},
        {"&Status Bar", [this]() { return StatusBar(); }},
    };
    for (const auto& toggle : kToggles) {
        SCOPED_TRACE(toggle.item);
        QWidget* bar = toggle.bar();
        // Saved so that showing the bar again can be checked to bring it back to the same place.
        const QRect placeBefore = bar->geometry();
        // Both bars start visible and checked, so this first choice hides the bar.
        Choose("&View", toggle.item);
        EXPECT_FALSE(bar->isVisible());
        QMenu* view = OpenMenu("&View");
        EXPECT_FALSE(MenuItem(view, toggle.item)->isChecked());
        EXPECT_TRUE(MenuItem(view, toggle.item)->isEnabled());
        // Chooses from the menu already open, turning the bar back on.
        ChooseMenuItem(view, toggle.item);
        EXPECT_TRUE(bar->isVisible());
        // Idle processing runs before the geometry is compared.
        RunUntilIdle();
        EXPECT_EQ(bar->geometry(), placeBefore);
        // Reopened because choosing the item closed the menu; the check mark is read after the
        // command ran.
        view = OpenMenu("&View");
        EXPECT_TRUE(MenuItem(view, toggle.item)->isChecked());
        CloseMenus();
    }
}

TEST_F(MainWindowTest, HiddenToolbarComesBackOnTheSideItWasDockedTo) {
    // Docked on the right, then hidden and shown; it must return on the right, laid out
    // vertically.
    m_frame->DockControlBar(m_frame->GetControlBar(AFX_IDW_TOOLBAR), AFX_IDW_DOCKBAR_RIGHT);
    Choose("&View", "&Toolbar");
    Choose("&View", "&Toolbar");
    EXPECT_TRUE(ToolBar()->isVisible());
    EXPECT_EQ(Window()->toolBarArea(ToolBar()), Qt::RightToolBarArea);
    EXPECT_EQ(ToolBar()->orientation(), Qt::Vertical);
}

TEST_F(MainWindowTest, RecentFilePlaceholderIsGreyWithoutRecentFiles) {
    // Two openings show the placeholder keeps its state and place after the menu was built once.
    for (int opening = 0; opening < 2; ++opening) {
        QMenu* file = OpenMenu("&File");
        QAction* recent = MenuItem(file, "Recent File");
        ASSERT_NE(recent, nullptr);
        EXPECT_FALSE(recent->isEnabled());
        // It stands between its separators, before Exit.
        const auto actions = file->actions();
        // Expected layout: separator, Recent File, separator, Exit.
        const auto at = actions.indexOf(recent);
        EXPECT_TRUE(actions[at - 1]->isSeparator());
        EXPECT_TRUE(actions[at + 1]->isSeparator());
        EXPECT_EQ(actions[at + 2]->text(), "E&xit");
        CloseMenus();
    }
}

TEST_F(MainWindowTest, RecentFilesTakeThePlaceOfThePlaceholder) {
    QTemporaryDir config;
    // Settings go to an empty temporary directory; the old value is restored at the end.
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    m_app->SetRegistryKey(kQuarvelRegistryKey);
    // Loads a list of up to four recent files from the empty settings, so the list starts empty.
    m_app->LoadStdProfileSettings(4);

    QMenu* file = OpenMenu("&File");
    EXPECT_FALSE(MenuItem(file, "Recent File")->isEnabled());  // the list is empty
    CloseMenus();

    // Added a then b: the newest, b, is numbered &1 and a &2.
    m_app->AddToRecentFileList("/data/a.txt");
    m_app->AddToRecentFileList("/data/b.txt");
    for (int opening = 0; opening < 2; ++opening) {
        file = OpenMenu("&File");
        QStringList tail;
        // Reads the last five actions; with two files they are separator, &1, &2, separator, Exit,
        // so the placeholder must be gone.
        for (qsizetype i = file->actions().size() - 5; i < file->actions().size(); ++i) {
            QAction* action = file->actions()[i];
            tail << (action->isSeparator() ? "-" : action->text()) +
                        (action->isEnabled() ? "" : " (grey)");
        }
        EXPECT_EQ(tail, QStringList({"-", "&1 /data/b.txt", "&2 /data/a.txt", "-", "E&xit"}));
        QTest::mouseMove(
            file, file->actionGeometry(file->actions()[file->actions().size() - 3]).center());
        EXPECT_EQ(MessagePane(), "Open this document");
        CloseMenus();
    }
    qputenv("XDG_CONFIG_HOME", savedConfig);
}

}  // namespace
