// The control window classes: which widget realises each kind of control, and the
// class procedures that answer the control messages.
#include "controls/control_classes.h"

#include <QApplication>
#include <QBuffer>
#include <QGroupBox>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <cstdlib>
#include <limits>

#include "controls/control_accessibility.h"
#include "controls/control_widgets.h"
#include "layer/afx_messages.h"
#include "layer/afx_styles.h"
#include "layer/controls.h"
#include "layer/resources.h"
#include "windows/window_class.h"

namespace {

// For WM_SETTEXT and CB_ADDSTRING, lParam carries the address of the NUL-terminated text.
LPCTSTR TextParam(LPARAM lParam) {
    return reinterpret_cast<LPCTSTR>(lParam);
}

// Lengths reported to callers are UTF-8 byte counts, not QChar counts: "é" is one QChar but two
// bytes.
std::string Utf8(const QString& text) {
    return text.toStdString();
}

// Qt's own focus chain (Tab from outside a dialog) only reaches tab stops; a click
// still gives any control the focus.
QWidget* WithTabStop(QWidget* widget, DWORD style) {
    // Widgets without the style keep click focus but leave the Tab chain. Widgets that take no
    // focus at all are left as they are.
    if ((style & WS_TABSTOP) == 0 && widget->focusPolicy() != Qt::NoFocus) {
        widget->setFocusPolicy(Qt::ClickFocus);
    }
    return widget;
}

// WM_GETTEXT and WM_GETTEXTLENGTH on a control whose text lives in the widget.
bool AnswerTextQuery(const QString& text, UINT message, WPARAM wParam, LPARAM lParam,
                     LRESULT* result) {
    // Returns true only for the two text queries and leaves every other message to the caller. The
    // copy uses wParam as the size of the buffer at lParam.
    if (message == WM_GETTEXT) {
        *result = AfxCopyText(Utf8(text), wParam, lParam);
        return true;
    }
    if (message == WM_GETTEXTLENGTH) {
        *result = static_cast<LRESULT>(Utf8(text).size());
        return true;
    }
    return false;
}

// Buttons: push buttons, radio buttons, check boxes and group boxes.

QWidget* CreateButton(const CREATESTRUCT& cs, QWidget* parent) {
    const auto style = static_cast<DWORD>(cs.style);
    // The default branch takes BS_PUSHBUTTON, BS_DEFPUSHBUTTON and every other button type, and
    // only BS_DEFPUSHBUTTON makes the default button.
    switch (style & BS_TYPEMASK) {
        case BS_AUTORADIOBUTTON:
        case BS_RADIOBUTTON: {
            auto* radio = new AfxRadioButton((style & BS_TYPEMASK) == BS_AUTORADIOBUTTON, parent);
            // clicked fires for mouse clicks and for click(), which the arrow keys use, but not
            // for setChecked. So BM_SETCHECK never raises BN_CLICKED. The receiver argument drops
            // the connection when the widget is destroyed.
            QObject::connect(radio, &QAbstractButton::clicked, radio,
                             [radio]() { AfxNotifyParent(radio, BN_CLICKED); });
            return WithTabStop(radio, style);
        }
        case BS_AUTOCHECKBOX:
        case BS_CHECKBOX: {
            auto* check = new AfxCheckBox((style & BS_TYPEMASK) == BS_AUTOCHECKBOX, parent);
            QObject::connect(check, &QAbstractButton::clicked, check,
                             [check]() { AfxNotifyParent(check, BN_CLICKED); });
            return WithTabStop(check, style);
        }
        case BS_GROUPBOX: {
            auto* group = new AfxGroupBox(parent);
            // A group box never takes the focus, not even by a click, so WithTabStop is not
            // applied.
            group->setFocusPolicy(Qt::NoFocus);
            return group;
        }
        default: {
            auto* button = new AfxPushButton((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON, parent);
            QObject::connect(button, &QAbstractButton::clicked, button,
                             [button]() { AfxNotifyParent(button, BN_CLICKED); });
            return WithTabStop(button, style);
        }
    }
}

LRESULT ButtonProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // QGroupBox is not a QAbstractButton, so group boxes are handled first. Their text is the
    // frame's title.
    if (auto* group = qobject_cast<QGroupBox*>(hWnd)) {
        LRESULT result = 0;
        if (AnswerTextQuery(group->title(), message, wParam, lParam, &result)) {
            return result;
        }
        if (message == WM_SETTEXT) {
            group->setTitle(AfxQString(TextParam(lParam)));
            return TRUE;
        }
        return AfxDefaultWindowProc(hWnd, message, wParam, lParam);
    }
    auto* button = qobject_cast<QAbstractButton*>(hWnd);
    if (button == nullptr) {
        return AfxDefaultWindowProc(hWnd, message, wParam, lParam);
    }
    LRESULT result = 0;
    if (AnswerTextQuery(button->text(), message, wParam, lParam, &result)) {
        return result;
    }
    switch (message) {
        case WM_SETTEXT:
            button->setText(AfxQString(TextParam(lParam)));
            return TRUE;
        case BM_GETCHECK:
            // A push button, which is not checkable, always reports BST_UNCHECKED.
            return button->isCheckable() && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        case BM_SETCHECK:
            // Any value other than BST_CHECKED unchecks. Checking a radio button here leaves the
            // other radio buttons of its group as they were.
            if (button->isCheckable()) {
                button->setChecked(wParam == BST_CHECKED);
            }
            return 0;
        default:
            return AfxDefaultWindowProc(hWnd, message, wParam, lParam);
    }
}

// Edit boxes.

QWidget* CreateEdit(const CREATESTRUCT& cs, QWidget* parent) {
    const auto style = static_cast<DWORD>(cs.style);
    auto* edit = new AfxLineEdit(parent);
    // Without ES_AUTOHSCROLL, the field refuses user edits that would make its text wider than it
    // is.
    edit->SetLimitedToWidth((style & ES_AUTOHSCROLL) == 0);
    edit->setReadOnly((style & ES_READONLY) != 0);
    // The frame is drawn only when WS_BORDER or WS_EX_CLIENTEDGE asks for it.
    edit->setFrame((style & WS_BORDER) != 0 || (cs.dwExStyle & WS_EX_CLIENTEDGE) != 0);
    // EN_CHANGE follows only user edits that the field kept; WM_SETTEXT raises nothing.
    edit->m_onUserEdit = [edit]() { AfxNotifyParent(edit, EN_CHANGE); };
    return WithTabStop(edit, style);
}

LRESULT EditProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* edit = qobject_cast<QLineEdit*>(hWnd);
    if (edit == nullptr) {
        return AfxDefaultWindowProc(hWnd, message, wParam, lParam);
    }
    LRESULT result = 0;
    if (AnswerTextQuery(edit->text(), message, wParam, lParam, &result)) {
        return result;
    }
    switch (message) {
        case WM_SETTEXT:
            edit->setText(AfxQString(TextParam(lParam)));
            return TRUE;
        case EM_SETSEL: {
            // The casts through intptr_t keep -1 negative. On "hello", EM_SETSEL with 2 and -1
            // gives from 2 and to 5, which selects three characters.
            const auto start = static_cast<int>(static_cast<std::intptr_t>(wParam));
            const auto end = static_cast<int>(lParam);
            const int length = static_cast<int>(edit->text().size());
            const int from = std::clamp(start, 0, length);
            const int to = end < 0 ? length : std::clamp(end, 0, length);
            edit->setSelection(from, to - from);
            return 0;
        }
        case EM_LIMITTEXT:
            // A limit of 0 means the largest limit, 32767 characters.
            edit->setMaxLength(wParam == 0 ? 32767 : static_cast<int>(wParam));
            return 0;
        default:
            return AfxDefaultWindowProc(hWnd, message, wParam, lParam);
    }
}

