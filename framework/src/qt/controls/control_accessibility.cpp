/*
 * Gives the layer's dialog controls the accessibility interfaces that screen readers query. Radio
 * buttons and check boxes report as checkable, clickable items whose parent is the group box whose
 * frame surrounds them; that box is only a sibling, so the pairing is worked out from geometry.
 * Group boxes list those buttons after their own children, while dialog surfaces and dialog
 * windows leave them out of their lists, so each button is listed under one parent. Combo boxes
 * expose their list view and, when editable, their field. Grouping is recomputed from the window
 * records on every query, so it follows moves and resizes; one factory, installed once, picks the
 * interface by the widget's layer class.
 */
#include "controls/control_accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <vector>

#include "controls/control_widgets.h"
#include "controls/dialog_window.h"
#include "windows/window_class.h"

namespace {

bool IsChoiceButton(const QWidget* widget) {
    return dynamic_cast<const AfxRadioButton*>(widget) != nullptr ||
           dynamic_cast<const AfxCheckBox*>(widget) != nullptr;
}

bool IsGroupBox(const QWidget* widget) {
    return dynamic_cast<const AfxGroupBox*>(widget) != nullptr;
}

// The group box whose frame holds a radio button or check box (the innermost, where
// frames nest), or null.
QGroupBox* EnclosingGroupBox(const QWidget* button) {
    // Without a window record there is no parent whose children can be scanned, so a widget not
    // yet recorded as a window has no group.
    const WindowData* data = AfxGetWindowData(const_cast<QWidget*>(button));
    if (data == nullptr || !IsChoiceButton(button)) {
        return nullptr;
    }
    QGroupBox* innermost = nullptr;
    // A candidate must be a group box with the same Qt parent whose rectangle wholly contains the
    // button's. Where frames nest the smallest area wins: boxes of 200x100 and 80x40 both holding
    // the button give 20000 and 3200, so the 80x40 one is chosen. On equal areas the first one
    // found stays, since the test is strictly less.
    for (HWND sibling : AfxChildWindows(data->parent)) {
        if (!IsGroupBox(sibling) || sibling->parentWidget() != button->parentWidget() ||
            !sibling->geometry().contains(button->geometry())) {
            continue;
        }
        const QSize size = sibling->size();
        if (innermost == nullptr ||
            size.width() * size.height() < innermost->width() * innermost->height()) {
            innermost = static_cast<QGroupBox*>(sibling);
        }
    }
    return innermost;
}

// The buttons that a group box groups, in creation order.
std::vector<QWidget*> GroupedButtons(QGroupBox* box) {
    std::vector<QWidget*> buttons;
    const WindowData* data = AfxGetWindowData(box);
    if (data == nullptr) {
        return buttons;
    }
    // Every sibling is tested with EnclosingGroupBox, which scans all siblings again, so the cost
    // grows with the square of the sibling count on each query. The order is that of
    // AfxChildWindows.
    for (HWND sibling : AfxChildWindows(data->parent)) {
        if (EnclosingGroupBox(sibling) == box) {
            buttons.push_back(sibling);
        }
    }
    return buttons;
}

// A radio button or check box: its role is its kind, and its action clicks it.
class AccessibleChoiceButton : public QAccessibleWidget {
public:
    // The role is fixed once, from the widget's class: a radio button, else a check box.
    explicit AccessibleChoiceButton(QAbstractButton* button)
        : QAccessibleWidget(button, dynamic_cast<AfxRadioButton*>(button) != nullptr
                                        ? QAccessible::RadioButton
                                        : QAccessible::CheckBox) {}

    // Reporting the enclosing group box as parent agrees with AccessibleGroupBox listing this
    // button among its children.
    QAccessibleInterface* parent() const override {
        if (QGroupBox* box = EnclosingGroupBox(widget())) {
            return QAccessible::queryAccessibleInterface(box);
        }
        return QAccessibleWidget::parent();
    }

