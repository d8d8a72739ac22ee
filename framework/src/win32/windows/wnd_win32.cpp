// CWnd on Win32: the handle is the system's window; the object is the layer's (see
// window_objects.h for how the two meet).
#include <string>

#include "system/wide_text.h"
#include "system/win32_api.h"
#include "windows/window_objects.h"

namespace {

RECT FromSystem(const Win32RECT& rect) {
    return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

// The class a window of the layer's class name is made of: the system's control classes go by
// their own names, the layer's own windows by its class.
std::wstring SystemClassName(LPCTSTR lpszClass) {
    // A null class and the name "AfxWnd" both mean the layer's registered class; any other name
    // passes through in UTF-16.
    if (lpszClass == nullptr || std::string_view(lpszClass) == "AfxWnd") {
        return kAfxWindowClass;
    }
    return AfxWide(lpszClass);
}

}  // namespace

CWnd::~CWnd() {
    // Destroys the window only when this object is its program object; a wrapper or a detached
    // object leaves the window alone.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) {
        DestroyWindow();
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    const AfxWindowRecord* record = hWnd != nullptr ? AfxFindWindowRecord(hWnd) : nullptr;
    // Wrappers made by FromHandle don't count, so a window known only through a wrapper gives
    // null.
    return record != nullptr && record->permanent != record->wrapper.get() ? record->permanent
                                                                           : nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    // A null or destroyed handle gives null rather than a record.
    if (hWnd == nullptr || !::IsWindow(hWnd)) {
        return nullptr;
    }
    AfxWindowRecord& record = AfxWindowRecordOf(hWnd);
    // A window with no bound object gets a wrapper, owned by its record, so the pointer stays
    // valid until the window is forgotten.
    if (record.permanent == nullptr) {
        record.wrapper = std::make_unique<CWnd>();
        record.wrapper->m_hWnd = hWnd;
        record.permanent = record.wrapper.get();
    }
    return record.permanent;
}

BOOL CWnd::Attach(HWND hWnd) {
    if (hWnd == nullptr || !::IsWindow(hWnd)) {
        return FALSE;
    }
    AfxWindowRecord& record = AfxWindowRecordOf(hWnd);
    // Attaching the same object again changes nothing.
    if (record.permanent == this) {
        return TRUE;
    }
    if (record.wrapper) {
        // Whoever holds the old wrapper may still use it on the same window.
        record.retired.push_back(std::move(record.wrapper));
    }
    record.permanent = this;
    m_hWnd = hWnd;
    // From here on the window's messages reach this object; from the creation hook this happens
    // before WM_NCCREATE.
    AfxTakeWindowMessages(hWnd);
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    // Only gives up the record's link when this object holds it. The subclassing stays, so
    // AfxWndProc passes messages to the window's kind until another object attaches.
    if (AfxWindowRecord* record = AfxFindWindowRecord(hWnd);
        record != nullptr && record->permanent == this) {
        record->permanent = nullptr;
    }
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& /*cs*/) {
    return TRUE;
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
    // PreCreateWindow may change any field, the class and name included, before they are converted
    // below.
    if (!PreCreateWindow(cs)) {
        return FALSE;
    }
    AfxRegisterLayerWindowClass();
    AfxRegisterControlClasses();
    const std::wstring className = SystemClassName(cs.lpszClass);
    const std::wstring name = AfxWide(cs.lpszName);
    const auto style = static_cast<DWORD>(cs.style);
    // A child's menu parameter is its id.
    const auto menu =
        (style & WS_CHILD) != 0 ? reinterpret_cast<HMENU>(UINT_PTR{cs.hMenu}) : nullptr;
    HWND hWnd = nullptr;
    {
        // The guard lives only for the call, so the hook attaches this object to the first window
        // CreateWindowExW makes, and nothing stays pending afterwards.
        const AfxWindowCreation creation(this, cs);
        // A null name stays null rather than becoming an empty text; a top-level window's hMenu
        // value is not passed on.
        hWnd = ::CreateWindowExW(
            cs.dwExStyle, className.c_str(), cs.lpszName != nullptr ? name.c_str() : nullptr, style,
            cs.x, cs.y, cs.cx, cs.cy, cs.hwndParent, menu, AfxInstance(), cs.lpCreateParams);
    }
    // When WM_CREATE failed the window is gone again, and a view or frame with it.
    return hWnd != nullptr;
}

BOOL CWnd::DestroyWindow() {
    HWND hWnd = m_hWnd;
    if (hWnd == nullptr) {
        return FALSE;
    }
    const AfxWindowRecord* record = AfxFindWindowRecord(hWnd);
    // Decided before the call, since destroying a subclassed window erases its record.
    const bool layerSeesItGo = record != nullptr && record->classProc != nullptr;
    const BOOL destroyed = ::DestroyWindow(hWnd);
    // A window whose messages the layer takes has let go of its object (which may have
    // deleted itself); any other's object lets go here.
    if (!layerSeesItGo && destroyed) {
        // Here no WM_NCDESTROY reached the layer, so this object clears its own handle.
        m_hWnd = nullptr;
    }
    return destroyed;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    if (m_hWnd == nullptr) {
        return 0;
    }
    // Texts are converted on the way in and out, through SendMessageW.
    return AfxSendInLayerText(&::SendMessageW, m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return m_hWnd != nullptr && ::PostMessageW(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) const {
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        // FromHandle makes wrappers for children that no object owns, so every child gets the
        // message; bDeep recurses depth-first through each child's own children.
        if (CWnd* wnd = FromHandle(child)) {
            wnd->SendMessage(message, wParam, lParam);
            if (bDeep) {
                wnd->SendMessageToDescendants(message, wParam, lParam, TRUE);
            }
        }
    }
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_hWnd == nullptr) {
        return 0;
    }
    if (message == WM_CREATE) {
        // The object's handler saw the layer's CREATESTRUCT, but the class needs the system's
        // CREATESTRUCTW back.
        lParam = AfxSystemCreateParameters(lParam);
    }
    // Goes to the kind directly rather than through SendMessage, which would bring the message
    // back to AfxWndProc and the object.
    return AfxSendInLayerText(&AfxCallWindowKind, m_hWnd, message, wParam, lParam);
}

int CWnd::GetDlgCtrlID() const {
    return m_hWnd != nullptr ? ::GetDlgCtrlID(m_hWnd) : 0;
}

int CWnd::SetDlgCtrlID(int nID) {
    if (m_hWnd == nullptr) {
        return 0;
    }
    // Returns the previous id, as SetWindowLongPtrW does.
    return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, nID));
}

