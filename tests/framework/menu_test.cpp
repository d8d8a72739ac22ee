// Menus: CMenu's items, and the update of a drop-down menu's items through the
// command route when it opens, also when an update handler adds items of its own.
#include "layer/menu.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMenu>
#include <QTest>

#include "layer/frame_wnd.h"
#include "tests/support/menus.h"

namespace {

// Appending gives 10, a separator and the popup. Inserting by command puts 5 before the item with
// ID 10. Inserting at position 99, past the end, appends 40. The menu is then 5, 10, separator,
// popup, 40.
TEST(Menu, ItemsByCommandAndByPosition) {
    QMenu qmenu;
    QMenu* qsub = new QMenu(&qmenu);
    CMenu* menu = CMenu::FromHandle(&qmenu);
    // For the same QMenu, FromHandle hands back the same CMenu each time, so the pointer can be
    // compared.
    EXPECT_EQ(CMenu::FromHandle(&qmenu), menu);
    ASSERT_TRUE(menu->AppendMenu(MF_STRING, 10, "&Ten\tCtrl+T"));
    ASSERT_TRUE(menu->AppendMenu(MF_SEPARATOR));
    ASSERT_TRUE(menu->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(qsub), "&More"));
    CMenu::FromHandle(qsub)->AppendMenu(MF_STRING | MF_GRAYED | MF_CHECKED, 30, "Thirty");
    ASSERT_TRUE(menu->InsertMenu(10, MF_BYCOMMAND | MF_STRING, 5, "Five"));
    ASSERT_TRUE(menu->InsertMenu(99, MF_BYPOSITION | MF_STRING, 40, "Forty"));  // at the end

