#include "layer/toolbar.h"

#include <QAction>
#include <QEvent>
#include <QHoverEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "core/layer_messages.h"
#include "frame/bar_sides.h"
#include "frame/dib_image.h"
#include "frame/frame_accessibility.h"
#include "layer/frame_wnd.h"
#include "layer/resources.h"
#include "windows/window_class.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {

constexpr const char* kToolBarClass = "AfxToolBar";
// The name screen readers give the button that shows the buttons a short bar cannot.
constexpr const char* kMoreButtonsName = "More buttons";

// How near the edge of a floating bar the mouse takes hold of that edge.
constexpr int kResizeGrip = 4;

// Where a floating bar has its buttons: one rectangle per action (empty for a separator
// that falls on a row's end), the size of the whole and the number of rows.
struct Rows {
    std::vector<QRect> places;
    QSize size;
    int count = 0;
};

// The toolbar's widget: keeps the button pictures and tells the frame which button
// the mouse is on. Floating with CBRS_SIZE_DYNAMIC, it takes the size the user drags
// its edges to, its buttons wrapping into as many rows as the width allows; docked, Qt
// lays the buttons out in one row (or column) again.
class AfxToolBarWidget : public QToolBar {
public:
    explicit AfxToolBarWidget(QWidget* parent) : QToolBar(parent) {
        connect(this, &QToolBar::topLevelChanged, this,
                [this](bool floating) { SetWrapping(floating && SizesDynamically()); });
    }

    QImage m_bitmap;

    void setVisible(bool visible) override {
        QToolBar::setVisible(visible);
        AfxRecordVisible(this, visible);
    }

    CToolBar* Bar() const {
        return dynamic_cast<CToolBar*>(
            CWnd::FromHandlePermanent(const_cast<AfxToolBarWidget*>(this)));
    }

    // The bar's layout when its rows may be at most `width` wide.
    Rows Flow(int width) const {
        const int margin = layout()->contentsMargins().left();
        const int spacing = layout()->spacing();
        QStyleOptionToolBar option;
        initStyleOption(&option);
        const int handle =
            isMovable() ? style()->pixelMetric(QStyle::PM_ToolBarHandleExtent, &option, this) : 0;
        const int left = margin + handle + kResizeGrip;
        const int right = width - margin - kResizeGrip;
        const QList<QAction*> items = actions();
        Rows rows;
        rows.places.resize(static_cast<size_t>(items.size()));
        int rowHeight = 0;
        for (QAction* action : items) {
            QWidget* widget = widgetForAction(action);
            if (widget != nullptr && !action->isSeparator()) {
                rowHeight = std::max(rowHeight, widget->sizeHint().height());
            }
        }
        const auto widthOf = [this, &items](qsizetype i) {
            QWidget* widget = i < items.size() ? widgetForAction(items[i]) : nullptr;
            return widget != nullptr ? widget->sizeHint().width() : 0;
        };
        int x = left;
        int y = margin + kResizeGrip;
        int widest = left;
        bool rowHasButton = false;
        rows.count = 1;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const int itemWidth = widthOf(i);
            if (!items[i]->isVisible()) {
                continue;  // a hidden command has no button
            }
            if (items[i]->isSeparator()) {
                // A separator divides the buttons of one row; at a row's end it goes.
                if (rowHasButton && x + itemWidth + spacing + widthOf(i + 1) <= right) {
                    rows.places[static_cast<size_t>(i)] = QRect(x, y, itemWidth, rowHeight);
                    x += itemWidth + spacing;
                }
                continue;
            }
            if (rowHasButton && x + itemWidth > right) {
                x = left;
                y += rowHeight + spacing;
                ++rows.count;
            }
            rows.places[static_cast<size_t>(i)] = QRect(x, y, itemWidth, rowHeight);
            widest = std::max(widest, x + itemWidth);
            x += itemWidth + spacing;
            rowHasButton = true;
        }
        rows.size = QSize(widest + margin + kResizeGrip, y + rowHeight + margin + kResizeGrip);
        return rows;
    }

    // Lays the buttons out for rows at most `width` wide and gives the floating bar the
    // size of that layout; the right edge stays where it is with keepRight, the bottom
    // edge with keepBottom.
    void Reflow(int width, bool keepRight = false, bool keepBottom = false) {
        const Rows rows = Flow(width);
        const QList<QAction*> items = actions();
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (QWidget* widget = widgetForAction(items[i])) {
                const QRect place = rows.places[static_cast<size_t>(i)];
                widget->setGeometry(place);
                widget->setVisible(!place.isEmpty());
            }
        }
        if (auto* more = findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
            more->hide();
        }
        QRect frame = geometry();
        const int right = frame.right();
        const int bottom = frame.bottom();
        frame.setSize(rows.size);
        if (keepRight) {
            frame.moveRight(right);
        }
        if (keepBottom) {
            frame.moveBottom(bottom);
        }
        m_floatSize = rows.size;
        setGeometry(frame);
    }

    // Wraps while the bar floats, and not when it is docked: the frame docks a bar by
    // its own means too, without Qt's signal.
    void FollowFloating() { SetWrapping(isWindow() && SizesDynamically()); }

