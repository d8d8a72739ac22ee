/*
 * Helpers that drive menus through QTest with real mouse clicks and key presses, so the menus
 * react as they do for the user. OpenMenu hands back the drop-down that MenuItem, MenuCommand,
 * MenuItemTexts and ChooseMenuItem then work on, and ChooseMenuItem's click lands only while that
 * menu is still shown. A missing title or item is reported with ADD_FAILURE and a null result, so
 * the test goes on and its later checks fail in turn.
 */
#include "tests/support/menus.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

QMenu* OpenMenu(QMainWindow* window, const QString& title) {
    QMenuBar* bar = window->menuBar();
    for (QAction* action : bar->actions()) {
        if (action->text() == title) {
            // A menu ignores the pointer until it has moved away from where the menu
            // opened: the pointer is put where the click is.
            const QPoint click = bar->actionGeometry(action).center();
            QCursor::setPos(bar->mapToGlobal(click));
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, click);
            auto* menu = action->menu<QMenu*>();
            // qWaitFor runs the event loop until the menu shows or its default timeout passes; the
            // menu is returned even when it never showed.
            EXPECT_TRUE(QTest::qWaitFor([menu]() { return menu->isVisible(); }))
                << "menu " << title.toStdString() << " did not open";
            return menu;
        }
    }
    ADD_FAILURE() << "no menu " << title.toStdString();
    return nullptr;
}

// The text must match exactly, mnemonic ampersand and tab-separated shortcut included.
QAction* MenuItem(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    ADD_FAILURE() << "no item " << text.toStdString();
    return nullptr;
}

QAction* MenuCommand(QMenu* menu, unsigned int command) {
    for (QAction* action : menu->actions()) {
        // Separators and submenu items are skipped, since their empty data also converts to 0 and
        // would otherwise match command 0.
        if (!action->isSeparator() && action->menu() == nullptr &&
            action->data().toUInt() == command) {
            return action;
        }
    }
    ADD_FAILURE() << "no item for command " << command;
    return nullptr;
}

void ChooseMenuItem(QMenu* menu, QAction* item) {
    // When MenuItem found nothing, the assertion returns from this function before any click.
    ASSERT_NE(item, nullptr);
    // Choosing Exit can destroy the menu along with its window, so the wait checks for a null
    // pointer before it reads visibility.
    const QPointer<QMenu> open(menu);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
    EXPECT_TRUE(QTest::qWaitFor([&open]() { return open.isNull() || !open->isVisible(); }));
}

void ChooseMenuItem(QMenu* menu, const QString& text) {
    ChooseMenuItem(menu, MenuItem(menu, text));
}

QStringList MenuItemTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions()) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

void CloseMenus(QMainWindow* window) {
    // Each Escape closes only the innermost popup, so an open submenu takes one press per level.
    while (QWidget* popup = QApplication::activePopupWidget()) {
        QTest::keyClick(popup, Qt::Key_Escape);
    }
    if (QApplication::focusWidget() == window->menuBar()) {
        QTest::keyClick(window->menuBar(), Qt::Key_Escape);
    }
}
