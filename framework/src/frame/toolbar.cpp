/*
 * Implements the toolbar on a QToolBar widget that holds a strip of button pictures. LoadToolBar
 * reads the button ids from a resource, sets the sizes, loads the strip and then calls SetButtons.
 * The strip must be loaded before SetButtons, because each button's icon is cut from it there.
 * Each button is a QAction that carries its command id and sends WM_COMMAND to the docking frame
 * when triggered. An event filter on each button sends the frame status prompts, OnUpdateCmdUI
 * enables and checks the actions through CCmdUI, and ApplyDockingRules sets where the bar may go.
 */
#include "layer/toolbar.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

#include "core/layer_messages.h"
#include "frame/bar_sides.h"
#include "frame/dib_image.h"
#include "layer/frame_wnd.h"
#include "layer/resources.h"
#include "windows/window_class.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {

constexpr const char* kToolBarClass = "AfxToolBar";
// The only header version LoadToolBar accepts.
constexpr WORD kToolBarVersion = 1;

// The toolbar's widget: keeps the button pictures and tells the frame which button
// the mouse is on.
class AfxToolBarWidget : public QToolBar {
public:
    explicit AfxToolBarWidget(QWidget* parent) : QToolBar(parent) {}

    // The button pictures side by side, each m_sizeImage.cx wide, in the order of the
    // non-separator buttons.
    QImage m_bitmap;

    void setVisible(bool visible) override {
        QToolBar::setVisible(visible);
        AfxRecordVisible(this, visible);
    }

    // Finds the CToolBar attached to this widget; nullptr when none is.
    CToolBar* Bar() const {
        return dynamic_cast<CToolBar*>(
            CWnd::FromHandlePermanent(const_cast<AfxToolBarWidget*>(this)));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* button = qobject_cast<QToolButton*>(watched);
        CToolBar* bar = Bar();
        // Only tool buttons that carry a default action are handled; every other event passes
        // through.
        if (button == nullptr || bar == nullptr || button->defaultAction() == nullptr) {
            return false;
        }
        const UINT id = button->defaultAction()->data().toUInt();
        const DWORD style = bar->GetBarStyle();
        switch (event->type()) {
            case QEvent::ToolTip:
                // Returning true swallows the tooltip when the bar style lacks CBRS_TOOLTIPS.
                return (style & CBRS_TOOLTIPS) == 0;
            case QEvent::Enter:
                // With CBRS_FLYBY the prompt follows the mouse; without it, a prompt shows only
                // while a button is pressed and is cleared on release. Leaving a button always
                // restores the idle message. Returning false lets Qt still handle each event.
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
    static void ShowPrompt(CToolBar* bar, UINT id) {
        if (CFrameWnd* frame = bar->GetDockingFrame()) {
            frame->SendMessage(WM_SETMESSAGESTRING, id);
        }
    }
};

void RegisterToolBarClass() {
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

WORD Word(std::span<const BYTE> bytes, size_t index) {
    // Reads the little-endian 16-bit word at index, so index 2 reads bytes 4 and 5, and bytes 0x10
    // 0x00 give 16.
    return static_cast<WORD>(bytes[2 * index] | bytes[2 * index + 1] << 8);
}

// The part of a command's string after "\n": the name a tooltip shows.
QString ShortName(UINT id) {
    const QString text = AfxQString(AfxFindString(id));
    const auto newline = text.indexOf(QLatin1Char('\n'));
    // "Open a file\nOpen" gives "Open"; a text without a newline gives an empty name.
    return newline < 0 ? QString() : text.mid(newline + 1);
}

// A button's update request.
class CToolCmdUI : public CCmdUI {
public:
    QAction* m_pAction = nullptr;

protected:
    void ApplyEnable(BOOL bOn) override { m_pAction->setEnabled(bOn != FALSE); }
    void ApplyCheck(int nCheck) override {
        // Checkable only while checked, so nCheck 0 also makes the action plain.
        m_pAction->setCheckable(nCheck != 0);
        m_pAction->setChecked(nCheck != 0);
    }
};

AfxToolBarWidget* WidgetOf(HWND hWnd) {
    return dynamic_cast<AfxToolBarWidget*>(hWnd);
}

// The buttons' actions in order, separators included.
QList<QAction*> ButtonActions(HWND hWnd) {
    // Actions come in the order they were added, separators included, so an index here matches the
    // same index in m_buttons.
    return hWnd != nullptr ? hWnd->actions() : QList<QAction*>{};
}

}  // namespace

CToolBar::~CToolBar() = default;

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders,
                        UINT nID) {
    RegisterToolBarClass();
    m_dwCtrlStyle = dwCtrlStyle;
    if (!CreateBar(kToolBarClass, pParentWnd, dwStyle, nID)) {
        return FALSE;
    }
    auto* bar = WidgetOf(m_hWnd);
    bar->setContentsMargins(rcBorders.left, rcBorders.top, rcBorders.right, rcBorders.bottom);
    bar->setIconSize(QSize(m_sizeImage.cx, m_sizeImage.cy));
    if (auto* window = qobject_cast<QMainWindow*>(pParentWnd->m_hWnd)) {
        const Qt::ToolBarArea area = AfxToolBarArea(m_dwStyle);
        // The bar is placed in the area its style names, or at the top when it names none.
        window->addToolBar(area != Qt::NoToolBarArea ? area : Qt::TopToolBarArea, bar);
    }
    ApplyDockingRules();
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) {
    const std::span<const BYTE> data = AfxFindToolbar(nIDResource);
    // The resource is four words, version, width, height and count, followed by count button ids.
    // Three buttons, for example, need 8 + 6 = 14 bytes.
    if (data.size() < 8 || Word(data, 0) != kToolBarVersion) {
        return FALSE;
    }
    const WORD width = Word(data, 1);
    const WORD height = Word(data, 2);
    const WORD count = Word(data, 3);
    if (width == 0 || height == 0 || data.size() < 8 + 2 * static_cast<size_t>(count)) {
        return FALSE;
    }
    std::vector<UINT> ids;
    for (size_t i = 0; i < count; ++i) {
        ids.push_back(Word(data, 4 + i));
    }
    // Each button is 7 pixels larger than its picture each way, so a 16x15 picture gives a 23x22
    // button.
    SetSizes(SIZE{width + 7, height + 7}, SIZE{width, height});
    if (!LoadBitmap(nIDResource)) {
        return FALSE;
    }
    return SetButtons(ids.data(), static_cast<int>(ids.size()));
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
            // Only pixels of exactly the face colour become transparent.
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
    // Earlier buttons are removed; only actions the bar owns are deleted, and actions owned
    // elsewhere are just detached.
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
        // Only non-separator buttons advance the picture index, so ids {A, SEP, B} with 16-wide
        // pictures take A from x 0 and B from x 16. A button gets an icon only when its whole
        // slice fits in the strip.
        const int x = image++ * m_sizeImage.cx;
        if (!bar->m_bitmap.isNull() && x + m_sizeImage.cx <= bar->m_bitmap.width()) {
            action->setIcon(QIcon(
                QPixmap::fromImage(bar->m_bitmap.copy(x, 0, m_sizeImage.cx, m_sizeImage.cy))));
        }
        // With the bar as context, the connection ends when the widget is destroyed. The CToolBar
        // and the frame are looked up again at each click.
        QObject::connect(action, &QAction::triggered, bar, [bar, id]() {
            if (CToolBar* self = bar->Bar()) {
                if (CFrameWnd* frame = self->GetDockingFrame()) {
                    frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
                }
            }
        });
        bar->addAction(action);
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) {
            // TBSTYLE_FLAT gives raised-on-hover buttons. NoFocus keeps a click from taking focus
            // from the view, and the filter makes the prompts above work.
            button->setAutoRaise((m_dwCtrlStyle & TBSTYLE_FLAT) != 0);
            button->setFocusPolicy(Qt::NoFocus);
            button->installEventFilter(bar);
        }
    }
    return TRUE;
}