protected:
    bool event(QEvent* event) override {
        if (m_wrapping && HandleResizeDrag(event)) {
            return true;
        }
        const bool handled = QToolBar::event(event);
        if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
            FollowFloating();
        }
        if (m_wrapping && event->type() == QEvent::Resize && size() != m_floatSize &&
            !m_reflowPending) {
            // Qt gives a floating bar its one-row size again when it moves it; the size
            // the user gave it holds.
            m_reflowPending = true;
            QTimer::singleShot(0, this, [this]() {
                m_reflowPending = false;
                if (m_wrapping && size() != m_floatSize) {
                    Reflow(m_floatSize.width());
                }
            });
        }
        return handled;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* button = qobject_cast<QToolButton*>(watched);
        CToolBar* bar = Bar();
        if (button == nullptr || bar == nullptr || button->defaultAction() == nullptr) {
            return false;
        }
        const UINT id = button->defaultAction()->data().toUInt();
        const DWORD style = bar->GetBarStyle();
        switch (event->type()) {
            case QEvent::ToolTip:
                return (style & CBRS_TOOLTIPS) == 0;
            case QEvent::Enter:
                if ((style & CBRS_FLYBY) != 0) {
                    ShowPrompt(bar, id);
                }
                return false;
            case QEvent::MouseButtonPress:
                ShowPrompt(bar, id);
                return false;
            case QEvent::Leave:
            case QEvent::MouseButtonRelease:
                if (event->type() == QEvent::Leave || (style & CBRS_FLYBY) == 0) {
                    ShowPrompt(bar, AFX_IDS_IDLEMESSAGE);
                }
                return false;
            default:
                return false;
        }
    }

