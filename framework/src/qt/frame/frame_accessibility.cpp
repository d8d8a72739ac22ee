/*
 * Supplies Qt accessibility interfaces for menu actions, toolbars, status bars and toolbar
 * separators, through a factory that AfxInstallFrameAccessibility registers once. Each QAction
 * shown in a menu or menu bar gets an AccessibleMenuItem. It takes its name and key from the item
 * text, reads its state from the owning menu, and triggers the item or toggles its submenu on
 * request. Toolbars and status bars get AccessibleControlBar, which falls back on the text of the
 * menu-bar item whose command data equals the bar's window id.
 */
#include "frame/frame_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <vector>

#include "windows/window_class.h"

namespace {

// A menu item's text is its name, then "\t" and the name of its key.
QString ItemName(const QString& text) {
    // Example: for "&Open\tCtrl+O", section 0 is "&Open", which is passed to AfxWithoutMnemonic.
    return AfxWithoutMnemonic(text.section(QLatin1Char('\t'), 0, 0));
}

// Everything after the first tab, or empty when there is none; a later tab stays in the result.
QString ItemKey(const QString& text) {
    return text.section(QLatin1Char('\t'), 1);
}

// The menu or menu bar that shows an action, or null.
QWidget* MenuOf(QAction* action) {
    // The first menu or menu bar among the associated objects is the owner, so an action shown in
    // several menus is reported under one of them only.
    for (QObject* holder : action->associatedObjects()) {
        if (qobject_cast<QMenu*>(holder) != nullptr || qobject_cast<QMenuBar*>(holder) != nullptr) {
            return static_cast<QWidget*>(holder);
        }
    }
    return nullptr;
}

// The action and owner are held by QPointer, so isValid turns false once either is destroyed
// instead of relying on dangling pointers.
class AccessibleMenuItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleMenuItem(QAction* action, QWidget* owner) : m_action(action), m_owner(owner) {}

    bool isValid() const override { return m_action != nullptr && m_owner != nullptr; }
    QObject* object() const override { return m_action; }
    QWindow* window() const override {
        return m_owner != nullptr ? m_owner->window()->windowHandle() : nullptr;
    }

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_owner);
    }
    // The only child an item can have is its submenu, at index 0. This lets assistive tools go
    // from the item down into the drop-down.
    int childCount() const override { return SubMenu() != nullptr ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && SubMenu() != nullptr ? QAccessible::queryAccessibleInterface(SubMenu())
                                                  : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && SubMenu() != nullptr && child->object() == SubMenu() ? 0 : -1;
    }
    // Only the submenu can be hit, and only when the point falls inside its screen rectangle.
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* sub = child(0);
        return sub != nullptr && sub->rect().contains(x, y) ? sub : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return ItemName(m_action->text());
            case QAccessible::Accelerator:
                return ItemKey(m_action->text());
            default:
                return QString();
        }
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}

    // actionGeometry is in the owner's coordinates. Shifting by the owner's global origin gives
    // screen coordinates.
    QRect rect() const override {
        QRect place;
        if (auto* bar = qobject_cast<QMenuBar*>(m_owner)) {
            place = bar->actionGeometry(m_action);
        } else if (auto* menu = qobject_cast<QMenu*>(m_owner)) {
            place = menu->actionGeometry(m_action);
        }
        return place.translated(m_owner->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::Role role() const override {
        return m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        // The item is invisible when either it or its whole menu is hidden, so the items of a
        // closed menu read as invisible.
        state.invisible = !m_owner->isVisible() || !m_action->isVisible();
        QAction* active = nullptr;
        if (auto* bar = qobject_cast<QMenuBar*>(m_owner)) {
            active = bar->activeAction();
        } else if (auto* menu = qobject_cast<QMenu*>(m_owner)) {
            active = menu->activeAction();
        }
        state.focusable = !m_action->isSeparator();
        // Focus and selection both follow the owner's active action, the one currently
        // highlighted.
        state.focused = active == m_action;
        state.selected = active == m_action;
        // Separators are reported disabled and unfocusable, so they are never offered as targets.
        state.disabled = m_action->isSeparator() || !m_action->isEnabled();
        state.checkable = m_action->isCheckable();
        state.checked = m_action->isChecked();
        state.hasPopup = SubMenu() != nullptr;
        state.hotTracked = m_owner->style()->styleHint(QStyle::SH_Menu_MouseTracking) != 0;
        return state;
    }

    // Only the action interface is provided; every other interface type yields null.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override {
        if (m_action->isSeparator()) {
            return {};
        }
        // Each item offers one action: showMenuAction for an item with a submenu, pressAction
        // otherwise. Separators offer none.
        return {SubMenu() != nullptr ? showMenuAction() : pressAction()};
    }

    void doAction(const QString& actionName) override {
        if (!m_action->isEnabled()) {
            return;
        }
        if (actionName == pressAction()) {
            m_action->trigger();
        } else if (actionName == showMenuAction()) {
            // showMenuAction toggles: a visible submenu is hidden; otherwise the item becomes the
            // active action of its owner.
            if (SubMenu()->isVisible()) {
                SubMenu()->hide();
            } else if (auto* bar = qobject_cast<QMenuBar*>(m_owner)) {
                bar->setActiveAction(m_action);
            } else if (auto* menu = qobject_cast<QMenu*>(m_owner)) {
                menu->setActiveAction(m_action);
            }
        }
    }

    // Only the press action has a key binding, and it comes from the text after the tab.
    QStringList keyBindingsForAction(const QString& actionName) const override {
        const QString key = ItemKey(m_action->text());
        return actionName == pressAction() && !key.isEmpty() ? QStringList{key} : QStringList{};
    }

private:
    QMenu* SubMenu() const { return m_action->menu<QMenu*>(); }

    QPointer<QAction> m_action;
    QPointer<QWidget> m_owner;
};

