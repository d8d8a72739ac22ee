// The status bar on Win32: the common controls' status window, one part per pane.
#include <string>
#include <vector>

#include "system/wide_text.h"
#include "windows/window_objects.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

// Space between a pane's text and its border, on each side.
constexpr int kTextMargin = 3;

// Null for a window without a permanent object, or one whose object is not a status bar.
CStatusBar* BarOf(HWND hWnd) {
    return dynamic_cast<CStatusBar*>(CWnd::FromHandlePermanent(hWnd));
}

// The bar's window text is the text of its message pane (the first, or the first ID_SEPARATOR).
int MessagePane(const CStatusBar& bar) {
    // Without an ID_SEPARATOR pane, the first pane stands in as the message pane.
    const int index = bar.CommandToIndex(ID_SEPARATOR);
    return index >= 0 ? index : 0;
}

// How wide a text is in the bar's font, in pixels.
int TextWidth(HWND hBar, const char* text) {
    const std::wstring wide = AfxWide(text);
    // Measures in the font the bar was given, or in the stock GUI font if it has none. The old
    // font is put back before the DC is released.
    HDC dc = ::GetDC(hBar);
    auto font = reinterpret_cast<HFONT>(::SendMessageW(hBar, WM_GETFONT, 0, 0));
    HGDIOBJ old = ::SelectObject(dc, font != nullptr ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    Win32SIZE size{};
    ::GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(hBar, dc);
    return size.cx;
}

// The parts' right edges: the stretching pane takes what the others leave.
void SetParts(const CStatusBar& bar) {
    // Each fixed pane is its text width plus margins and borders: with cxText 40 and borders {0,
    // 2, 2}, it is 40 + 6 + 0 + 2 = 48.
    HWND hBar = bar.m_hWnd;
    const int count = bar.GetCount();
    // With no panes, nothing is sent, so SB_SETPARTS never receives zero parts.
    if (count == 0) {
        return;
    }
    int borders[3] = {};  // horizontal, vertical, between parts
    ::SendMessageW(hBar, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    Win32RECT client{};
    ::GetClientRect(hBar, &client);
    std::vector<int> widths(static_cast<size_t>(count));
    int fixed = 0;
    // -1 means no stretching pane yet; only the first SBPS_STRETCH pane stretches, and any later
    // one is measured like a fixed pane.
    int stretching = -1;
    for (int i = 0; i < count; ++i) {
        UINT id = 0;
        UINT style = 0;
        int cxText = 0;
        bar.GetPaneInfo(i, id, style, cxText);
        if ((style & SBPS_STRETCH) != 0 && stretching < 0) {
            stretching = i;
            continue;
        }
        widths[static_cast<size_t>(i)] = cxText + 2 * kTextMargin + 2 * borders[0] + borders[2];
        fixed += widths[static_cast<size_t>(i)];
    }
    // With a client width of 400 and fixed panes of 48 and 60, the stretching pane gets 292; it
    // never drops below 0.
    if (stretching >= 0) {
        widths[static_cast<size_t>(stretching)] =
            std::max(0, static_cast<int>(client.right) - fixed);
    }
    std::vector<int> edges;
    // Widths become running right edges: {292, 48, 60} gives {292, 340, 400}.
    int right = 0;
    for (const int width : widths) {
        right += width;
        edges.push_back(right);
    }
    ::SendMessageW(hBar, SB_SETPARTS, static_cast<WPARAM>(count),
                   reinterpret_cast<LPARAM>(edges.data()));
}

// The status window's own behaviour, with the message pane as its window text.
LRESULT StatusBarBehaviour(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CStatusBar* bar = BarOf(hWnd);
    // A bar with no panes keeps the status window's own text handling.
    if (bar != nullptr && bar->GetCount() > 0) {
        switch (message) {
            case WM_SETTEXT:
                // The message pane stands in for the window text, so WM_SETMESSAGESTRING and
                // SetWindowText both land there, converted to UTF-8 first.
                return bar->SetPaneText(MessagePane(*bar),
                                        AfxUtf8(reinterpret_cast<const wchar_t*>(lParam)).c_str());
            case WM_GETTEXT: {
                const std::wstring text = AfxWide(bar->GetPaneText(MessagePane(*bar)).str());
                auto* buffer = reinterpret_cast<wchar_t*>(lParam);
                // Without a buffer or room there is nothing to write.
                if (buffer == nullptr || wParam == 0) {
                    return 0;
                }
                // wParam counts the terminator: with wParam 5 and the text "Ready", it copies
                // "Read", writes the null and returns 4.
                const size_t count = std::min(text.size(), static_cast<size_t>(wParam) - 1);
                text.copy(buffer, count);
                buffer[count] = L'\0';
                return static_cast<LRESULT>(count);
            }
            case WM_GETTEXTLENGTH:
                // Counted in wide characters, to match what WM_GETTEXT copies.
                return static_cast<LRESULT>(
                    AfxWide(bar->GetPaneText(MessagePane(*bar)).str()).size());
            case WM_SIZE: {
                // The class sizes and places itself first; the parts are then recomputed against
                // the new client width.
                const LRESULT result = AfxCallWindowClass(hWnd, message, wParam, lParam);
                SetParts(*bar);
                return result;
            }
            default:
                break;
        }
    }
    return AfxCallWindowClass(hWnd, message, wParam, lParam);
}

}  // namespace

CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    if (!CreateBar(STATUSCLASSNAMEA, pParentWnd, dwStyle, nID)) {
        return FALSE;
    }
    // The behaviour is attached only once the window exists.
    AfxSetWindowBehaviour(m_hWnd, &StatusBarBehaviour);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    // A null array is accepted only with a count of zero, which clears every pane.
    if (m_hWnd == nullptr || nIDCount < 0 || (lpIDArray == nullptr && nIDCount > 0)) {
        return FALSE;
    }
    std::vector<Pane> panes;
    bool haveMessagePane = false;
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane;
        pane.id = lpIDArray[i];
        // The first ID_SEPARATOR becomes the borderless stretching message pane. Later separators
        // keep the default style, with no text and zero width.
        if (pane.id == ID_SEPARATOR) {
            if (!haveMessagePane) {
                pane.style = SBPS_NOBORDERS | SBPS_STRETCH;
                haveMessagePane = true;
            }
        } else {
            const char* text = AfxFindString(pane.id);
            if (text == nullptr) {
                // A missing string fails the whole call; the new panes are built on the side, so
                // the old ones stay as they were.
                return FALSE;
            }
            pane.text = text;
            pane.cxText = TextWidth(m_hWnd, text);
        }
        panes.push_back(pane);
    }
    m_panes = std::move(panes);
    SetParts(*this);
    // Each part's text and drawing style is pushed to the window again, since new part edges were
    // just set.
    for (int i = 0; i < GetCount(); ++i) {
        ShowPane(i);
    }
    return TRUE;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
    // An index out of range is ignored. cxWidth replaces the measured text width in SetParts.
    if (nIndex < 0 || nIndex >= GetCount()) {
        return;
    }
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    pane.id = nID;
    pane.style = nStyle;
    pane.cxText = cxWidth;
    SetParts(*this);
    ShowPane(nIndex);
}

void CStatusBar::ShowPane(int nIndex) {
    if (m_hWnd == nullptr || nIndex < 0 || nIndex >= GetCount()) {
        return;
    }
    const Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    // The part index goes in the low bits of wParam, with the drawing flags ORed above it.
    WPARAM how = static_cast<WPARAM>(nIndex);
    how |= (pane.style & SBPS_NOBORDERS) != 0 ? SBT_NOBORDERS : 0;
    how |= (pane.style & SBPS_POPOUT) != 0 ? SBT_POPOUT : 0;
    // A disabled pane shows empty, but its stored text is kept for when it is enabled again.
    const std::wstring text =
        (pane.style & SBPS_DISABLED) != 0 ? std::wstring() : AfxWide(pane.text.str());
    // The status window's own WM_SETTEXT would come back here: the part is set directly.
    ::SendMessageW(m_hWnd, SB_SETTEXTW, how, reinterpret_cast<LPARAM>(text.c_str()));
}
