/*
 * Keeps, for each system window, a record of the layer object that receives its messages, and
 * routes those messages. AfxTakeWindowMessages subclasses a window to AfxWndProc. AfxWndProc hands
 * each message to the object's WindowProc, except text messages, WM_NCCREATE and windows with no
 * bound object, which go to the window's kind (its behaviour, else its class procedure).
 * AfxWindowCreation parks an object and installs a thread CBT hook, which attaches the object to
 * its handle before the window's first message. WM_CREATE is rewritten into the layer's
 * CREATESTRUCT, and a stack of the system's parameters lets DefWindowProc hand the original back.
 * WM_NCDESTROY restores the class procedure and drops the record.
 */
#include "windows/window_objects.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "system/wide_text.h"

namespace {

// A function-local static, so the map exists on first use. Records are owned here and erased only
// by Forget and AfxForgetGoneWindows.
std::unordered_map<HWND, std::unique_ptr<AfxWindowRecord>>& Records() {
    static std::unordered_map<HWND, std::unique_ptr<AfxWindowRecord>> records;
    return records;
}

// The window being created for an object, until the system names its handle.
struct Creation {
    CWnd* wnd = nullptr;
    const CREATESTRUCT* cs = nullptr;
    HWND created = nullptr;  // the handle, once known, for the WM_CREATE that follows
};
// One pending creation at a time. AfxWindowCreation sets it and its destructor clears it; the hook
// takes `wnd` out of it.
Creation g_creation;
HHOOK g_creationHook = nullptr;

bool IsSystemTextMessage(UINT message) {
    return message == WM_SETTEXT || message == WM_GETTEXT || message == WM_GETTEXTLENGTH ||
           message == CB_ADDSTRING || message == CB_GETLBTEXT || message == CB_GETLBTEXTLEN;
}

// Runs for every CBT event on the thread, but acts only on a window creation while an object is
// pending.
LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && g_creation.wnd != nullptr) {
        const auto hWnd = reinterpret_cast<HWND>(wParam);
        // Clearing the pending object first means a window created later (for example a child made
        // in this one's WM_CREATE) is not attached to the same object.
        CWnd* wnd = std::exchange(g_creation.wnd, nullptr);
        g_creation.created = hWnd;
        // Attach subclasses the window here, before WM_NCCREATE, so AfxWndProc sees every message
        // from then on.
        wnd->Attach(hWnd);
    }
    // Returns the next hook's answer, so this hook itself never cancels a creation.
    return ::CallNextHookEx(g_creationHook, code, wParam, lParam);
}

// While an object handles WM_CREATE in the layer's terms, the system's own parameters, which its
// class gets when the object leaves the message to it (DefWindowProc).
struct CreateParameters {
    // Address of the layer CREATESTRUCT passed as WM_CREATE's lParam; AfxSystemCreateParameters
    // looks entries up by it.
    LPARAM layer;
    // The lParam the system sent, a pointer to its CREATESTRUCTW.
    LPARAM system;
    // The entry of an enclosing WM_CREATE still being handled, so nested creations form a stack.
    const CreateParameters* outer;
};
// Top of a stack whose entries live on CallOnCreateWith's frames; null when no WM_CREATE is being
// handled.
const CreateParameters* g_createParameters = nullptr;

LRESULT CallOnCreateWith(CWnd* wnd, WPARAM wParam, CREATESTRUCT& cs, LPARAM system) {
    // Pushed before WindowProc and popped after it. The entry lives on this frame, so it must be
    // off the stack before the function returns.
    const CreateParameters parameters{reinterpret_cast<LPARAM>(&cs), system, g_createParameters};
    g_createParameters = &parameters;
    const LRESULT result = wnd->WindowProc(WM_CREATE, wParam, parameters.layer);
    g_createParameters = parameters.outer;
    return result;
}

// The layer's creation parameters for WM_CREATE: those the object asked for when the window is
// the one being created, else what the system passes, in the layer's terms.
LRESULT CallOnCreate(CWnd* wnd, HWND hWnd, WPARAM wParam, LPARAM lParam) {
    // The window AfxWindowCreation asked for gets a copy of the object's own CREATESTRUCT (as
    // PreCreateWindow left it), so the layer's name and menu id arrive unchanged.
    if (hWnd == g_creation.created && g_creation.cs != nullptr) {
        CREATESTRUCT cs = *g_creation.cs;
        return CallOnCreateWith(wnd, wParam, cs, lParam);
    }
    // Otherwise the system's CREATESTRUCTW is translated field by field. The UTF-8 name is held in
    // `name`, which outlives the call; lpszClass is not set.
    const auto* system = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    const std::string name = AfxUtf8(system->lpszName);
    CREATESTRUCT cs;
    cs.lpCreateParams = system->lpCreateParams;
    cs.hwndParent = system->hwndParent;
    // The layer's hMenu is a UINT, so the handle or child id is narrowed: a child id of 1001
    // arrives as 1001.
    cs.hMenu = static_cast<UINT>(reinterpret_cast<UINT_PTR>(system->hMenu));
    cs.cx = system->cx;
    cs.cy = system->cy;
    cs.x = system->x;
    cs.y = system->y;
    cs.style = system->style;
    cs.lpszName = name.c_str();
    cs.dwExStyle = system->dwExStyle;
    return CallOnCreateWith(wnd, wParam, cs, lParam);
}

