/*
 * Keeps the registry of window classes and a record for each widget that serves as a window, keyed
 * by the widget pointer. AfxRegisterWindow creates or updates a record. On first registration it
 * links the widget's destroyed signal to AfxForgetWindow and installs WindowEventBridge, which
 * turns Close and Resize events into WM_CLOSE and WM_SIZE. Classes are found by name, and the
 * generic "AfxWnd" class is registered on the first lookup. Also holds the default window
 * procedure, parent notification and helpers for window text and mnemonics.
 */
#include "windows/window_class.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QResizeEvent>
#include <deque>
#include <string>
#include <unordered_map>

#include "layer/afx_messages.h"
#include "layer/wnd.h"

namespace {

// A deque: windows keep pointers to their class, and registering another class must
// not move the ones already registered.
std::deque<WindowClass>& Classes() {
    // A function-local static exists as soon as it is first used, even from another translation
    // unit's static initialisation.
    static std::deque<WindowClass> classes;
    return classes;
}

std::unordered_map<HWND, WindowData>& Windows() {
    static std::unordered_map<HWND, WindowData> windows;
    return windows;
}

// Starts at 1 and is taken only when a record is new, so registering again keeps a window's place
// among its siblings.
unsigned long long g_nextOrder = 1;

// Turns the Qt events of a window's widget into the window's messages.
class WindowEventBridge : public QObject {
public:
    static WindowEventBridge& Instance() {
        // Never deleted, so it remains a valid filter and connection context for every registered
        // widget until exit.
        static auto* bridge = new WindowEventBridge;
        return *bridge;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        // The filter only acts on widgets that still have a record.
        if (widget == nullptr || AfxGetWindowData(widget) == nullptr) {
            return false;
        }
        switch (event->type()) {
            case QEvent::Close: {
                // The window decides through WM_CLOSE; by default it destroys itself.
                event->ignore();
                if (CWnd* wnd = CWnd::FromHandle(widget)) {
                    wnd->SendMessage(WM_CLOSE);
                }
                // Consumed, so Qt does not close the widget by itself; closing happens only
                // through the WM_CLOSE handling.
                return true;
            }
            case QEvent::Resize: {
                auto* resize = static_cast<QResizeEvent*>(event);
                if (CWnd* wnd = CWnd::FromHandle(widget)) {
                    const QSize size = resize->size();
                    // Width in the low word and height in the high word: 800 by 600 packs 800 into
                    // the low word and 600 into the high word.
                    wnd->SendMessage(WM_SIZE, 0,
                                     MAKELPARAM(static_cast<UINT>(size.width()),
                                                static_cast<UINT>(size.height())));
                }
                // Not consumed, so the widget still handles its own resize.
                return false;
            }
            default:
                return false;
        }
    }
};

// A byte that continues a UTF-8 sequence: 10xxxxxx.
bool IsUtf8Continuation(char byte) {
    // 0xA9 & 0xC0 is 0x80, a continuation byte; 0xC3 & 0xC0 is 0xC0, a lead byte.
    constexpr unsigned char kLeadBits = 0xC0;
    constexpr unsigned char kContinuation = 0x80;
    return (static_cast<unsigned char>(byte) & kLeadBits) == kContinuation;
}

}  // namespace

void AfxForgetWindow(HWND hWnd) {
    auto it = Windows().find(hWnd);
    if (it == Windows().end()) {
        return;
    }
    // The record is erased before any handle is cleared or PostNcDestroy runs, so code called from
    // there no longer finds the window. The wrapper and the retired objects are destroyed when
    // data leaves scope at the end of the function.
    WindowData data = std::move(it->second);
    Windows().erase(it);
    if (data.wrapper) {
        data.wrapper->m_hWnd = nullptr;
    }
    for (auto& retired : data.retired) {
        retired->m_hWnd = nullptr;
    }
    // The permanent object is not owned by the record, so PostNcDestroy decides what becomes of
    // it. When it is the owned wrapper, clearing its handle above is all that is done.
    if (data.permanent != nullptr && data.permanent != data.wrapper.get()) {
        data.permanent->m_hWnd = nullptr;
        data.permanent->PostNcDestroy();
    }
}

void AfxRegisterWindowClass(const WindowClass& windowClass) {
    for (auto& c : Classes()) {
        // Compares the text; a pointer comparison of name would miss equal names held in different
        // strings.
        if (std::string_view(c.name) == windowClass.name) {
            c = windowClass;
            return;
        }
    }
    Classes().push_back(windowClass);
}

const WindowClass* AfxFindWindowClass(std::string_view name) {
    // Runs once, on the first lookup, and adds "AfxWnd" through the usual registration, which
    // replaces any class already registered under that name.
    static const bool genericRegistered = [] {
        AfxRegisterWindowClass(WindowClass{
            "AfxWnd",
            [](const CREATESTRUCT& /*cs*/, QWidget* parent) { return new QWidget(parent); },
            nullptr, nullptr});
        return true;
    }();
    (void)genericRegistered;
    for (const auto& c : Classes()) {
        if (name == c.name) {
            // The pointer stays valid because push_back on a deque does not move existing
            // elements. A later registration of the same name changes what it points to.
            return &c;
        }
    }
    return nullptr;
}

