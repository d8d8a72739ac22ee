// A toolbar's buttons as the layer keeps them, the same on every realisation: made from the
// toolbar resource (its version, image size and command ids), and found by command id. Each
// realisation makes the bar itself (CreateEx) and its buttons (SetButtons, LoadBitmap).
#include <span>
#include <vector>

#include "layer/resources.h"
#include "layer/toolbar.h"

namespace {

// The toolbar resource's layout: version, image width and height, button count, then a command
// id for each button (0 for a separator), all 16-bit little-endian words.
constexpr WORD kToolBarVersion = 1;

WORD Word(std::span<const BYTE> bytes, size_t index) {
    return static_cast<WORD>(bytes[2 * index] | bytes[2 * index + 1] << 8);
}

}  // namespace

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) {
    const std::span<const BYTE> data = AfxFindToolbar(nIDResource);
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
    SetSizes(SIZE{width + 7, height + 7}, SIZE{width, height});
    if (!LoadBitmap(nIDResource)) {
        return FALSE;
    }
    return SetButtons(ids.data(), static_cast<int>(ids.size()));
}

UINT CToolBar::GetItemID(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)]
                                              : static_cast<UINT>(-1);
}

int CToolBar::CommandToIndex(UINT nIDFind) const {
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i] == nIDFind) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
