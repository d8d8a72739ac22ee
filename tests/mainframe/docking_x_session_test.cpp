// The toolbar dragged by a real mouse in a real X session (Xvfb with a window manager; see
// tests/support/x_session.sh): to each edge of the window, off it, made narrow while it floats,
// and back to the top. After each move every button must show inside the bar, and the bar
// inside its window: a bar standing on the left or right is one column, a bar lying on the top
// or bottom one row, and a floating bar has the shape its edges were dragged to.
// QUARVEL_SCREENSHOT_DIR, when set, receives a picture of the screen after each move.
#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "layer/afx_ids.h"
#include "main_window_fixture.h"
#include "tests/support/real_pointer.h"

namespace {

const std::vector<unsigned int> kButtons{ID_FILE_NEW,  ID_FILE_OPEN,  ID_FILE_SAVE,  ID_EDIT_CUT,
                                         ID_EDIT_COPY, ID_EDIT_PASTE, ID_FILE_PRINT, ID_APP_ABOUT};

// How the buttons stand.
enum class Shape { Row, Column, Rows };

struct PlacedButton {
    unsigned int command;
    QRect place;  // on the screen
};

QRect OnScreen(QWidget* widget) {
    return QRect(widget->mapToGlobal(QPoint()), widget->size());
}

// Every button of the bar with its place on the screen, in the bar's order. A button that
// does not show (hidden behind the bar's end) has an empty place.
std::vector<PlacedButton> Buttons(QToolBar* bar) {
    std::vector<PlacedButton> buttons;
    for (QAction* action : bar->actions()) {
        QWidget* widget = bar->widgetForAction(action);
        if (!action->isSeparator()) {
            const bool shows = widget != nullptr && widget->isVisible();
            buttons.push_back({action->data().toUInt(), shows ? OnScreen(widget) : QRect()});
        }
    }
    return buttons;
}

// The rows the buttons stand in, top to bottom: the number of buttons in each.
std::vector<size_t> RowLengths(const std::vector<PlacedButton>& buttons) {
    std::map<int, size_t> rows;
    for (const PlacedButton& button : buttons) {
        ++rows[button.place.top()];
    }
    std::vector<size_t> lengths;
    for (const auto& [top, count] : rows) {
        lengths.push_back(count);
    }
    return lengths;
}

std::string Describe(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " +
           std::to_string(r.x()) + "," + std::to_string(r.y());
}

class ToolbarDocking : public MainWindowTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb") {
            GTEST_SKIP() << "needs a real X session (run through tests/support/x_session.sh)";
        }
        MainWindowTest::SetUp();
        ASSERT_TRUE(m_pointer.Available()) << m_pointer.Why();
        // The window where the window manager put it, and room right of it to float the bar.
        Settle();
        ASSERT_LT(Window()->frameGeometry().right() + 300, Window()->screen()->geometry().right());
    }

    // The client area between the bars: the form view's place on the screen.
    QRect Client() const { return OnScreen(Window()->centralWidget()); }

    // A point on the gripper, before the first button. Floating, the bar's buttons stand in
    // rows with the gripper on their left.
    QPoint Gripper() const {
        QToolBar* bar = ToolBar();
        const QRect first = bar->widgetForAction(bar->actions().first())->geometry();
        const bool inRows = bar->isFloating() || bar->orientation() == Qt::Horizontal;
        return bar->mapToGlobal(inRows ? QPoint(first.left() / 2 + 1, first.center().y())
                                       : QPoint(first.center().x(), first.top() / 2 + 1));
    }

    // Takes the bar by its gripper and drops it at `target`. A docked bar is first taken
    // across its line, towards the client area, as a hand does: along its line the bar only
    // slides within its dock.
    void DragBarTo(QPoint target) {
        QToolBar* bar = ToolBar();
        const QPoint grip = Gripper();
        QPoint across;
        if (!bar->isFloating()) {
            const int h = 3 * bar->height();
            const int w = 3 * bar->width();
            switch (Window()->toolBarArea(bar)) {
                case Qt::TopToolBarArea:
                    across = QPoint(0, h);
                    break;
                case Qt::BottomToolBarArea:
                    across = QPoint(0, -h);
                    break;
                case Qt::LeftToolBarArea:
                    across = QPoint(w, 0);
                    break;
                default:
                    across = QPoint(-w, 0);
                    break;
            }
        }
        m_pointer.Drag(grip, {grip + across}, target);
        Settle();
    }

    // Waits until the bar and its buttons stay where they are (docking animates).
    void Settle() {
        std::vector<QRect> before;
        for (int round = 0; round < 50; ++round) {
            RunUntilIdle();
            QTest::qWait(100);
            std::vector<QRect> now{OnScreen(ToolBar()), Window()->frameGeometry()};
            for (const PlacedButton& button : Buttons(ToolBar())) {
                now.push_back(button.place);
            }
            if (now == before) {
                return;
            }
            before = now;
        }
    }

    // Prints where the bar and each button landed, then checks every button: showing, in the
    // bar's order, inside the bar and inside `frame`; and the shape they stand in.
    void ExpectButtonsInside(const char* where, QRect frame, Shape shape) {
        QToolBar* bar = ToolBar();
        const QRect barPlace = OnScreen(bar);
        const std::vector<PlacedButton> buttons = Buttons(bar);
        std::cout << "[ " << where << " ] window " << Describe(frame) << ", bar "
                  << Describe(barPlace) << ", buttons:";
        for (const PlacedButton& button : buttons) {
            std::cout << " " << Describe(button.place);
        }
        std::cout << std::endl;

        std::vector<unsigned int> order;
        for (const PlacedButton& button : buttons) {
            order.push_back(button.command);
            EXPECT_FALSE(button.place.isEmpty()) << "button " << button.command << " is hidden";
            EXPECT_TRUE(barPlace.contains(button.place) && frame.contains(button.place))
                << "button " << button.command << " at " << Describe(button.place)
                << " lies outside the bar or the window";
        }
        EXPECT_EQ(order, kButtons);
        EXPECT_TRUE(frame.contains(barPlace));
        const std::vector<size_t> rows = RowLengths(buttons);
        switch (shape) {
            case Shape::Row:
                EXPECT_EQ(rows.size(), 1u) << "the buttons stand in more than one row";
                break;
            case Shape::Column:
                EXPECT_EQ(rows.size(), kButtons.size()) << "the buttons are not one column";
                EXPECT_TRUE(std::all_of(buttons.begin(), buttons.end(), [&](const auto& button) {
                    return button.place.left() == buttons.front().place.left();
                })) << "the buttons are not one column";
                break;
            case Shape::Rows:
                EXPECT_GE(rows.size(), 2u) << "the buttons do not wrap";
                EXPECT_LT(rows.size(), kButtons.size());
                break;
        }
    }

    // Where the bar stands: docked on `area`, or floating (Qt::NoToolBarArea).
    void ExpectBar(const char* where, Qt::ToolBarArea area, Shape shape) {
        SCOPED_TRACE(where);
        QToolBar* bar = ToolBar();
        if (area == Qt::NoToolBarArea) {
            ASSERT_TRUE(bar->isFloating());
            EXPECT_TRUE(Window()->screen()->geometry().contains(OnScreen(bar)));
            ExpectButtonsInside(where, bar->window()->geometry(), shape);
        } else {
            ASSERT_FALSE(bar->isFloating());
            EXPECT_EQ(Window()->toolBarArea(bar), area);
            ExpectButtonsInside(where, Window()->geometry(), shape);
        }
    }

    // The screen around the window and the bar, into QUARVEL_SCREENSHOT_DIR.
    void Picture(const char* name) const {
        const QByteArray folder = qgetenv("QUARVEL_SCREENSHOT_DIR");
        if (folder.isEmpty()) {
            return;
        }
        const QRect area = Window()
                               ->frameGeometry()
                               .united(ToolBar()->window()->frameGeometry())
                               .adjusted(-16, -16, 16, 16);
        const QPixmap picture =
            Window()->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        EXPECT_TRUE(picture.save(QDir(QString::fromLocal8Bit(folder)).filePath(name)));
    }

    RealPointer m_pointer;
};

