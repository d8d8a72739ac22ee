// Windows on Qt: a CWnd is the widget underneath; its state, relations and text are the
// widget's, and its messages reach it through its window class (windows/window_class.h).
#include "layer/wnd.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "layer/frame_wnd.h"
#include "windows/window_class.h"

namespace {

// Counts the parentWidget links from the widget up to the top: a widget with no parent has depth
// 0, its child 1, that child's child 2.
int Depth(QWidget* w) {
    int depth = 0;
    for (QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget()) {
        ++depth;
    }
    return depth;
}

}  // namespace

// Only the object attached to the window by Attach destroys it; a wrapper made by FromHandle, or
// an object whose window has been detached from it, leaves the widget alone.
CWnd::~CWnd() {
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) {
        DestroyWindow();
    }
}

// Comparing with wrapper.get() tells an object attached by Attach apart from the wrapper
// FromHandle made, so the result is null for an unknown window, for one with no object and for one
// that has only that wrapper.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    WindowData* data = AfxGetWindowData(hWnd);
    return data != nullptr && data->permanent != data->wrapper.get() ? data->permanent : nullptr;
}

// The wrapper made here is owned by the window's data and reused afterwards, so repeated calls for
// the same window return the same pointer; the result is null only for a handle without window
// data.
CWnd* CWnd::FromHandle(HWND hWnd) {
    WindowData* data = AfxGetWindowData(hWnd);
    if (data == nullptr) {
        return nullptr;
    }
    if (data->permanent == nullptr) {
        data->wrapper = std::make_unique<CWnd>();
        data->wrapper->m_hWnd = hWnd;
        data->permanent = data->wrapper.get();
    }
    return data->permanent;
}

// From here on FromHandle and FromHandlePermanent return this object for the window, and
// SendMessage to the window reaches its WindowProc; calling it again for the same window changes
// nothing and returns TRUE.
BOOL CWnd::Attach(HWND hWnd) {
    WindowData* data = AfxGetWindowData(hWnd);
    if (data == nullptr) {
        return FALSE;
    }
    if (data->permanent == this) {
        return TRUE;
    }
    if (data->wrapper) {
        // Whoever holds the old wrapper may still use it on the same window.
        data->retired.push_back(std::move(data->wrapper));
    }
    data->permanent = this;
    m_hWnd = hWnd;
    return TRUE;
}

// The window's link is cleared only when it points at this object; afterwards FromHandlePermanent
// gives null for the window and FromHandle makes a wrapper for it, while the widget itself stays.
HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    if (WindowData* data = AfxGetWindowData(hWnd); data != nullptr && data->permanent == this) {
        data->permanent = nullptr;
    }
    m_hWnd = nullptr;
    return hWnd;
}

// Attaches this object to the widget of the pParent's child with that ID; FALSE when pParent is
// null or has no such child.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    CWnd* item = pParent != nullptr ? pParent->GetDlgItem(static_cast<int>(nID)) : nullptr;
    return item != nullptr && Attach(item->m_hWnd);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& /*cs*/) {
    return TRUE;
}

