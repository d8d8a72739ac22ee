// Menus as the user works them: the mouse on the menu bar's titles and on the items of
// the drop-down menu, Escape to leave. Opening a menu this way brings its items up to
// date through the command route, as it does for the user. A title or item that is not
// there fails the test (without ending it).
//
//   QMenu* file = OpenMenu(window, "&File");
//   EXPECT_FALSE(MenuItem(file, "&Save\tCtrl+S")->isEnabled());
//   ChooseMenuItem(file, "E&xit");
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QString>
#include <QStringList>

// Clicks the title on the window's menu bar, with the pointer where the click is, and
// returns its drop-down menu once it shows.
QMenu* OpenMenu(QMainWindow* window, const QString& title);
// The item with this text, as the menu has it ("&Save\tCtrl+S"); null when none has.
QAction* MenuItem(QMenu* menu, const QString& text);
// The item that sends this command; null when none does.
QAction* MenuCommand(QMenu* menu, unsigned int command);
// Clicks the item of the open menu and waits until the menu has closed (or gone with
// its window, as after Exit).
void ChooseMenuItem(QMenu* menu, QAction* item);
void ChooseMenuItem(QMenu* menu, const QString& text);
// The items' texts in order, "-" for a separator.
QStringList MenuItemTexts(QMenu* menu);
// Closes the open menus with Escape, and with one more leaves the menu bar's keyboard
// mode, which Escape from a menu leaves it in.
void CloseMenus(QMainWindow* window);