// Static texts and icons.

QWidget* CreateStatic(const CREATESTRUCT& cs, QWidget* parent) {
    const auto style = static_cast<DWORD>(cs.style);
    auto* label = new QLabel(parent);
    // Plain text, so ampersands and markup in a label's text are shown as they are.
    label->setTextFormat(Qt::PlainText);
    label->setFocusPolicy(Qt::NoFocus);
    switch (style & SS_TYPEMASK) {
        case SS_CENTER:
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            label->setWordWrap(true);
            break;
        case SS_RIGHT:
            label->setAlignment(Qt::AlignRight | Qt::AlignTop);
            label->setWordWrap(true);
            break;
        // Icon statics do not wrap; the other kinds wrap their text.
        case SS_ICON:
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            break;
        default:
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            break;
    }
    return label;
}

// An SS_ICON static shows the icon resource its text names, at the icon's size.
void ShowIcon(QLabel* label, UINT iconId) {
    // The span is empty when the icon is not found. The loop is then skipped, and the application
    // icon is shown.
    const std::span<const BYTE> bytes = AfxFindIcon(iconId);
    // An icon file holds several sizes; a static shows the standard 32 x 32 one.
    constexpr int kIconSize = 32;
    QPixmap pixmap;
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "ICO");
    // The image whose width is closest to 32 wins, and ties keep the earlier one. Widths 16, 48
    // and 32 give distances 16, 16 and 0, so the 32 wins; with only 16 and 48, the 16 stays.
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; !bytes.empty() && i < reader.imageCount(); ++i) {
        // A failed jump ends the search with the best image found so far.
        if (!reader.jumpToImage(i)) {
            break;
        }
        const QImage image = reader.read();
        const int distance = std::abs(image.width() - kIconSize);
        if (!image.isNull() && distance < bestDistance) {
            bestDistance = distance;
            pixmap = QPixmap::fromImage(image);
        }
    }
    // If the application icon is also null, the label gets a null pixmap and keeps its size.
    if (pixmap.isNull()) {
        pixmap = QApplication::windowIcon().pixmap(kIconSize, kIconSize);
    }
    label->setPixmap(pixmap);
    if (!pixmap.isNull()) {
        // The device-independent size divides by the pixel ratio, so a high-DPI pixmap gets its
        // logical size.
        label->resize(pixmap.deviceIndependentSize().toSize());
    }
}