// WS_CHILD is always added, and the RECT becomes a position and a size: {10, 20, 110, 70} gives x
// 10, y 20, width 100, height 50.
BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, void* pContext) {
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, UINT nIDorHMenu,
                    void* lpParam) {
    CREATESTRUCT cs;
    cs.lpCreateParams = lpParam;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.x = x;
    cs.y = y;
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpszWindowName;
    cs.lpszClass = lpszClassName;
    cs.dwExStyle = dwExStyle;
    // Everything below reads cs, not the arguments, so whatever PreCreateWindow rewrites takes
    // effect; FALSE stops creation before any widget exists.
    if (!PreCreateWindow(cs)) {
        return FALSE;
    }
    // A null class name falls back to the class registered as "AfxWnd".
    const WindowClass* windowClass =
        AfxFindWindowClass(cs.lpszClass != nullptr ? cs.lpszClass : "AfxWnd");
    if (windowClass == nullptr) {
        return FALSE;
    }
    const auto style = static_cast<DWORD>(cs.style);
    // Children are placed in the parent's client widget as AfxClientWidget gives it, not in the
    // parent's widget itself.
    QWidget* parentWidget = cs.hwndParent != nullptr ? AfxClientWidget(cs.hwndParent) : nullptr;
    QWidget* widget = windowClass->create(cs, parentWidget);
    if (widget == nullptr) {
        return FALSE;
    }
    // Only child windows record hMenu as their control ID; for other windows the recorded ID is 0.
    AfxRegisterWindow(widget, windowClass, cs.hwndParent,
                      (style & WS_CHILD) != 0 ? static_cast<int>(cs.hMenu) : 0, style,
                      cs.dwExStyle);
    // Attaching before the messages below matters: DefWindowProc and SendMessage reach the window
    // through m_hWnd and FromHandle.
    Attach(widget);
    // CW_USEDEFAULT in either coordinate leaves the position Qt gave; the size is applied only
    // when both values are given and positive.
    if (cs.x != CW_USEDEFAULT && cs.y != CW_USEDEFAULT) {
        widget->move(cs.x, cs.y);
    }
    if (cs.cx != CW_USEDEFAULT && cs.cy != CW_USEDEFAULT && cs.cx > 0 && cs.cy > 0) {
        widget->resize(cs.cx, cs.cy);
    }
    if (cs.lpszName != nullptr) {
        // The initial text goes through DefWindowProc, so it reaches the class's proc but not this
        // object's WindowProc.
        DefWindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(cs.lpszName));
    }
    widget->setEnabled((style & WS_DISABLED) == 0);
    // WM_CREATE sees the CREATESTRUCT after PreCreateWindow; a result of -1 destroys the window
    // and creation fails.
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    // m_hWnd is checked again because a WM_CREATE handler may have destroyed or detached the
    // window. Children are shown or hidden as WS_VISIBLE says, while a top-level window is only
    // ever shown here.
    if (m_hWnd != nullptr && (style & WS_CHILD) != 0) {
        m_hWnd->setVisible((style & WS_VISIBLE) != 0);
    } else if (m_hWnd != nullptr && (style & WS_VISIBLE) != 0) {
        m_hWnd->show();
    }
    return m_hWnd != nullptr;
}

BOOL CWnd::DestroyWindow() {
    HWND hWnd = m_hWnd;
    if (hWnd == nullptr) {
        return FALSE;
    }
    // The window gets WM_DESTROY before its descendants, parents before children.
    SendMessage(WM_DESTROY);
    SendMessageToDescendants(WM_DESTROY);
    // Forget the window and every window inside it, innermost first, so that no
    // object is left pointing at a widget that is going.
    std::vector<HWND> doomed;
    // findChildren searches the whole subtree; only widgets with window data are collected, so
    // plain Qt widgets inside are left to Qt, which deletes them with their parent.
    for (QWidget* w : hWnd->findChildren<QWidget*>()) {
        if (AfxGetWindowData(w) != nullptr) {
            doomed.push_back(w);
        }
    }
    // Sorting by depth, deepest first, puts the innermost windows first; the window itself is
    // appended last, so it is forgotten after all of them.
    std::stable_sort(doomed.begin(), doomed.end(),
                     [](QWidget* a, QWidget* b) { return Depth(a) > Depth(b); });
    doomed.push_back(hWnd);
    // Hiding at once makes the window disappear before the deferred deletion runs.
    hWnd->hide();
    for (HWND w : doomed) {
        // Disconnecting first keeps the later destruction from reporting twice.
        AfxStopWatchingDestruction(w);
    }
    // The widget itself goes once control has returned to the event loop: this may
    // run inside one of its own event handlers.
    hWnd->deleteLater();
    // As deleteLater only schedules the deletion, every widget in the list still exists while it
    // is forgotten here.
    for (HWND w : doomed) {
        AfxForgetWindow(w);
    }
    return TRUE;
}

// The target is looked up through FromHandle rather than taken as this, so the message reaches the
// object attached to the window (for a subclassed window, the subclass's WindowProc) even when a
// wrapper sends it; an unknown window gives 0.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    CWnd* target = FromHandle(m_hWnd);
    return target != nullptr ? target->WindowProc(message, wParam, lParam) : 0;
}