// The text of the menu item, anywhere in the window's menu bar, whose command is `id`.
QString MenuItemNamed(QWidget* window, UINT id) {
    auto* bar = window != nullptr ? window->findChild<QMenuBar*>() : nullptr;
    if (bar == nullptr || id == 0) {
        return QString();
    }
    // Depth-first walk with an explicit stack over every menu reachable from the bar. The first
    // plain item whose data, read as unsigned, equals id wins. Items that open submenus are never
    // matched, and id 0 finds nothing.
    std::vector<QMenu*> menus;
    for (QAction* title : bar->actions()) {
        if (QMenu* menu = title->menu<QMenu*>()) {
            menus.push_back(menu);
        }
    }
    while (!menus.empty()) {
        QMenu* menu = menus.back();
        menus.pop_back();
        for (QAction* item : menu->actions()) {
            if (QMenu* sub = item->menu<QMenu*>()) {
                menus.push_back(sub);
            } else if (!item->isSeparator() && item->data().toUInt() == id) {
                return ItemName(item->text());
            }
        }
    }
    return QString();
}

// A toolbar or status bar of a frame, named as the menu item that shows and hides it.
class AccessibleControlBar : public QAccessibleWidget {
public:
    AccessibleControlBar(QWidget* bar, QAccessible::Role role) : QAccessibleWidget(bar, role) {}

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        // Only a missing name is filled in; a bar that already has a name keeps it.
        if (t == QAccessible::Name && text.isEmpty()) {
            const WindowData* data = AfxGetWindowData(widget());
            QWidget* frame = qobject_cast<QMainWindow*>(widget()->parentWidget());
            // The fallback needs the bar's window data and a QMainWindow parent; without either,
            // the name stays empty.
            if (data != nullptr && frame != nullptr) {
                text = MenuItemNamed(frame, static_cast<UINT>(data->id));
            }
        }
        return text;
    }
};

// Qt calls this for each object that needs an interface. Returning null leaves the object to other
// factories or Qt's defaults, as happens for actions shown outside any menu.
QAccessibleInterface* FrameAccessibility(const QString& className, QObject* object) {
    if (auto* action = qobject_cast<QAction*>(object)) {
        QWidget* menu = MenuOf(action);
        return menu != nullptr ? new AccessibleMenuItem(action, menu) : nullptr;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    // Toolbar separators are recognised by their class-name string.
    if (className == QLatin1String("QToolBarSeparator")) {
        return new QAccessibleWidget(widget, QAccessible::Separator);
    }
    if (qobject_cast<QToolBar*>(widget) != nullptr) {
        return new AccessibleControlBar(widget, QAccessible::ToolBar);
    }
    if (qobject_cast<QStatusBar*>(widget) != nullptr) {
        return new AccessibleControlBar(widget, QAccessible::StatusBar);
    }
    return nullptr;
}

}  // namespace

void AfxInstallFrameAccessibility() {
    // The static makes the registration run once, however often this is called.
    static const bool installed = [] {
        QAccessible::installFactory(&FrameAccessibility);
        return true;
    }();
    (void)installed;
}