CWnd* CWnd::GetDlgItem(int nID) const {
    return m_hWnd != nullptr ? FromHandle(::GetDlgItem(m_hWnd, nID)) : nullptr;
}

CWnd* CWnd::GetParent() const {
    return m_hWnd != nullptr ? FromHandle(::GetParent(m_hWnd)) : nullptr;
}

CWnd* CWnd::GetWindow(UINT nCmd) const {
    return m_hWnd != nullptr ? FromHandle(::GetWindow(m_hWnd, nCmd)) : nullptr;
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    return m_hWnd != nullptr && ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsWindowEnabled() const {
    return m_hWnd != nullptr && ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::IsWindowVisible() const {
    return m_hWnd != nullptr && ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    return m_hWnd != nullptr && ::ShowWindow(m_hWnd, nCmdShow);
}

void CWnd::UpdateWindow() {
    if (m_hWnd != nullptr) {
        ::UpdateWindow(m_hWnd);
    }
}

BOOL CWnd::SetForegroundWindow() {
    return m_hWnd != nullptr && ::SetForegroundWindow(m_hWnd);
}

BOOL CWnd::IsIconic() const {
    return m_hWnd != nullptr && ::IsIconic(m_hWnd);
}

BOOL CWnd::IsZoomed() const {
    return m_hWnd != nullptr && ::IsZoomed(m_hWnd);
}

DWORD CWnd::GetStyle() const {
    return m_hWnd != nullptr ? static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)) : 0;
}

DWORD CWnd::GetExStyle() const {
    return m_hWnd != nullptr ? static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)) : 0;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd) {
    if (m_hWnd == nullptr) {
        return FALSE;
    }
    const DWORD old = GetStyle();
    const DWORD style = (old & ~dwRemove) | dwAdd;
    // FALSE both for no window and for no change, for example removing a bit that is not set while
    // adding nothing.
    if (style == old) {
        return FALSE;
    }
    ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<Win32LONG>(style));
    return TRUE;
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    if (m_hWnd != nullptr) {
        ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
    }
}

void CWnd::GetClientRect(RECT* lpRect) const {
    Win32RECT rect{};
    if (m_hWnd != nullptr) {
        ::GetClientRect(m_hWnd, &rect);
    }
    *lpRect = FromSystem(rect);
}

void CWnd::GetWindowRect(RECT* lpRect) const {
    Win32RECT rect{};
    if (m_hWnd != nullptr) {
        ::GetWindowRect(m_hWnd, &rect);
    }
    *lpRect = FromSystem(rect);
}

CWnd* CWnd::SetFocus() {
    // Returns the window that had the focus before, as an object; with no handle, it returns the
    // current focus instead.
    return m_hWnd != nullptr ? FromHandle(::SetFocus(m_hWnd)) : GetFocus();
}

CWnd* CWnd::GetFocus() {
    return FromHandle(::GetFocus());
}

// Over the owner (the given one, else the window's owner or parent) while it is visible, else
// in the middle of the screen's work area.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    if (m_hWnd == nullptr) {
        return;
    }
    HWND owner =
        pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    if (owner == nullptr) {
        owner = ::GetParent(m_hWnd);
    }
    Win32RECT area{};
    if (owner != nullptr && ::IsWindowVisible(owner) && !::IsIconic(owner)) {
        ::GetWindowRect(owner, &area);
    } else {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    }
    Win32RECT frame{};
    ::GetWindowRect(m_hWnd, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // The window's frame is centred in `area`: for an area 1000 wide from 0 and a window 400 wide,
    // x = (1000 - 400) / 2 = 300.
    Win32POINT at{area.left + (area.right - area.left - width) / 2,
                  area.top + (area.bottom - area.top - height) / 2};
    // The point is in screen coordinates, but a child's position is relative to its parent's
    // client area.
    if ((GetStyle() & WS_CHILD) != 0) {
        ::ScreenToClient(::GetParent(m_hWnd), &at);
    }
    ::SetWindowPos(m_hWnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    // The top-level window owns the box, so it is disabled while the box is up; without a caption,
    // the application's name is used.
    HWND owner = m_hWnd != nullptr ? ::GetAncestor(m_hWnd, GA_ROOT) : nullptr;
    const std::wstring text = AfxWide(lpszText);
    const std::wstring caption = AfxWide(lpszCaption != nullptr ? lpszCaption : AfxGetAppName());
    return ::MessageBoxW(owner, text.c_str(), caption.c_str(), nType);
}