// Lets go of the window: its procedure is the class's again, and its object learns that the
// window is gone (frames and views delete themselves then).
void Forget(HWND hWnd) {
    auto it = Records().find(hWnd);
    if (it == Records().end()) {
        return;
    }
    // The record is moved out and erased before anything is called, so PostNcDestroy may delete
    // the object without the map still pointing at it.
    std::unique_ptr<AfxWindowRecord> record = std::move(it->second);
    Records().erase(it);
    // Puts the class procedure back, so the window no longer points at AfxWndProc.
    if (record->classProc != nullptr) {
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(record->classProc));
    }
    if (record->wrapper) {
        record->wrapper->m_hWnd = nullptr;
    }
    for (const auto& retired : record->retired) {
        retired->m_hWnd = nullptr;
    }
    CWnd* permanent = record->permanent;
    // Only a program object still bound to this window is told. The wrapper dies with the record,
    // and an object now on another handle is left alone.
    if (permanent != nullptr && permanent != record->wrapper.get() && permanent->m_hWnd == hWnd) {
        permanent->m_hWnd = nullptr;
        permanent->PostNcDestroy();
    }
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The kind handles WM_NCDESTROY first, while the record and its behaviour still exist; only
    // then is the window forgotten.
    if (message == WM_NCDESTROY) {
        const LRESULT result = AfxCallWindowKind(hWnd, message, wParam, lParam);
        Forget(hWnd);
        return result;
    }
    AfxWindowRecord* record = AfxFindWindowRecord(hWnd);
    CWnd* wnd = record != nullptr ? record->permanent : nullptr;
    // Goes straight to the kind when no object is bound or the object now has another handle, for
    // the system's text messages (which stay UTF-16), and for WM_NCCREATE.
    if (wnd == nullptr || wnd->m_hWnd != hWnd || IsSystemTextMessage(message) ||
        message == WM_NCCREATE) {
        return AfxCallWindowKind(hWnd, message, wParam, lParam);
    }
    if (message == WM_CREATE) {
        return CallOnCreate(wnd, hWnd, wParam, lParam);
    }
    return wnd->WindowProc(message, wParam, lParam);
}

