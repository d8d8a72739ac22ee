// The user at the windows on Qt: Qt's own mouse and key events (QTest) on the widgets.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <functional>

#include "controls/dialog_navigation.h"
#include "layer/resources.h"
#include "layer/wnd.h"
#include "tests/support/modal_driver.h"
#include "tests/support/ui_driver.h"
#include "windows/window_class.h"

namespace {

// Runs an action while every message box it raises is read and closed.
std::vector<BoxSeen> WithBoxesClosed(QWidget* window, const std::function<void()>& action) {
    std::vector<BoxSeen> seen;
    int otherWindows = 0;
    // The callback runs for each modal window. One that is not a message box is counted and
    // closed, and the expectation after the action reports it.
    const ModalDriver driver(ModalDriver::EveryWindow{}, [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            ++otherWindows;
            modal->close();
            return;
        }
        // okOnly holds only when OK is the single standard button. ownedByTheWindow compares the
        // box's parent with the window given here.
        seen.push_back(BoxSeen{box->windowTitle().toStdString(), box->text().toStdString(),
                               box->icon() != QMessageBox::NoIcon,
                               box->standardButtons() == QMessageBox::Ok,
                               box->parentWidget() == window});
        // The box is closed with a real mouse click, as a user would close it. A box without an OK
        // button is rejected instead.
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        if (ok != nullptr) {
            QTest::mouseClick(ok, Qt::LeftButton);
        } else {
            box->reject();
        }
    });
    action();
    EXPECT_TRUE(driver.AllDone());
    EXPECT_EQ(otherWindows, 0) << "a modal window that is no message box";
    // window is null when Key found no focus widget, and then nothing is re-activated.
    if (!seen.empty() && window != nullptr) {
        // The window becomes active again once the box has gone.
        QApplication::setActiveWindow(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    return seen;
}

// VK_RETURN becomes Key_Enter only with kKeypad. Other keys not listed fall through to a plain
// cast, e.g. 'N' (0x4E) becomes Qt::Key_N, which has the same value.
Qt::Key QtKey(WORD key, unsigned modifiers) {
    switch (key) {
        case VK_TAB:
            return Qt::Key_Tab;
        case VK_RETURN:
            return (modifiers & ui::kKeypad) != 0 ? Qt::Key_Enter : Qt::Key_Return;
        case VK_SPACE:
            return Qt::Key_Space;
        case VK_ESCAPE:
            return Qt::Key_Escape;
        case VK_BACK:
            return Qt::Key_Backspace;
        case VK_DELETE:
            return Qt::Key_Delete;
        case VK_INSERT:
            return Qt::Key_Insert;
        case VK_F6:
            return Qt::Key_F6;
        case ui::kKeyLeft:
            return Qt::Key_Left;
        case ui::kKeyUp:
            return Qt::Key_Up;
        case ui::kKeyRight:
            return Qt::Key_Right;
        case ui::kKeyDown:
            return Qt::Key_Down;
        default:
            // Letters and digits: Qt's keys have their characters' codes.
            return static_cast<Qt::Key>(key);
    }
}

// Each ui bit adds its Qt flag, e.g. kShift|kKeypad gives ShiftModifier|KeypadModifier.
Qt::KeyboardModifiers QtModifiers(unsigned modifiers) {
    Qt::KeyboardModifiers held = Qt::NoModifier;
    held |= (modifiers & ui::kShift) != 0 ? Qt::ShiftModifier : Qt::NoModifier;
    held |= (modifiers & ui::kControl) != 0 ? Qt::ControlModifier : Qt::NoModifier;
    held |= (modifiers & ui::kAlt) != 0 ? Qt::AltModifier : Qt::NoModifier;
    held |= (modifiers & ui::kKeypad) != 0 ? Qt::KeypadModifier : Qt::NoModifier;
    return held;
}

}  // namespace

namespace ui {

void Activate(CWnd& window) {
    // m_hWnd is the control's QWidget, and window() is its top-level window.
    QWidget* widget = window.m_hWnd->window();
    QApplication::setActiveWindow(widget);
    EXPECT_TRUE(QTest::qWaitForWindowActive(widget));
}

void Settle() {
    // Only the events already queued are run; nothing here waits for more.
    QApplication::processEvents();
}

std::vector<BoxSeen> Click(CWnd& control) {
    QWidget* widget = control.m_hWnd;
    return WithBoxesClosed(widget->window(),
                           [widget]() { QTest::mouseClick(widget, Qt::LeftButton); });
}

std::vector<BoxSeen> Key(KeyStroke stroke) {
    QWidget* focus = QApplication::focusWidget();
    return WithBoxesClosed(focus != nullptr ? focus->window() : nullptr, [focus, stroke]() {
        QTest::keyClick(focus, QtKey(stroke.key, stroke.modifiers), QtModifiers(stroke.modifiers));
    });
}

void Pick(CWnd& comboBox, int index) {
    auto* combo = qobject_cast<QComboBox*>(comboBox.m_hWnd);
    ASSERT_NE(combo, nullptr);
    // Each ASSERT returns from Pick at once on failure. The popup must be shown before the click,
    // and scrollTo brings the item into the viewport so its visualRect centre can be hit.
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    const QModelIndex item = list->model()->index(index, 0);
    list->scrollTo(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(item).center());
    // A click on an item closes the popup, so a popup that is still visible means no item was
    // picked.
    ASSERT_FALSE(list->window()->isVisible());
}

void TypeInto(CWnd& field, std::string_view text) {
    QWidget* control = field.m_hWnd;
    auto* combo = qobject_cast<QComboBox*>(control);
    // Only an editable combo box has a line edit. For a combo box without one, edit is null and
    // the assertion fails.
    QLineEdit* edit = combo != nullptr ? combo->lineEdit() : qobject_cast<QLineEdit*>(control);
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton);
    // The whole text is selected so that typing replaces it.
    edit->selectAll();
    if (text.empty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        // The UTF-8 text becomes a QString, and keyClicks types it one character at a time.
        QTest::keyClicks(edit, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
}

CWnd* FocusedControl(CWnd& dialog) {
    // AfxDialogFocusItem gives the dialog's direct child that holds the focus. With no such child,
    // the result is null.
    HWND item = AfxDialogFocusItem(dialog.m_hWnd);
    return item != nullptr ? CWnd::FromHandle(item) : nullptr;
}

}  // namespace ui