// TRUE as soon as the call is queued, FALSE only without a window. The target is looked up when
// the call runs, so an Attach in between changes who receives it.
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    // QPointer becomes null if the widget is deleted before the queued call runs, and the message
    // is then dropped.
    QPointer<QWidget> widget(m_hWnd);
    QMetaObject::invokeMethod(
        qApp,
        [widget, message, wParam, lParam]() {
            if (CWnd* target = widget ? CWnd::FromHandle(widget.data()) : nullptr) {
                target->WindowProc(message, wParam, lParam);
            }
        },
        Qt::QueuedConnection);
    return TRUE;
}

// Children are taken in AfxChildWindows order; with bDeep each child gets the message before its
// own children.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) const {
    for (HWND child : AfxChildWindows(m_hWnd)) {
        if (CWnd* wnd = FromHandle(child)) {
            wnd->SendMessage(message, wParam, lParam);
            if (bDeep) {
                wnd->SendMessageToDescendants(message, wParam, lParam, TRUE);
            }
        }
    }
}

// The window class's proc, when there is one, handles the message; otherwise AfxDefaultWindowProc
// does. With no window the result is 0.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_hWnd == nullptr) {
        return 0;
    }
    const WindowData* data = AfxGetWindowData(m_hWnd);
    if (data != nullptr && data->windowClass != nullptr && data->windowClass->proc != nullptr) {
        return data->windowClass->proc(m_hWnd, message, wParam, lParam);
    }
    return AfxDefaultWindowProc(m_hWnd, message, wParam, lParam);
}

int CWnd::GetDlgCtrlID() const {
    const WindowData* data = AfxGetWindowData(m_hWnd);
    return data != nullptr ? data->id : 0;
}

// Returns the previous ID, or 0 for a window without window data.
int CWnd::SetDlgCtrlID(int nID) {
    WindowData* data = AfxGetWindowData(m_hWnd);
    if (data == nullptr) {
        return 0;
    }
    return std::exchange(data->id, nID);
}

// Only direct children are searched, and the first with the ID in AfxChildWindows order wins.
CWnd* CWnd::GetDlgItem(int nID) const {
    for (HWND child : AfxChildWindows(m_hWnd)) {
        if (AfxGetWindowData(child)->id == nID) {
            return FromHandle(child);
        }
    }
    return nullptr;
}

// The parent is the handle recorded when the window was registered, not the widget's Qt parent.
CWnd* CWnd::GetParent() const {
    const WindowData* data = AfxGetWindowData(m_hWnd);
    return data != nullptr ? FromHandle(data->parent) : nullptr;
}

// Climbs until GetParent gives null and returns that window through FromHandle, so a window
// without a parent returns its own attached object.
CWnd* CWnd::GetTopLevelParent() const {
    const CWnd* wnd = this;
    while (CWnd* parent = wnd->GetParent()) {
        wnd = parent;
    }
    return FromHandle(wnd->m_hWnd);
}

// The search starts at the parent, not at this window. A wrapper from FromHandle is a plain CWnd,
// so an ancestor counts as a frame only when a CFrameWnd is attached to it.
CFrameWnd* CWnd::GetParentFrame() const {
    for (CWnd* parent = GetParent(); parent != nullptr; parent = parent->GetParent()) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(parent)) {
            return frame;
        }
    }
    return nullptr;
}

// GW_CHILD gives the first child. GW_HWNDNEXT and GW_HWNDPREV look in the parent's child list:
// with siblings [A, B, C], B gives C and A, and C gives null for next. Any other command gives
// null.
CWnd* CWnd::GetWindow(UINT nCmd) const {
    if (nCmd == GW_CHILD) {
        auto children = AfxChildWindows(m_hWnd);
        return children.empty() ? nullptr : FromHandle(children.front());
    }
    const WindowData* data = AfxGetWindowData(m_hWnd);
    if (data == nullptr) {
        return nullptr;
    }
    auto siblings = AfxChildWindows(data->parent);
    auto it = std::find(siblings.begin(), siblings.end(), m_hWnd);
    if (it == siblings.end()) {
        return nullptr;
    }
    if (nCmd == GW_HWNDNEXT) {
        return ++it != siblings.end() ? FromHandle(*it) : nullptr;
    }
    if (nCmd == GW_HWNDPREV) {
        return it != siblings.begin() ? FromHandle(*--it) : nullptr;
    }
    return nullptr;
}

