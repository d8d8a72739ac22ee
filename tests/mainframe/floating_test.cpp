// The toolbar dragged by its gripper floats in a window of its own, keeps floating
// while hidden and shown, and the next start has it docked at the top again.
#include <QMenuBar>
#include <QTest>
#include <map>
#include <vector>

#include "layer/afx_ids.h"
#include "layer/control_bar.h"
#include "main_window_fixture.h"

namespace {

// Drags the toolbar by its gripper to a point of the screen. The drag first leaves
// the bar's own line: along its line, Qt moves the bar within its dock.
void DragGripper(QToolBar* bar, QPoint globalTarget) {
    const bool row = bar->orientation() == Qt::Horizontal;
    const QPoint grip = row ? QPoint(6, bar->height() / 2) : QPoint(bar->width() / 2, 6);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, grip);
    const QPoint start =
        bar->mapToGlobal(grip + (row ? QPoint(0, bar->height() * 2) : QPoint(bar->width() * 2, 0)));
    QTest::mouseMove(bar, bar->mapFromGlobal(start));
    for (int step = 1; step <= 10; ++step) {
        const QPoint global = start + (globalTarget - start) * step / 10;
        QTest::mouseMove(bar, bar->mapFromGlobal(global));
    }
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, bar->mapFromGlobal(globalTarget));
}

// The rows the bar's buttons stand in, top to bottom, each left to right: the commands of
// the buttons that show.
std::vector<std::vector<unsigned int>> ButtonRows(QToolBar* bar) {
    std::map<int, std::map<int, unsigned int>> byPlace;
    for (QAction* action : bar->actions()) {
        QWidget* button = bar->widgetForAction(action);
        if (!action->isSeparator() && button->isVisible()) {
            EXPECT_TRUE(bar->rect().contains(button->geometry())) << action->data().toUInt();
            byPlace[button->y()][button->x()] = action->data().toUInt();
        }
    }
    std::vector<std::vector<unsigned int>> rows;
    for (const auto& [y, row] : byPlace) {
        rows.emplace_back();
        for (const auto& [x, command] : row) {
            rows.back().push_back(command);
        }
    }
    return rows;
}

std::vector<unsigned int> InOrder(const std::vector<std::vector<unsigned int>>& rows) {
    std::vector<unsigned int> all;
    for (const auto& row : rows) {
        all.insert(all.end(), row.begin(), row.end());
    }
    return all;
}

// Drags an edge of the floating bar with the mouse, from a point on the edge by `by`.
void DragEdge(QToolBar* bar, QPoint onEdge, QPoint by) {
    const QPoint start = bar->mapToGlobal(onEdge);
    QTest::mouseMove(bar, onEdge);
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, onEdge);
    for (int step = 1; step <= 8; ++step) {
        QTest::mouseMove(bar, bar->mapFromGlobal(start + by * step / 8));
    }
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, bar->mapFromGlobal(start + by));
}

TEST_F(MainWindowTest, FloatingToolbarWrapsItsButtonsIntoRowsAsItsEdgesAreDragged) {
    const std::vector<unsigned int> kButtons{ID_FILE_NEW,   ID_FILE_OPEN, ID_FILE_SAVE,
                                             ID_EDIT_CUT,   ID_EDIT_COPY, ID_EDIT_PASTE,
                                             ID_FILE_PRINT, ID_APP_ABOUT};
    QToolBar* bar = ToolBar();
    DragGripper(bar, QPoint(Window()->frameGeometry().right() + 150,
                            Window()->frameGeometry().center().y()));
    ASSERT_TRUE(bar->isFloating());
    RunUntilIdle();
    ASSERT_EQ(ButtonRows(bar).size(), 1u);
    const QSize oneRow = bar->size();

    // The right edge dragged in: the buttons wrap, in their order, all of them showing.
    DragEdge(bar, QPoint(bar->width() - 1, bar->height() / 2), QPoint(-oneRow.width() / 2, 0));
    std::vector<std::vector<unsigned int>> rows = ButtonRows(bar);
    EXPECT_GE(rows.size(), 2u);
    EXPECT_EQ(InOrder(rows), kButtons);
    EXPECT_LT(bar->width(), oneRow.width());
    EXPECT_GT(bar->height(), oneRow.height());

    // The size holds while the bar floats: hidden and shown, and with time passing.
    const QSize wrapped = bar->size();
    Choose("&View", "&Toolbar");
    Choose("&View", "&Toolbar");
    RunUntilIdle();
    EXPECT_TRUE(bar->isFloating());
    EXPECT_EQ(bar->size(), wrapped);
    EXPECT_EQ(ButtonRows(bar), rows);

    // The left edge dragged in as far as it goes: a button a row.
    DragEdge(bar, QPoint(0, bar->height() / 2), QPoint(bar->width(), 0));
    rows = ButtonRows(bar);
    EXPECT_EQ(rows.size(), kButtons.size());
    EXPECT_EQ(InOrder(rows), kButtons);

    // The bottom edge dragged up: fewer, wider rows.
    DragEdge(bar, QPoint(bar->width() / 2, bar->height() - 1), QPoint(0, -bar->height() / 2));
    const size_t fewer = ButtonRows(bar).size();
    EXPECT_LT(fewer, kButtons.size());
    EXPECT_GE(fewer, 2u);
    EXPECT_EQ(InOrder(ButtonRows(bar)), kButtons);

    // Docked again at the top, the buttons stand in one row.
    m_frame->DockControlBar(m_frame->GetControlBar(AFX_IDW_TOOLBAR), AFX_IDW_DOCKBAR_TOP);
    ASSERT_FALSE(bar->isFloating());
    EXPECT_EQ(Window()->toolBarArea(bar), Qt::TopToolBarArea);
    RunUntilIdle();
    rows = ButtonRows(bar);
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_EQ(InOrder(rows), kButtons);
}