WindowData* AfxGetWindowData(HWND hWnd) {
    if (hWnd == nullptr) {
        return nullptr;
    }
    auto it = Windows().find(hWnd);
    return it != Windows().end() ? &it->second : nullptr;
}

void AfxRecordVisible(HWND hWnd, bool visible) {
    if (WindowData* data = AfxGetWindowData(hWnd)) {
        data->style = visible ? data->style | WS_VISIBLE : data->style & ~WS_VISIBLE;
    }
}

WindowData& AfxRegisterWindow(HWND hWnd, const WindowClass* windowClass, HWND parent, int id,
                              DWORD style, DWORD exStyle) {
    // An existing record keeps its order, permanent, wrapper and retired objects; only the fields
    // set below change.
    auto [it, inserted] = Windows().try_emplace(hWnd);
    WindowData& data = it->second;
    data.windowClass = windowClass;
    data.parent = parent;
    data.id = id;
    data.style = style;
    data.exStyle = exStyle;
    if (inserted) {
        data.order = g_nextOrder++;
        // The bridge is the connection's context, and AfxStopWatchingDestruction removes the
        // connection by that context.
        QObject::connect(hWnd, &QObject::destroyed, &WindowEventBridge::Instance(),
                         [hWnd]() { AfxForgetWindow(hWnd); });
        hWnd->installEventFilter(&WindowEventBridge::Instance());
    }
    return data;
}

void AfxStopWatchingDestruction(HWND hWnd) {
    // Only the layer's own connection: Qt's (accessibility, buddies) must stay.
    QObject::disconnect(hWnd, &QObject::destroyed, &WindowEventBridge::Instance(), nullptr);
}

std::vector<HWND> AfxChildWindows(HWND hWnd) {
    // Orders are unique, so sorting the pairs orders by creation and never falls back to comparing
    // handles. For example, children with orders 7 and 3 come out as 3 then 7.
    std::vector<std::pair<unsigned long long, HWND>> children;
    for (const auto& [child, data] : Windows()) {
        if (data.parent == hWnd) {
            children.emplace_back(data.order, child);
        }
    }
    std::sort(children.begin(), children.end());
    std::vector<HWND> result;
    result.reserve(children.size());
    for (const auto& c : children) {
        result.push_back(c.second);
    }
    return result;
}

QWidget* AfxClientWidget(HWND hWnd) {
    const WindowData* data = AfxGetWindowData(hWnd);
    if (data != nullptr && data->windowClass != nullptr && data->windowClass->clientOf != nullptr) {
        return data->windowClass->clientOf(hWnd);
    }
    // Without a class hook, children go into the window's own widget.
    return hWnd;
}

LRESULT AfxCopyText(const std::string& text, WPARAM capacity, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    const auto size = static_cast<size_t>(capacity);
    // With no buffer or zero capacity nothing is written, not even the terminating zero.
    if (out == nullptr || size == 0) {
        return 0;
    }
    // Worked: "héllo" is 6 bytes with é as 0xC3 0xA9. With capacity 3, n starts at 2; text[2] is
    // 0xA9, a continuation byte, so n becomes 1 and only "h" is copied.
    size_t n = std::min(text.size(), size - 1);
    // Never end inside a UTF-8 sequence.
    while (n > 0 && n < text.size() && IsUtf8Continuation(text[n])) {
        --n;
    }
    text.copy(out, n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

QString AfxQString(LPCTSTR text) {
    return QString::fromUtf8(text != nullptr ? text : "");
}

QString AfxWithoutMnemonic(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "&&" yields one "&" because the first one is skipped and the second appended. "Save &As"
        // becomes "Save As", and a lone trailing "&" is kept.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        plain += text[i];
    }
    return plain;
}

LRESULT AfxDefaultWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETTEXT:
            // The text is read as UTF-8; a null pointer gives an empty title.
            hWnd->setWindowTitle(AfxQString(reinterpret_cast<LPCTSTR>(lParam)));
            return TRUE;
        case WM_GETTEXT:
            return AfxCopyText(hWnd->windowTitle().toStdString(), wParam, lParam);
        case WM_GETTEXTLENGTH:
            // Counts UTF-8 bytes, the same unit that WM_GETTEXT copies.
            return static_cast<LRESULT>(hWnd->windowTitle().toStdString().size());
        case WM_CLOSE:
            if (CWnd* wnd = CWnd::FromHandle(hWnd)) {
                // A widget with no CWnd object ignores WM_CLOSE.
                wnd->DestroyWindow();
            }
            return 0;
        default:
            return 0;
    }
}

void AfxNotifyParent(HWND hControl, UINT nCode) {
    const WindowData* data = AfxGetWindowData(hControl);
    if (data == nullptr || data->parent == nullptr) {
        return;
    }
    if (CWnd* parent = CWnd::FromHandle(data->parent)) {
        // The control id goes in the low word of wParam and the code in the high word; lParam
        // carries the control's handle.
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<UINT>(data->id), nCode),
                            reinterpret_cast<LPARAM>(hControl));
    }
}
