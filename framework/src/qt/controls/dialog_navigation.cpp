/*
 * Works out the groups and the Tab order of a dialog's controls from their window styles and from
 * the sibling order that AfxChildWindows returns. AfxDialogGroup scans back and forth from a
 * control to the WS_GROUP boundaries, and AfxNextTabItem scans the children in a circle for a
 * WS_TABSTOP control that is enabled and not hidden. AfxDialogFocusItem climbs from the focused
 * widget to the dialog's direct child, and AfxMoveDialogFocus joins the two and scrolls any
 * enclosing scroll area to the new control.
 */
#include "controls/dialog_navigation.h"

#include <QApplication>
#include <QScrollArea>
#include <algorithm>

#include "layer/afx_styles.h"
#include "windows/window_class.h"

namespace {

// A window without window data counts as having no style, so it is neither a tab stop nor the
// start of a group.
DWORD StyleOf(HWND hWnd) {
    const WindowData* data = AfxGetWindowData(hWnd);
    return data != nullptr ? data->style : 0;
}

bool TakesTab(HWND hWnd) {
    return (StyleOf(hWnd) & WS_TABSTOP) != 0 && hWnd->isEnabled() && !hWnd->isHidden();
}

}  // namespace

std::vector<HWND> AfxDialogGroup(HWND hControl) {
    const WindowData* data = AfxGetWindowData(hControl);
    if (data == nullptr) {
        return {};
    }
    const std::vector<HWND> siblings = AfxChildWindows(data->parent);
    const auto at = std::find(siblings.begin(), siblings.end(), hControl);
    if (at == siblings.end()) {
        // A control that is not among its parent's children forms a group of one.
        return {hControl};
    }
    auto first = at;
    // Walks back to the nearest control with WS_GROUP, which is included, or to the first sibling;
    // with siblings A(GROUP) B C D(GROUP) and hControl C, first ends on A.
    while (first != siblings.begin() && (StyleOf(*first) & WS_GROUP) == 0) {
        --first;
    }
    auto last = at + 1;
    // Stops on the next WS_GROUP control, which is left out; with the same siblings, last points
    // at D and the result is A, B, C.
    while (last != siblings.end() && (StyleOf(*last) & WS_GROUP) == 0) {
        ++last;
    }
    return {first, last};
}

HWND AfxNextTabItem(HWND hDialog, HWND hCurrent, bool previous) {
    std::vector<HWND> controls = AfxChildWindows(hDialog);
    if (previous) {
        std::reverse(controls.begin(), controls.end());
    }
    const auto current = std::find(controls.begin(), controls.end(), hCurrent);
    // The scan starts just past the current control; with no current control, or one that is not a
    // child, it starts at index 0, which after the reversal is the last control.
    const size_t start =
        current != controls.end() ? static_cast<size_t>(current - controls.begin()) + 1 : 0;
    for (size_t i = 0; i < controls.size(); ++i) {
        // The modulo wraps around: with 4 controls and the current one at index 3, start is 4 and
        // candidates go 0, 1, 2, 3, so the current control is tried last; an empty list skips the
        // loop.
        HWND candidate = controls[(start + i) % controls.size()];
        if (TakesTab(candidate)) {
            return candidate;
        }
    }
    return nullptr;
}

HWND AfxDialogFocusItem(HWND hDialog) {
    // Climbing the parents maps focus inside a compound control to the control that is a direct
    // child of hDialog.
    for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget()) {
        const WindowData* data = AfxGetWindowData(w);
        if (data != nullptr && data->parent == hDialog) {
            return w;
        }
    }
    return nullptr;
}

bool AfxMoveDialogFocus(HWND hDialog, bool previous) {
    HWND next = AfxNextTabItem(hDialog, AfxDialogFocusItem(hDialog), previous);
    if (next == nullptr) {
        return false;
    }
    next->setFocus(previous ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    // A form in a scroll area brings the control into sight.
    for (QWidget* w = next->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            area->ensureWidgetVisible(next);
            break;
        }
    }
    return true;
}