// Docked by DockControlBar, a bar made narrow while it floated stands in one column on the
// left or right and in one row on the top or bottom, every button inside the window; off the
// window again, it takes the shape it was given.
TEST_F(MainWindowTest, DockingLaysTheButtonsOutForTheSideAndFloatingGivesTheShapeBack) {
    QToolBar* bar = ToolBar();
    CControlBar* control = m_frame->GetControlBar(AFX_IDW_TOOLBAR);
    const auto away = [this] {
        return QPoint(Window()->frameGeometry().right() + 150,
                      Window()->frameGeometry().center().y());
    };
    DragGripper(bar, away());
    ASSERT_TRUE(bar->isFloating());
    RunUntilIdle();
    DragEdge(bar, QPoint(bar->width() - 1, bar->height() / 2), QPoint(-bar->width() / 2, 0));
    const QSize narrow = bar->size();
    ASSERT_GE(ButtonRows(bar).size(), 2u);

    struct Side {
        unsigned int dockBar;
        Qt::ToolBarArea area;
        size_t rows;
    };
    const size_t column = 8;
    for (const Side side : {Side{AFX_IDW_DOCKBAR_LEFT, Qt::LeftToolBarArea, column},
                            Side{AFX_IDW_DOCKBAR_RIGHT, Qt::RightToolBarArea, column},
                            Side{AFX_IDW_DOCKBAR_BOTTOM, Qt::BottomToolBarArea, 1},
                            Side{AFX_IDW_DOCKBAR_TOP, Qt::TopToolBarArea, 1}}) {
        SCOPED_TRACE(side.area);
        m_frame->DockControlBar(control, side.dockBar);
        RunUntilIdle();
        ASSERT_FALSE(bar->isFloating());
        EXPECT_EQ(Window()->toolBarArea(bar), side.area);
        const std::vector<std::vector<unsigned int>> rows = ButtonRows(bar);
        EXPECT_EQ(rows.size(), side.rows);
        EXPECT_EQ(InOrder(rows).size(), column);
        for (QAction* action : bar->actions()) {
            QWidget* button = bar->widgetForAction(action);
            const QRect inWindow(button->mapTo(Window(), QPoint()), button->size());
            EXPECT_TRUE(action->isSeparator() || Window()->rect().contains(inWindow))
                << action->data().toUInt();
        }

        DragGripper(bar, away());
        ASSERT_TRUE(bar->isFloating());
        RunUntilIdle();
        EXPECT_EQ(bar->size(), narrow);
        EXPECT_GE(ButtonRows(bar).size(), 2u);
    }
}

TEST_F(MainWindowTest, ToolbarFloatsWhenDraggedAwayAndDocksAgainOnTheNextStart) {
    QToolBar* bar = ToolBar();
    const QPoint away(Window()->frameGeometry().right() + 150,
                      Window()->frameGeometry().center().y());
    DragGripper(bar, away);
    ASSERT_TRUE(bar->isFloating());
    EXPECT_TRUE(m_frame->GetControlBar(AFX_IDW_TOOLBAR)->IsFloating());

    Choose("&View", "&Toolbar");
    EXPECT_FALSE(bar->isVisible());
    Choose("&View", "&Toolbar");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->isFloating());

    StartMainWindow();
    EXPECT_FALSE(ToolBar()->isFloating());
    EXPECT_EQ(Window()->toolBarArea(ToolBar()), Qt::TopToolBarArea);
}

}  // namespace