LRESULT StaticProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* label = qobject_cast<QLabel*>(hWnd);
    if (label == nullptr) {
        return AfxDefaultWindowProc(hWnd, message, wParam, lParam);
    }
    const WindowData* data = AfxGetWindowData(hWnd);
    // A static without window data is treated as a text static.
    const bool isIcon = data != nullptr && (data->style & SS_TYPEMASK) == SS_ICON;
    LRESULT result = 0;
    // An icon static's text queries go to the default procedure, not to the label's text.
    if (!isIcon && AnswerTextQuery(label->text(), message, wParam, lParam, &result)) {
        return result;
    }
    if (message == WM_SETTEXT) {
        const LPCTSTR text = TextParam(lParam);
        if (isIcon) {
            // The text of an icon static names the icon: "#128" or its number.
            const std::string name = text != nullptr ? text : "";
            // "#128" and "128" both give icon 128. Null text, or text that is not a number, gives
            // 0.
            const std::string digits = !name.empty() && name[0] == '#' ? name.substr(1) : name;
            ShowIcon(label, static_cast<UINT>(std::strtoul(digits.c_str(), nullptr, 10)));
        } else {
            label->setText(AfxQString(text));
        }
        return TRUE;
    }
    return AfxDefaultWindowProc(hWnd, message, wParam, lParam);
}

// Combo boxes. The height given at creation is that of the dropped-down list; the
// closed control takes the height the platform gives it for its font.

QWidget* CreateComboBox(const CREATESTRUCT& cs, QWidget* parent) {
    const auto style = static_cast<DWORD>(cs.style);
    // cs.cy becomes the dropped-down height, not the height of the control.
    return WithTabStop(new AfxComboBox(style, cs.cy, parent), style);
}

LRESULT ComboBoxProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The messages need AfxComboBox's own selection, field and AddText, so any other widget goes
    // to the default procedure.
    auto* combo = dynamic_cast<AfxComboBox*>(hWnd);
    if (combo == nullptr) {
        return AfxDefaultWindowProc(hWnd, message, wParam, lParam);
    }
    // Read as signed so that an index of -1 in wParam stays -1.
    const auto index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    // An editable combo box answers with its field's text; a drop-down list answers with the
    // current item's text.
    const QString fieldText =
        combo->Field() != nullptr ? combo->Field()->text() : combo->currentText();
    LRESULT result = 0;
    if (AnswerTextQuery(fieldText, message, wParam, lParam, &result)) {
        return result;
    }
    switch (message) {
        case WM_SETTEXT:
            if (combo->Field() != nullptr) {
                combo->Field()->setText(AfxQString(TextParam(lParam)));
                return TRUE;
            }
            // A drop-down list has no field to set, so WM_SETTEXT fails there.
            return FALSE;
        case CB_ADDSTRING:
            // Returns the position at which the item went in, which in a sorted list need not be
            // the end.
            return combo->AddText(AfxQString(TextParam(lParam)));
        case CB_GETCOUNT:
            return combo->count();
        case CB_GETCURSEL:
            return combo->Selection();
        case CB_SETCURSEL:
            // An index out of range clears the selection and the field and returns CB_ERR.
            return combo->Select(index);
        case CB_RESETCONTENT:
            // The selection is cleared before the items, so the selection and the field are empty
            // together.
            combo->Select(-1);
            combo->clear();
            return 0;
        case CB_GETLBTEXTLEN:
            // A UTF-8 byte count without the NUL, the same text that CB_GETLBTEXT copies.
            return index >= 0 && index < combo->count()
                       ? static_cast<LRESULT>(Utf8(combo->itemText(index)).size())
                       : CB_ERR;
        case CB_GETLBTEXT: {
            if (index < 0 || index >= combo->count() || lParam == 0) {
                return CB_ERR;
            }
            // The caller sized the buffer with CB_GETLBTEXTLEN.
            const std::string text = Utf8(combo->itemText(index));
            // The size passed is the text's size plus one, so the whole text and its NUL are
            // copied.
            return AfxCopyText(text, text.size() + 1, lParam);
        }
        case CB_SHOWDROPDOWN:
            if (wParam != 0) {
                combo->showPopup();
            } else {
                combo->hidePopup();
            }
            // Returns TRUE for both opening and closing the list.
            return TRUE;
        default:
            return AfxDefaultWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

void AfxRegisterControlClasses() {
    // This runs on every call; the classes below are registered only on the first.
    AfxInstallControlAccessibility();
    // A function-local static, so the registration lambda runs once, even when first calls come
    // from several threads.
    static const bool registered = [] {
        AfxRegisterWindowClass(WindowClass{"Button", &CreateButton, &ButtonProc, nullptr});
        AfxRegisterWindowClass(WindowClass{"Edit", &CreateEdit, &EditProc, nullptr});
        AfxRegisterWindowClass(WindowClass{"Static", &CreateStatic, &StaticProc, nullptr});
        AfxRegisterWindowClass(WindowClass{"ComboBox", &CreateComboBox, &ComboBoxProc, nullptr});
        return true;
    }();
    (void)registered;
}