    QString text(QAccessible::Text t) const override {
        const QString text = QAccessibleWidget::text(t);
        // Only when no accessible name is set is the button's caption used, with its mnemonic
        // marker taken out.
        return t == QAccessible::Name && text.isEmpty() ? AfxWithoutMnemonic(Button()->text())
                                                        : text;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Both kinds are always checkable; checked and pressed mirror the button's current state
        // on each query.
        state.checkable = true;
        state.checked = Button()->isChecked();
        state.pressed = Button()->isDown();
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    // The press action clicks only an enabled button; on a disabled one it does nothing, and other
    // actions go to the base class.
    void doAction(const QString& actionName) override {
        if (actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
        } else if (Button()->isEnabled()) {
            Button()->click();
        }
    }

private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

// A group box: named by its title, the parent of the buttons inside its frame.
class AccessibleGroupBox : public QAccessibleWidget {
public:
    explicit AccessibleGroupBox(QGroupBox* box) : QAccessibleWidget(box, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override {
        const QString text = QAccessibleWidget::text(t);
        // As with the buttons, the title stands in for the name only when no accessible name was
        // set.
        return t == QAccessible::Name && text.isEmpty()
                   ? AfxWithoutMnemonic(static_cast<QGroupBox*>(widget())->title())
                   : text;
    }

    // The box's own children come first, then the grouped buttons, so the count is the sum of the
    // two.
    int childCount() const override {
        return QAccessibleWidget::childCount() + static_cast<int>(Buttons().size());
    }

    QAccessibleInterface* child(int index) const override {
        const int own = QAccessibleWidget::childCount();
        // Indices below own are the box's own children; the rest map to buttons. With own = 2 and
        // three buttons, index 3 gives buttons[1] and index 5 gives null.
        if (index < own) {
            return QAccessibleWidget::child(index);
        }
        const std::vector<QWidget*> buttons = Buttons();
        const auto at = static_cast<size_t>(index - own);
        return at < buttons.size() ? QAccessible::queryAccessibleInterface(buttons[at]) : nullptr;
    }

    // Buttons are matched first and given the offset index that child() uses; anything else goes
    // to the base class.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QWidget*> buttons = Buttons();
        for (size_t i = 0; i < buttons.size(); ++i) {
            if (child != nullptr && child->object() == buttons[i]) {
                return QAccessibleWidget::childCount() + static_cast<int>(i);
            }
        }
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    std::vector<QWidget*> Buttons() const {
        return GroupedButtons(static_cast<QGroupBox*>(widget()));
    }
};

// The widget that holds a dialog's controls: the buttons that a group box groups are
// the group box's children, not its own.
class AccessibleDialogSurface : public QAccessibleWidget {
public:
    AccessibleDialogSurface(QWidget* surface, QAccessible::Role role)
        : QAccessibleWidget(surface, role) {}

    int childCount() const override { return static_cast<int>(Children().size()); }

    QAccessibleInterface* child(int index) const override {
        const std::vector<QAccessibleInterface*> children = Children();
        return index >= 0 && static_cast<size_t>(index) < children.size()
                   ? children[static_cast<size_t>(index)]
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QAccessibleInterface*> children = Children();
        for (size_t i = 0; i < children.size(); ++i) {
            if (children[i] == child) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

private:
    // childCount, child and indexOfChild all derive from this one list, so their indices agree;
    // children that are null or lie inside a group box's frame are dropped.
    std::vector<QAccessibleInterface*> Children() const {
        std::vector<QAccessibleInterface*> children;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface* child = QAccessibleWidget::child(i);
            auto* childWidget =
                child != nullptr ? qobject_cast<QWidget*>(child->object()) : nullptr;
            if (child != nullptr && EnclosingGroupBox(childWidget) == nullptr) {
                children.push_back(child);
            }
        }
        return children;
    }
};

// A combo box: named as a field is, by its label (Qt names a list by its current item
// on this platform); its value is the text in its field.
class AccessibleComboBox : public QAccessibleWidget {
public:
    explicit AccessibleComboBox(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    // Index 0 is always the drop-down view; index 1, the edit field, exists only while the combo
    // box is editable.
    int childCount() const override { return Combo()->isEditable() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override {
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(Combo()->view());
        }
        if (index == 1 && Combo()->isEditable()) {
            return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
        }
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) {
            return -1;
        }
        if (child->object() == Combo()->view()) {
            return 0;
        }
        return Combo()->isEditable() && child->object() == Combo()->lineEdit() ? 1 : -1;
    }

    // The coordinates are global, so the field's rectangle is mapped to the screen before the
    // test; only the visible field is hit, every other point gives null.
    QAccessibleInterface* childAt(int x, int y) const override {
        QLineEdit* field = Combo()->lineEdit();
        if (field != nullptr && field->isVisible() &&
            QRect(field->mapToGlobal(QPoint(0, 0)), field->size()).contains(x, y)) {
            return child(1);
        }
        return nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            // An editable combo box reports what is typed in its field; a fixed one reports its
            // selected item.
            return Combo()->isEditable() ? Combo()->lineEdit()->text() : Combo()->currentText();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        // Expanded follows whether the drop-down view is showing at this moment.
        state.expanded = Combo()->view()->isVisible();
        state.editable = Combo()->isEditable();
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }

    // Show-menu toggles: an open list is closed, and a closed one opens only when the combo box is
    // enabled.
    void doAction(const QString& actionName) override {
        if (actionName != showMenuAction()) {
            QAccessibleWidget::doAction(actionName);
        } else if (Combo()->view()->isVisible()) {
            Combo()->hidePopup();
        } else if (Combo()->isEnabled()) {
            Combo()->showPopup();
        }
    }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
};

// The class name is ignored; the interface is chosen by dynamic_cast on the layer's classes, in
// this order. Returning null leaves the object to Qt's other factories and its default interfaces.
QAccessibleInterface* ControlAccessibility(const QString& /*className*/, QObject* object) {
    // The layer's own widget classes tell its controls: the interface is asked for (and
    // kept) as soon as a widget is made, before the layer has recorded it as a window.
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (IsChoiceButton(widget)) {
        return new AccessibleChoiceButton(static_cast<QAbstractButton*>(widget));
    }
    if (IsGroupBox(widget)) {
        return new AccessibleGroupBox(static_cast<QGroupBox*>(widget));
    }
    if (auto* combo = dynamic_cast<AfxComboBox*>(widget)) {
        return new AccessibleComboBox(combo);
    }
    if (dynamic_cast<AfxDialogSurface*>(widget) != nullptr) {
        return new AccessibleDialogSurface(widget, QAccessible::Client);
    }
    if (dynamic_cast<AfxDialogWindow*>(widget) != nullptr) {
        return new AccessibleDialogSurface(widget, QAccessible::Dialog);
    }
    return nullptr;
}

}  // namespace

void AfxInstallControlAccessibility() {
    // A function-local static is initialised exactly once, even across threads, so repeated calls
    // never install the factory a second time.
    static const bool installed = [] {
        QAccessible::installFactory(&ControlAccessibility);
        return true;
    }();
    (void)installed;
}