private:
    enum Edge { kNone = 0, kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

    bool SizesDynamically() const {
        const CToolBar* bar = Bar();
        return bar != nullptr && (bar->GetBarStyle() & CBRS_SIZE_DYNAMIC) != 0;
    }

    void SetWrapping(bool wrapping) {
        if (wrapping == m_wrapping) {
            return;
        }
        m_wrapping = wrapping;
        // While the bar floats it places its buttons itself; docked, Qt's layout does.
        layout()->setEnabled(!wrapping);
        setMinimumSize(0, 0);
        if (wrapping) {
            // Floating again, the bar takes the width the user last gave it.
            Reflow(m_floatSize.isValid() ? m_floatSize.width() : width());
            return;
        }
        for (QAction* action : actions()) {
            if (QWidget* widget = widgetForAction(action)) {
                widget->show();
            }
        }
        // Docked on a side, the buttons stand in one column; on the top or bottom, in one
        // row. A layout that was off is not woken by invalidate() alone: it lays the buttons
        // out only when activated.
        layout()->invalidate();
        layout()->activate();
    }

    int EdgesAt(QPoint at) const {
        int edges = kNone;
        edges |= at.x() < kResizeGrip ? kLeft : 0;
        edges |= at.x() >= width() - kResizeGrip ? kRight : 0;
        edges |= at.y() < kResizeGrip ? kTop : 0;
        edges |= at.y() >= height() - kResizeGrip ? kBottom : 0;
        return edges;
    }

    // The width of the narrowest layout with at most `rows` rows.
    int WidthForRows(int rows) const {
        const int oneRow = Flow(QWIDGETSIZE_MAX / 2).size.width();
        int best = oneRow;
        for (int width = oneRow; width > 0; --width) {
            const Rows flow = Flow(width);
            if (flow.count > rows) {
                break;
            }
            best = flow.size.width();
        }
        return best;
    }

    // Dragging an edge of the floating bar: the left and right edges set the width,
    // the top and bottom edges the number of rows.
    bool HandleResizeDrag(QEvent* event) {
        switch (event->type()) {
            case QEvent::HoverMove: {
                const int edges = EdgesAt(static_cast<QHoverEvent*>(event)->position().toPoint());
                if ((edges & (kLeft | kRight)) != 0) {
                    setCursor(Qt::SizeHorCursor);
                } else if ((edges & (kTop | kBottom)) != 0) {
                    setCursor(Qt::SizeVerCursor);
                } else {
                    unsetCursor();
                }
                return false;
            }
            case QEvent::MouseButtonPress: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                m_dragEdges = mouse->button() == Qt::LeftButton
                                  ? EdgesAt(mouse->position().toPoint())
                                  : kNone;
                if (m_dragEdges == kNone) {
                    return false;
                }
                m_dragStart = mouse->globalPosition().toPoint();
                m_dragFrom = geometry();
                return true;
            }
            case QEvent::MouseMove: {
                if (m_dragEdges == kNone) {
                    return false;
                }
                const QPoint moved =
                    static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_dragStart;
                if ((m_dragEdges & (kLeft | kRight)) != 0) {
                    const int grown = (m_dragEdges & kRight) != 0 ? moved.x() : -moved.x();
                    Reflow(m_dragFrom.width() + grown, (m_dragEdges & kLeft) != 0);
                } else {
                    const int grown = (m_dragEdges & kBottom) != 0 ? moved.y() : -moved.y();
                    const int oneRow = Flow(QWIDGETSIZE_MAX / 2).size.height();
                    const int rows =
                        std::max(1, (m_dragFrom.height() + grown - oneRow) / RowStep() + 1);
                    Reflow(WidthForRows(rows), false, (m_dragEdges & kTop) != 0);
                }
                return true;
            }
            case QEvent::MouseButtonRelease:
                if (m_dragEdges == kNone) {
                    return false;
                }
                m_dragEdges = kNone;
                return true;
            default:
                return false;
        }
    }

    // The height a further row adds.
    int RowStep() const {
        int rowHeight = 1;
        for (QAction* action : actions()) {
            QWidget* widget = widgetForAction(action);
            if (widget != nullptr && !action->isSeparator()) {
                rowHeight = std::max(rowHeight, widget->sizeHint().height());
            }
        }
        return rowHeight + layout()->spacing();
    }

    static void ShowPrompt(CToolBar* bar, UINT id) {
        if (CFrameWnd* frame = bar->GetDockingFrame()) {
            frame->SendMessage(WM_SETMESSAGESTRING, id);
        }
    }

    bool m_wrapping = false;
    bool m_reflowPending = false;
    QSize m_floatSize;
    int m_dragEdges = kNone;
    QPoint m_dragStart;
    QRect m_dragFrom;
};

void RegisterToolBarClass() {
    AfxInstallFrameAccessibility();
    static const bool registered = [] {
        AfxRegisterWindowClass(
            WindowClass{kToolBarClass,
                        [](const CREATESTRUCT& /*cs*/, QWidget* parent) -> QWidget* {
                            return new AfxToolBarWidget(parent);
                        },
                        nullptr, nullptr});
        return true;
    }();
    (void)registered;
}

// The part of a command's string after "\n": the name a tooltip shows.
QString ShortName(UINT id) {
    const QString text = AfxQString(AfxFindString(id));
    const auto newline = text.indexOf(QLatin1Char('\n'));
    return newline < 0 ? QString() : text.mid(newline + 1);
}

// A button's update request.
class CToolCmdUI : public CCmdUI {
public:
    QAction* m_pAction = nullptr;

protected:
    void ApplyEnable(BOOL bOn) override { m_pAction->setEnabled(bOn != FALSE); }
    void ApplyCheck(int nCheck) override {
        m_pAction->setCheckable(nCheck != 0);
        m_pAction->setChecked(nCheck != 0);
    }
};

AfxToolBarWidget* WidgetOf(HWND hWnd) {
    return dynamic_cast<AfxToolBarWidget*>(hWnd);
}

// The buttons' actions in order, separators included.
QList<QAction*> ButtonActions(HWND hWnd) {
    return hWnd != nullptr ? hWnd->actions() : QList<QAction*>{};
}

}  // namespace