    EXPECT_EQ(menu->GetMenuItemCount(), 5u);
    // A separator reports ID 0 and a popup reports -1, as does a position past the end.
    const UINT ids[] = {5, 10, 0, static_cast<UINT>(-1), 40};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(menu->GetMenuItemID(i), ids[i]) << i;
    }
    EXPECT_EQ(menu->GetMenuItemID(5), static_cast<UINT>(-1));
    EXPECT_EQ(menu->GetSubMenu(3)->m_hMenu, qsub);
    // By command the drop-down menus are searched too.
    EXPECT_EQ(menu->GetMenuState(30, MF_BYCOMMAND), MF_GRAYED | MF_CHECKED);
    // By position the popup item itself is found, and its state is just MF_POPUP.
    EXPECT_EQ(menu->GetMenuState(3, MF_BYPOSITION), MF_POPUP);
    // An ID that is neither in the menu nor in its drop-downs gives -1.
    EXPECT_EQ(menu->GetMenuState(77, MF_BYCOMMAND), static_cast<UINT>(-1));
    CString text;
    // The count is the whole text, with the ampersand and the tab: "&Ten\tCtrl+T" is 11
    // characters.
    EXPECT_EQ(menu->GetMenuString(10, text, MF_BYCOMMAND), 11);
    EXPECT_EQ(text, CString("&Ten\tCtrl+T"));

    // EnableMenuItem and CheckMenuItem return the state the item had before the call, so this pair
    // shows 10 going grey and back.
    EXPECT_EQ(menu->EnableMenuItem(10, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(menu->EnableMenuItem(10, MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(menu->CheckMenuItem(1, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(menu->GetMenuState(10, MF_BYCOMMAND), MF_CHECKED);
    // With no MF_BYPOSITION the ID is looked for by command, which reaches 30 inside the
    // drop-down.
    EXPECT_EQ(menu->CheckMenuItem(30, MF_UNCHECKED), MF_CHECKED);

    QAction* item = qmenu.actions()[1];
    ASSERT_TRUE(menu->ModifyMenu(10, MF_BYCOMMAND | MF_STRING | MF_GRAYED, 11, "Eleven"));
    EXPECT_EQ(qmenu.actions()[1], item);  // the same item, renamed and renumbered
    EXPECT_EQ(menu->GetMenuItemID(1), 11u);
    EXPECT_EQ(menu->GetMenuState(1, MF_BYPOSITION), MF_GRAYED);

    // Removing "Five" by position and 40 by command leaves 11, the separator and the popup. A
    // second delete of 40 finds nothing and fails.
    EXPECT_TRUE(menu->DeleteMenu(0, MF_BYPOSITION));
    EXPECT_TRUE(menu->DeleteMenu(40, MF_BYCOMMAND));
    EXPECT_FALSE(menu->DeleteMenu(40, MF_BYCOMMAND));
    EXPECT_EQ(menu->GetMenuItemCount(), 3u);
    EXPECT_EQ(menu->GetMenuItemID(0), 11u);
}

constexpr UINT kList = 100;       // its handler puts two entries after it, and moves on
constexpr UINT kUnhandled = 200;  // nobody handles it
constexpr UINT kLoose = 300;      // its handler adds an entry and leaves the position
constexpr UINT kHandled = 400;

// These are the drop-down's four items, in order. Only kList, kLoose and kHandled have entries in
// CListFrame's table.
constexpr MenuItemTemplate kItems[] = {
    {"List", kList, MF_STRING, {}},
    {"Unhandled", kUnhandled, MF_STRING, {}},
    {"Loose", kLoose, MF_STRING, {}},
    {"Handled", kHandled, MF_STRING, {}},
};
// The menu bar has one popup, "&Menu", holding kItems. OpenMenu finds it by that text.
constexpr MenuItemTemplate kBar[] = {{"&Menu", 0, MF_POPUP, kItems}};
// Resource ID 1 is the one LoadFrame(1) asks for.
constexpr MenuResource kMenus[] = {{1, kBar}};
constexpr StringResource kStrings[] = {{1, "Test"}};

// The frame's table gives kList and kLoose update handlers that add items while the menu is being
// updated. kHandled has a plain command handler, and kUnhandled has nothing.
class CListFrame : public CFrameWnd {
public:
    // This counts calls to OnUpdateList. The test expects exactly one per opening, even though the
    // handler shifts the positions after it.
    int m_updates = 0;

protected:
    // Deleting last opening's entries first keeps a second opening from doubling them. Moving
    // m_nIndex past the two new entries means the route does not update them. On the first opening
    // kList is at 0, the entries go to 1 and 2, and m_nIndex becomes 2, so updating goes on at
    // index 3, "Unhandled". m_nIndexMax is raised from 4 to 6 so "Loose" and "Handled" are still
    // reached.
    void OnUpdateList(CCmdUI* pCmdUI) {
        ++m_updates;
        CMenu* menu = pCmdUI->m_pMenu;
        menu->DeleteMenu(kList + 1, MF_BYCOMMAND);
        menu->DeleteMenu(kList + 2, MF_BYCOMMAND);
        pCmdUI->Enable(TRUE);
        menu->InsertMenu(pCmdUI->m_nIndex + 1, MF_BYPOSITION | MF_STRING, kList + 1, "Entry 1");
        menu->InsertMenu(pCmdUI->m_nIndex + 2, MF_BYPOSITION | MF_STRING, kList + 2, "Entry 2");
        pCmdUI->m_nIndex += 2;
        pCmdUI->m_nIndexMax = menu->GetMenuItemCount();
    }
    // This handler inserts "Extra" but moves neither index. The test still expects "Extra" enabled
    // and "Handled" reached, so the opening loop must cope with the added item by itself.
    void OnUpdateLoose(CCmdUI* pCmdUI) {
        CMenu* menu = pCmdUI->m_pMenu;
        menu->DeleteMenu(kLoose + 1, MF_BYCOMMAND);
        menu->InsertMenu(pCmdUI->m_nIndex + 1, MF_BYPOSITION | MF_STRING, kLoose + 1, "Extra");
        pCmdUI->Enable(TRUE);
    }
    // An empty handler is enough: a table entry for kHandled keeps the item enabled, while
    // kUnhandled comes out grey.
    void OnHandled() {}
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CListFrame, CFrameWnd)
ON_UPDATE_COMMAND_UI(kList, &CListFrame::OnUpdateList)
ON_UPDATE_COMMAND_UI(kLoose, &CListFrame::OnUpdateLoose)
ON_COMMAND(kHandled, &CListFrame::OnHandled)
END_MESSAGE_MAP()

TEST(Menu, OpeningUpdatesEachItemOnceAroundItemsThatHandlersAdd) {
    // The set is static, so it lives for the rest of the program after being handed to
    // AfxSetResources.
    static AfxResourceSet resources;
    resources.menus = kMenus;
    resources.strings = kStrings;
    AfxSetResources(resources);
    auto* frame = new CListFrame;
    ASSERT_TRUE(frame->LoadFrame(1));
    frame->ShowWindow(SW_SHOW);
    auto* window = qobject_cast<QMainWindow*>(frame->m_hWnd);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    // The second opening checks that the handlers' deletions keep the list from growing and that
    // the counter reaches 2.
    for (int opening = 1; opening <= 2; ++opening) {
        QMenu* menu = OpenMenu(window, "&Menu");
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->isVisible());
        QStringList items;
        for (QAction* action : menu->actions()) {
            items << action->text() + (action->isEnabled() ? "" : " (grey)");
        }
        EXPECT_EQ(items, QStringList({"List", "Entry 1", "Entry 2", "Unhandled (grey)", "Loose",
                                      "Extra", "Handled"}));
        // The counter matching the opening number shows kList was updated once, not again after
        // the inserts moved it.
        EXPECT_EQ(frame->m_updates, opening);
        CloseMenus(window);
    }
    frame->DestroyWindow();
    // Pending deferred deletions run here, before the resources are reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Resetting to an empty set keeps later tests from seeing these menus and strings.
    static const AfxResourceSet none{};
    AfxSetResources(none);
}

}  // namespace