// Returns TRUE when the window was disabled before. Both the widget and the recorded WS_DISABLED
// bit are changed, so GetStyle agrees with IsWindowEnabled; WM_ENABLE then carries 1 or 0.
BOOL CWnd::EnableWindow(BOOL bEnable) {
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    const BOOL wasDisabled = !m_hWnd->isEnabled();
    m_hWnd->setEnabled(bEnable != FALSE);
    if (WindowData* data = AfxGetWindowData(m_hWnd)) {
        data->style = bEnable ? data->style & ~WS_DISABLED : data->style | WS_DISABLED;
    }
    SendMessage(WM_ENABLE, static_cast<WPARAM>(bEnable != FALSE));
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    return m_hWnd != nullptr && m_hWnd->isEnabled();
}

BOOL CWnd::IsWindowVisible() const {
    return m_hWnd != nullptr && m_hWnd->isVisible();
}

// Commands without a case of their own, such as SW_SHOW, just show the widget. The result is
// whether it was visible before, and every command except SW_HIDE is recorded as visible.
BOOL CWnd::ShowWindow(int nCmdShow) {
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    const BOOL wasVisible = m_hWnd->isVisible();
    switch (nCmdShow) {
        case SW_HIDE:
            m_hWnd->hide();
            break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
            m_hWnd->showMinimized();
            break;
        case SW_SHOWMAXIMIZED:
            m_hWnd->showMaximized();
            break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
            m_hWnd->showNormal();
            break;
        default:
            m_hWnd->show();
            break;
    }
    AfxRecordVisible(m_hWnd, nCmdShow != SW_HIDE);
    return wasVisible;
}

void CWnd::UpdateWindow() {
    if (m_hWnd != nullptr) {
        // repaint paints at once instead of scheduling a later paint.
        m_hWnd->repaint();
    }
}

BOOL CWnd::SetForegroundWindow() {
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    m_hWnd->raise();
    m_hWnd->activateWindow();
    return TRUE;
}

BOOL CWnd::IsIconic() const {
    return m_hWnd != nullptr && m_hWnd->isMinimized();
}

BOOL CWnd::IsZoomed() const {
    return m_hWnd != nullptr && m_hWnd->isMaximized();
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString));
}

// A count of 0 or less returns 0 without sending anything; otherwise the buffer's size travels in
// WPARAM.
int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
    if (nMaxCount <= 0) {
        return 0;
    }
    return static_cast<int>(SendMessage(WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                        reinterpret_cast<LPARAM>(lpszStringBuf)));
}

void CWnd::GetWindowText(CString& rString) const {
    // One unit more than the length leaves room for the terminator, and the string is cut to the
    // count copied: a length of 5 gives a buffer of 6 that is cut back to 5.
    std::string buffer(static_cast<size_t>(GetWindowTextLength()) + 1, '\0');
    const int n = GetWindowText(buffer.data(), static_cast<int>(buffer.size()));
    buffer.resize(static_cast<size_t>(n));
    rString = CString(std::move(buffer));
}

int CWnd::GetWindowTextLength() const {
    return static_cast<int>(SendMessage(WM_GETTEXTLENGTH));
}

DWORD CWnd::GetStyle() const {
    const WindowData* data = AfxGetWindowData(m_hWnd);
    return data != nullptr ? data->style : 0;
}

DWORD CWnd::GetExStyle() const {
    const WindowData* data = AfxGetWindowData(m_hWnd);
    return data != nullptr ? data->exStyle : 0;
}

