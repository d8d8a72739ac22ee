/*
 * Supplies the "AfxDialog" window class: CreateDialogWidget makes a top-level AfxDialogWindow, or
 * an AfxDialogSurface for a WS_CHILD style, and DialogProc turns WM_CLOSE of a top-level dialog
 * into a Cancel command. Escape, through reject, and the close box both end in SendCancel, which
 * sends WM_COMMAND IDCANCEL with BN_CLICKED so the dialog's own handler decides whether it closes.
 * Tab and Shift+Tab in either widget go through AfxMoveDialogFocus first and fall back to Qt's
 * order when it finds no tab stop.
 */
#include "controls/dialog_window.h"

#include "controls/dialog_navigation.h"
#include "layer/afx_messages.h"
#include "layer/afx_styles.h"
#include "layer/wnd.h"
#include "windows/window_class.h"

namespace {

// The dialog asks itself to cancel, as the Cancel button would (Escape, close box).
void SendCancel(HWND hDialog) {
    CWnd* dialog = CWnd::FromHandle(hDialog);
    if (dialog == nullptr) {
        return;
    }
    CWnd* cancel = dialog->GetDlgItem(IDCANCEL);
    // Never a command without a sender: the dialog stands in for a missing button.
    const HWND sender = cancel != nullptr ? cancel->m_hWnd : hDialog;
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                        reinterpret_cast<LPARAM>(sender));
}

QWidget* CreateDialogWidget(const CREATESTRUCT& cs, QWidget* parent) {
    const auto style = static_cast<DWORD>(cs.style);
    if ((style & WS_CHILD) != 0) {
        // The surface gets a null owner, so for Tab it acts as its own dialog window.
        return new AfxDialogSurface(nullptr, parent);
    }
    auto* dialog = new AfxDialogWindow(parent);
    // CustomizeWindowHint drops Qt's default decorations, so only what the style asks for appears:
    // a title for the full WS_CAPTION bits, a system menu and close button for WS_SYSMENU.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if ((style & WS_CAPTION) == WS_CAPTION) {
        flags |= Qt::WindowTitleHint;
    }
    if ((style & WS_SYSMENU) != 0) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    dialog->setWindowFlags(flags);
    return dialog;
}

LRESULT DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only a top-level dialog, a QDialog, is cancelled here; a surface's WM_CLOSE goes to the
    // default procedure.
    if (message == WM_CLOSE && qobject_cast<QDialog*>(hWnd) != nullptr) {
        SendCancel(hWnd);
        return 0;
    }
    return AfxDefaultWindowProc(hWnd, message, wParam, lParam);
}

}  // namespace

AfxDialogSurface::AfxDialogSurface(HWND owner, QWidget* parent) : QWidget(parent), m_owner(owner) {}

bool AfxDialogSurface::focusNextPrevChild(bool next) {
    // A surface made by the dialog class is itself the dialog window.
    const HWND owner = m_owner != nullptr ? m_owner : this;
    // Qt passes next for forward while AfxMoveDialogFocus takes previous, hence the negation.
    return AfxMoveDialogFocus(owner, !next) || QWidget::focusNextPrevChild(next);
}

AfxDialogWindow::AfxDialogWindow(QWidget* parent) : QDialog(parent) {}

void AfxDialogWindow::reject() {
    SendCancel(this);
}

bool AfxDialogWindow::focusNextPrevChild(bool next) {
    return AfxMoveDialogFocus(this, !next) || QDialog::focusNextPrevChild(next);
}

void AfxRegisterDialogClass() {
    // The static initialiser runs the registration once, however often this is called.
    static const bool registered = [] {
        AfxRegisterWindowClass(WindowClass{"AfxDialog", &CreateDialogWidget, &DialogProc, nullptr});
        return true;
    }();
    (void)registered;
}