TEST_F(ToolbarDocking, EveryButtonShowsInsideTheBarOnEverySideAndWhileFloating) {
    const auto offTheWindow = [this] {
        return QPoint(Window()->frameGeometry().right() + 120, Window()->geometry().center().y());
    };
    QSize oneRow;
    QSize narrow;
    struct Move {
        const char* where;
        std::function<void()> act;
        Qt::ToolBarArea area;  // NoToolBarArea: floating
        Shape shape;
        const char* picture;
    };
    const Move moves[] = {
        {"top, at start", [] {}, Qt::TopToolBarArea, Shape::Row, nullptr},
        {"left", [&] { DragBarTo(QPoint(Client().left() + 2, Client().center().y())); },
         Qt::LeftToolBarArea, Shape::Column, "toolbar-docked-left.png"},
        {"right", [&] { DragBarTo(QPoint(Client().right() - 2, Client().center().y())); },
         Qt::RightToolBarArea, Shape::Column, "toolbar-docked-right.png"},
        {"bottom", [&] { DragBarTo(QPoint(Client().center().x(), Client().bottom() - 2)); },
         Qt::BottomToolBarArea, Shape::Row, "toolbar-docked-bottom.png"},
        {"floating",
         [&] {
             DragBarTo(offTheWindow());
             oneRow = ToolBar()->size();
         },
         Qt::NoToolBarArea, Shape::Row, nullptr},
        {"narrow floating",
         [&] {
             // The right edge dragged in to half the width.
             QToolBar* bar = ToolBar();
             const QPoint edge = bar->mapToGlobal(QPoint(bar->width() - 2, bar->height() / 2));
             m_pointer.Drag(edge, edge - QPoint(bar->width() / 2, 0));
             Settle();
             narrow = ToolBar()->size();
         },
         Qt::NoToolBarArea, Shape::Rows, "toolbar-floating-narrow.png"},
        {"back at the top", [&] { DragBarTo(QPoint(Client().center().x(), Client().top() + 2)); },
         Qt::TopToolBarArea, Shape::Row, "toolbar-back-at-top.png"},
        // Floating again, the bar takes the shape it was given.
        {"floating again", [&] { DragBarTo(offTheWindow()); }, Qt::NoToolBarArea, Shape::Rows,
         nullptr},
    };
    for (const Move& move : moves) {
        move.act();
        ExpectBar(move.where, move.area, move.shape);
        if (move.picture != nullptr) {
            Picture(move.picture);
        }
        // Each move starts from where the last one left the bar.
        ASSERT_FALSE(HasFailure()) << "after the move: " << move.where;
    }
    EXPECT_LT(narrow.width(), oneRow.width());
    EXPECT_EQ(ToolBar()->size(), narrow);
}

}  // namespace