// The whole text of a window as UTF-8, asked with `send`.
std::string WindowText(AfxSendFunction send, HWND hWnd) {
    const auto length = send(hWnd, WM_GETTEXTLENGTH, 0, 0);
    // One extra character for the terminator, and a negative length counts as 0: a length of 5
    // gives a buffer of 6.
    std::wstring wide(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    const auto copied = send(hWnd, WM_GETTEXT, wide.size(), reinterpret_cast<LPARAM>(wide.data()));
    // Keeps only what was copied, never more than the reported length, so the terminator and any
    // shortfall are cut off.
    wide.resize(static_cast<std::size_t>(std::clamp<LRESULT>(copied, 0, length)));
    return AfxUtf8(wide);
}

// The text of item `index` of a combo box as UTF-8; no value for no such item.
std::optional<std::string> ItemText(AfxSendFunction send, HWND hWnd, WPARAM index) {
    const auto length = send(hWnd, CB_GETLBTEXTLEN, index, 0);
    // CB_ERR is negative and means there is no such item.
    if (length < 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied = send(hWnd, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(wide.data()));
    if (copied < 0) {
        return std::nullopt;
    }
    // As in WindowText, never more than the reported length.
    wide.resize(static_cast<std::size_t>(std::min(copied, length)));
    return AfxUtf8(wide);
}

}  // namespace

AfxWindowRecord* AfxFindWindowRecord(HWND hWnd) {
    auto it = Records().find(hWnd);
    return it != Records().end() ? it->second.get() : nullptr;
}

AfxWindowRecord& AfxWindowRecordOf(HWND hWnd) {
    // operator[] inserts a null pointer for a new handle, which is filled with an empty record
    // here.
    auto& record = Records()[hWnd];
    if (!record) {
        record = std::make_unique<AfxWindowRecord>();
    }
    return *record;
}

void AfxTakeWindowMessages(HWND hWnd) {
    AfxWindowRecord& record = AfxWindowRecordOf(hWnd);
    // Subclasses only once. A second call would save AfxWndProc itself as the class procedure, and
    // messages would loop.
    if (record.classProc == nullptr) {
        record.classProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    }
}

void AfxSetWindowBehaviour(HWND hWnd, AfxWindowBehaviour behaviour) {
    AfxWindowRecordOf(hWnd).behaviour = behaviour;
}

LRESULT AfxCallWindowClass(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Prefers the procedure saved when subclassing. Without one it uses the window's current
    // procedure, falling back to DefWindowProcW when that is missing or is AfxWndProc, which would
    // recurse.
    const AfxWindowRecord* record = AfxFindWindowRecord(hWnd);
    if (record != nullptr && record->classProc != nullptr) {
        return ::CallWindowProcW(record->classProc, hWnd, message, wParam, lParam);
    }
    const auto proc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
    if (proc == nullptr || proc == &AfxWndProc) {
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
    return ::CallWindowProcW(proc, hWnd, message, wParam, lParam);
}

LRESULT AfxCallWindowKind(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const AfxWindowRecord* record = AfxFindWindowRecord(hWnd);
    // A behaviour gets the message first; it calls AfxCallWindowClass for what it leaves alone.
    if (record != nullptr && record->behaviour != nullptr) {
        return record->behaviour(hWnd, message, wParam, lParam);
    }
    return AfxCallWindowClass(hWnd, message, wParam, lParam);
}

AfxWindowCreation::AfxWindowCreation(CWnd* pWnd, const CREATESTRUCT& cs) {
    if (g_creationHook == nullptr) {
        // One hook for the thread's life: it acts only while a creation is pending.
        g_creationHook =
            ::SetWindowsHookExW(WH_CBT, &CreationHook, nullptr, ::GetCurrentThreadId());
    }
    // Only a pointer to cs is kept, so cs must outlive this object, as it does in CreateEx.
    g_creation = Creation{pWnd, &cs, nullptr};
}

AfxWindowCreation::~AfxWindowCreation() {
    // Clears even when the hook never fired (creation failed before HCBT_CREATEWND), so a later
    // window is not attached to this object.
    g_creation = Creation{};
}

void AfxForgetGoneWindows() {
    for (auto it = Records().begin(); it != Records().end();) {
        // Only records without a classProc: subclassed windows are forgotten on their
        // WM_NCDESTROY. The wrapper's handle is cleared before the record, and the wrapper with
        // it, is deleted.
        if (it->second->classProc == nullptr && !::IsWindow(it->first)) {
            if (it->second->wrapper) {
                it->second->wrapper->m_hWnd = nullptr;
            }
            it = Records().erase(it);
        } else {
            ++it;
        }
    }
}

HINSTANCE AfxInstance() {
    return ::GetModuleHandleW(nullptr);
}

void AfxRegisterLayerWindowClass() {
    // The static's initialiser runs once per process, so registration is attempted once and not
    // retried if it fails.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = &::DefWindowProcW;
        windowClass.hInstance = AfxInstance();
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        // A system colour index plus one, the Win32 convention for giving a class a system-colour
        // brush.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kAfxWindowClass;
        return ::RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

LRESULT AfxSendInLayerText(AfxSendFunction send, HWND hWnd, UINT message, WPARAM wParam,
                           LPARAM lParam) {
    switch (message) {
        case WM_SETTEXT:
        case CB_ADDSTRING: {
            // The UTF-16 copy lives only until send returns, so the receiver must be done with the
            // text by then.
            const std::wstring text = AfxWide(reinterpret_cast<const char*>(lParam));
            return send(hWnd, message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
        }
        case WM_GETTEXT:
            // wParam is the caller's buffer size in bytes; the result is whatever AfxCopyUtf8
            // reports.
            return static_cast<LRESULT>(
                AfxCopyUtf8(WindowText(send, hWnd), reinterpret_cast<char*>(lParam), wParam));
        case WM_GETTEXTLENGTH:
            // The length is in UTF-8 bytes, not UTF-16 units: a lone "é" counts 2.
            return static_cast<LRESULT>(WindowText(send, hWnd).size());
        case CB_GETLBTEXT: {
            const auto text = ItemText(send, hWnd, wParam);
            if (!text) {
                return CB_ERR;
            }
            // The caller's buffer holds CB_GETLBTEXTLEN bytes and a zero.
            return static_cast<LRESULT>(
                AfxCopyUtf8(*text, reinterpret_cast<char*>(lParam), text->size() + 1));
        }
        case CB_GETLBTEXTLEN: {
            const auto text = ItemText(send, hWnd, wParam);
            // CB_ERR again for no such item, otherwise the length in UTF-8 bytes.
            return text ? static_cast<LRESULT>(text->size()) : CB_ERR;
        }
        default:
            return send(hWnd, message, wParam, lParam);
    }
}

LPARAM AfxSystemCreateParameters(LPARAM lParam) {
    // Walks from the innermost WM_CREATE outwards; an lParam that is no layer CREATESTRUCT in
    // progress comes back unchanged.
    for (const CreateParameters* p = g_createParameters; p != nullptr; p = p->outer) {
        if (p->layer == lParam) {
            return p->system;
        }
    }
    return lParam;
}
