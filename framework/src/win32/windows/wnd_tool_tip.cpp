// Tool tips of windows: a tool of the common controls' tooltip window of the window's top-level
// window, which shows the text while the mouse rests on the window.
#include <string>
#include <unordered_map>

#include "system/wide_text.h"
#include "system/win32_api.h"

namespace {

// How wide a tip grows before its lines wrap: several lines stay apart as they are written.
constexpr int kTipWidth = 400;

// The tooltip window of a top-level window, made when its first tool is added.
HWND TipWindowOf(HWND hWnd) {
    static std::unordered_map<HWND, HWND> tips;
    HWND root = ::GetAncestor(hWnd, GA_ROOT);
    HWND& tip = tips[root];
    if (tip == nullptr || !::IsWindow(tip)) {
        tip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, root,
                                nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ::SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, kTipWidth);
    }
    return tip;
}

TTTOOLINFOW ToolOf(HWND hWnd, HWND tip) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = ::GetParent(hWnd) != nullptr ? ::GetParent(hWnd) : tip;
    tool.uId = reinterpret_cast<UINT_PTR>(hWnd);
    return tool;
}

// What each window's tip says, for GetToolTipText.
std::unordered_map<HWND, std::string>& TipTexts() {
    static std::unordered_map<HWND, std::string> texts;
    return texts;
}

}  // namespace

void CWnd::SetToolTipText(LPCTSTR lpszText) {
    if (m_hWnd == nullptr) {
        return;
    }
    const std::string text = lpszText != nullptr ? lpszText : "";
    HWND tip = TipWindowOf(m_hWnd);
    TTTOOLINFOW tool = ToolOf(m_hWnd, tip);
    const bool had = TipTexts().erase(m_hWnd) != 0;
    if (had) {
        ::SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    if (text.empty()) {
        return;
    }
    std::wstring wide = AfxWide(text);
    tool.lpszText = wide.data();
    ::SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    TipTexts()[m_hWnd] = text;
}

void CWnd::GetToolTipText(CString& rString) const {
    const auto it = TipTexts().find(m_hWnd);
    rString = it != TipTexts().end() && ::IsWindow(m_hWnd) ? CString(it->second) : CString();
}