CToolBar::~CToolBar() = default;

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders,
                        UINT nID) {
    RegisterToolBarClass();
    m_dwCtrlStyle = dwCtrlStyle;
    if (!CreateBar(kToolBarClass, pParentWnd, dwStyle, nID)) {
        return FALSE;
    }
    auto* bar = WidgetOf(m_hWnd);
    if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
        more->setAccessibleName(QString::fromLatin1(kMoreButtonsName));
    }
    bar->setContentsMargins(rcBorders.left, rcBorders.top, rcBorders.right, rcBorders.bottom);
    bar->setIconSize(QSize(m_sizeImage.cx, m_sizeImage.cy));
    if (auto* window = qobject_cast<QMainWindow*>(pParentWnd->m_hWnd)) {
        const Qt::ToolBarArea area = AfxToolBarArea(m_dwStyle);
        window->addToolBar(area != Qt::NoToolBarArea ? area : Qt::TopToolBarArea, bar);
    }
    ApplyDockingRules();
    return TRUE;
}

BOOL CToolBar::LoadBitmap(UINT nIDResource) {
    auto* bar = WidgetOf(m_hWnd);
    if (bar == nullptr) {
        return FALSE;
    }
    QImage image = AfxLoadSysColorBitmap(nIDResource, bar->palette());
    if (image.isNull()) {
        return FALSE;
    }
    // The face colour is the button's own background: Qt draws the button and its
    // hover and pressed states beneath the picture, and greys a disabled picture
    // from what is left.
    const QRgb face = bar->palette().color(QPalette::Active, QPalette::Button).rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == face) {
                line[x] = qRgba(0, 0, 0, 0);
            }
        }
    }
    bar->m_bitmap = image;
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (m_hWnd != nullptr) {
        WidgetOf(m_hWnd)->setIconSize(QSize(sizeImage.cx, sizeImage.cy));
    }
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
    auto* bar = WidgetOf(m_hWnd);
    if (bar == nullptr || nIDCount < 0 || (lpIDArray == nullptr && nIDCount > 0)) {
        return FALSE;
    }
    for (QAction* old : bar->actions()) {
        bar->removeAction(old);
        if (old->parent() == bar) {
            delete old;
        }
    }
    m_buttons.assign(lpIDArray, lpIDArray + nIDCount);
    int image = 0;
    for (UINT id : m_buttons) {
        if (id == ID_SEPARATOR) {
            bar->addSeparator();
            continue;
        }
        auto* action = new QAction(ShortName(id), bar);
        action->setData(id);
        action->setToolTip(ShortName(id));
        const int x = image++ * m_sizeImage.cx;
        if (!bar->m_bitmap.isNull() && x + m_sizeImage.cx <= bar->m_bitmap.width()) {
            action->setIcon(QIcon(
                QPixmap::fromImage(bar->m_bitmap.copy(x, 0, m_sizeImage.cx, m_sizeImage.cy))));
        }
        QObject::connect(action, &QAction::triggered, bar, [bar, id]() {
            if (CToolBar* self = bar->Bar()) {
                if (CFrameWnd* frame = self->GetDockingFrame()) {
                    frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
                }
            }
        });
        bar->addAction(action);
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) {
            button->setAutoRaise((m_dwCtrlStyle & TBSTYLE_FLAT) != 0);
            button->setFocusPolicy(Qt::NoFocus);
            button->installEventFilter(bar);
        }
    }
    return TRUE;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) {
    const QList<QAction*> actions = ButtonActions(m_hWnd);
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(actions.size());
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (actions[i]->isSeparator()) {
            continue;
        }
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = actions[i]->data().toUInt();
        state.m_pAction = actions[i];
        state.DoUpdate(pTarget, bDisableIfNoHandler);
    }
}

void CToolBar::ApplyDockingRules() {
    auto* bar = WidgetOf(m_hWnd);
    if (bar == nullptr) {
        return;
    }
    const CFrameWnd* frame = GetDockingFrame();
    const DWORD sides = m_dwDockStyle & (frame != nullptr ? frame->m_dwDockStyle : 0);
    auto* window = qobject_cast<QMainWindow*>(bar->parentWidget());
    const Qt::ToolBarArea current =
        window != nullptr ? window->toolBarArea(bar) : AfxToolBarArea(m_dwStyle);
    // Without docking the bar stays where it is; the gripper then only shows.
    bar->FollowFloating();
    bar->setAllowedAreas(AfxToolBarAreas(sides) | current);
    bar->setFloatable(sides != 0);
    bar->setMovable(sides != 0 || (m_dwStyle & CBRS_GRIPPER) != 0);
}