// Only the recorded style changes, not the widget: removing WS_VISIBLE hides nothing. The removal
// is applied before the addition, so a bit in both ends up set; old 0x3, remove 0x1, add 0x4 gives
// 0x6, and TRUE because it changed.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd) {
    WindowData* data = AfxGetWindowData(m_hWnd);
    if (data == nullptr) {
        return FALSE;
    }
    const DWORD old = data->style;
    data->style = (old & ~dwRemove) | dwAdd;
    return old != data->style;
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL /*bRepaint*/) {
    if (m_hWnd != nullptr) {
        // bRepaint is ignored; setGeometry places a child relative to its parent and takes the
        // size without any window frame.
        m_hWnd->setGeometry(x, y, nWidth, nHeight);
    }
}

void CWnd::GetClientRect(RECT* lpRect) const {
    if (m_hWnd == nullptr) {
        *lpRect = RECT{};
        return;
    }
    // The size is that of the client widget from AfxClientWidget, and the origin is always 0, 0.
    const QSize size = AfxClientWidget(m_hWnd)->size();
    *lpRect = RECT{0, 0, size.width(), size.height()};
}

void CWnd::GetWindowRect(RECT* lpRect) const {
    if (m_hWnd == nullptr) {
        *lpRect = RECT{};
        return;
    }
    // A top-level window uses its frame geometry, already in screen coordinates; a child's
    // top-left is mapped to the screen, so a 100 by 40 child at screen point (300, 200) gives
    // {300, 200, 400, 240}.
    const QRect frame = m_hWnd->isWindow() ? m_hWnd->frameGeometry() : m_hWnd->geometry();
    const QPoint topLeft = m_hWnd->isWindow() ? frame.topLeft() : m_hWnd->mapToGlobal(QPoint(0, 0));
    *lpRect =
        RECT{topLeft.x(), topLeft.y(), topLeft.x() + frame.width(), topLeft.y() + frame.height()};
}

CWnd* CWnd::SetFocus() {
    // The previous focus is read before the focus moves, so it is what the method returns.
    CWnd* previous = GetFocus();
    if (m_hWnd != nullptr) {
        m_hWnd->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

CWnd* CWnd::GetFocus() {
    // Climbs from Qt's focus widget to the nearest registered window, so focus on an unregistered
    // inner widget is reported as its registered ancestor.
    for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget()) {
        if (AfxGetWindowData(w) != nullptr) {
            return FromHandle(w);
        }
    }
    return nullptr;
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    if (m_hWnd == nullptr) {
        return;
    }
    // Without an alternate owner, the window's Qt parent is the owner; a hidden or missing owner
    // centres the window on the primary screen's available area instead.
    QWidget* owner = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd : m_hWnd->parentWidget();
    QRect area;
    if (owner != nullptr && owner->isVisible()) {
        area = owner->window()->frameGeometry();
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (!area.isNull()) {
        QRect frame = m_hWnd->frameGeometry();
        frame.moveCenter(area.center());
        m_hWnd->move(frame.topLeft());
    }
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    // The box is owned by this window's top-level window and is application-modal; without a
    // caption it shows the application's name.
    QWidget* owner = m_hWnd != nullptr ? m_hWnd->window() : nullptr;
    QMessageBox box(owner);
    box.setWindowTitle(lpszCaption != nullptr ? AfxQString(lpszCaption)
                                              : QCoreApplication::applicationName());
    box.setText(AfxQString(lpszText));
    // Plain text, so markup in the message is shown as it stands.
    box.setTextFormat(Qt::PlainText);
    switch (nType & MB_ICONMASK) {
        case MB_ICONERROR:
            box.setIcon(QMessageBox::Critical);
            break;
        case MB_ICONQUESTION:
            box.setIcon(QMessageBox::Question);
            break;
        case MB_ICONWARNING:
            box.setIcon(QMessageBox::Warning);
            break;
        case MB_ICONINFORMATION:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            box.setIcon(QMessageBox::NoIcon);
            break;
    }
    switch (nType & MB_TYPEMASK) {
        case MB_OKCANCEL:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MB_YESNOCANCEL:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        case MB_YESNO:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        default:
            box.setStandardButtons(QMessageBox::Ok);
            break;
    }
    box.setWindowModality(Qt::ApplicationModal);
    // Only Cancel, Yes and No have their own results; any other outcome counts as IDOK.
    switch (box.exec()) {
        case QMessageBox::Cancel:
            return IDCANCEL;
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        default:
            return IDOK;
    }
}