UINT CToolBar::GetItemID(int nIndex) const {
    // An index out of range gives -1 cast to UINT.
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)]
                                              : static_cast<UINT>(-1);
}

int CToolBar::CommandToIndex(UINT nIDFind) const {
    // Returns the first match, so with duplicate ids the earlier button is found; ID_SEPARATOR can
    // match too.
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i] == nIDFind) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    const QList<QAction*> actions = ButtonActions(m_hWnd);
    CToolCmdUI state;
    state.m_pOther = this;
    // m_nIndexMax counts every action, separators included, and m_nIndex is the action's position,
    // which matches its index in m_buttons.
    state.m_nIndexMax = static_cast<UINT>(actions.size());
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (actions[i]->isSeparator()) {
            continue;
        }
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = actions[i]->data().toUInt();
        state.m_pAction = actions[i];
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

void CToolBar::ApplyDockingRules() {
    auto* bar = WidgetOf(m_hWnd);
    if (bar == nullptr) {
        return;
    }
    const CFrameWnd* frame = GetDockingFrame();
    // A side is allowed only when both the bar and the frame allow it. A bar allowing top and
    // bottom in a frame allowing only top may dock only at the top.
    const DWORD sides = m_dwDockStyle & (frame != nullptr ? frame->m_dwDockStyle : 0);
    auto* window = qobject_cast<QMainWindow*>(bar->parentWidget());
    const Qt::ToolBarArea current =
        window != nullptr ? window->toolBarArea(bar) : AfxToolBarArea(m_dwStyle);
    // Without docking the bar stays where it is; the gripper then only shows.
    bar->setAllowedAreas(AfxToolBarAreas(sides) | current);
    bar->setFloatable(sides != 0);
    // The bar can be dragged when it may dock or when it has a gripper.
    bar->setMovable(sides != 0 || (m_dwStyle & CBRS_GRIPPER) != 0);
}
