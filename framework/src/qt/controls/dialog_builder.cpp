/*
 * Turns a dialog template into Qt widgets and fills them with their initial data. AfxDialogFont
 * picks the template's font, AfxDialogBaseUnits measures it, and DialogBaseUnits converts template
 * coordinates to pixels with it. AfxCreateDialogControls then creates each item through the
 * registered control classes and names each edit or combo box for assistive technology from its
 * caption label or the resources. AfxApplyDialogInit must run after the controls exist, because
 * each of its records addresses a control by id and sends it CB_ADDSTRING.
 */
#include "controls/dialog_builder.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <string_view>

#include "controls/control_classes.h"
#include "layer/afx_messages.h"
#include "layer/afx_styles.h"
#include "layer/controls.h"
#include "layer/wnd.h"
#include "windows/window_class.h"

namespace {

// Used when the template has no DS_SETFONT or gives a point size of zero or less.
constexpr int kDefaultPointSize = 8;
// The 16-bit messages that dialog-initialisation data stores for list items.
constexpr UINT kStoredComboAddString = 0x0403;

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
    // The product is formed in 64 bits so that large coordinates times base units cannot overflow
    // before the division.
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    // Adding or subtracting half the divisor rounds: MulDiv(7, 6, 4) is (42 + 2) / 4 = 11, and
    // MulDiv(-7, 6, 4) is (-42 - 2) / 4 = -11.
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

const char* ClassName(WORD atom) {
    // Any other class atom gives nullptr, and AfxCreateDialogControls then fails the whole dialog.
    switch (atom) {
        case DLGCLASS_BUTTON:
            return "Button";
        case DLGCLASS_EDIT:
            return "Edit";
        case DLGCLASS_STATIC:
            return "Static";
        case DLGCLASS_COMBOBOX:
            return "ComboBox";
        default:
            return nullptr;
    }
}

// The message a stored record means today.
std::optional<UINT> RecordMessage(UINT stored) {
    // Both the stored value and today's CB_ADDSTRING map to CB_ADDSTRING; any other message gives
    // nullopt, which makes AfxApplyDialogInit fail.
    if (stored == kStoredComboAddString || stored == CB_ADDSTRING) {
        return CB_ADDSTRING;
    }
    return std::nullopt;
}

unsigned ReadLittleEndian(std::span<const BYTE> bytes) {
    unsigned value = 0;
    // The last byte is shifted in first, so the first byte ends lowest: bytes {0x34, 0x12} give
    // 0x1234.
    for (size_t i = bytes.size(); i > 0; --i) {
        value = (value << 8) | bytes[i - 1];
    }
    return value;
}

std::string_view ClassOf(HWND hWnd) {
    const WindowData* data = AfxGetWindowData(hWnd);
    // An empty name for a window without data or class, so comparisons with a class name are
    // false.
    return data != nullptr && data->windowClass != nullptr ? data->windowClass->name : "";
}

bool IsTextLabel(HWND hWnd) {
    const WindowData* data = AfxGetWindowData(hWnd);
    // Icon statics and empty labels are never captions.
    return ClassOf(hWnd) == "Static" && (data->style & SS_TYPEMASK) != SS_ICON &&
           !static_cast<QLabel*>(hWnd)->text().isEmpty();
}

bool IsGroupBox(HWND hWnd) {
    const WindowData* data = AfxGetWindowData(hWnd);
    return ClassOf(hWnd) == "Button" && (data->style & BS_TYPEMASK) == BS_GROUPBOX;
}

// Whether a control other than the two, a group box's frame aside, lies in the area.
bool AnythingBetween(HWND hField, const QLabel* label, const QRect& area) {
    const WindowData* data = AfxGetWindowData(hField);
    for (HWND sibling : AfxChildWindows(data->parent)) {
        if (sibling != hField && sibling != label && !IsGroupBox(sibling) &&
            sibling->geometry().intersects(area)) {
            return true;
        }
    }
    return false;
}

// The label that a reader takes for a field's caption: the nearest label to its left on
// the same line, else the nearest label above it over the same columns, with no other
// control between the two.
QLabel* FindFieldLabel(HWND hField) {
    const WindowData* data = AfxGetWindowData(hField);
    if (data == nullptr) {
        return nullptr;
    }
    const QRect field = hField->geometry();
    QLabel* left = nullptr;
    QLabel* above = nullptr;
    for (HWND sibling : AfxChildWindows(data->parent)) {
        if (sibling == hField || !IsTextLabel(sibling)) {
            continue;
        }
        auto* label = static_cast<QLabel*>(sibling);
        const QRect r = label->geometry();
        const bool sameLine = r.top() <= field.bottom() && r.bottom() >= field.top();
        const bool overlapsColumn = r.left() <= field.right() && r.right() >= field.left();
        // A label to the left must share some rows with the field. The gap runs from just past the
        // label's right edge to just before the field, over the rows they share. For example, a
        // label spanning x 10 to 49 and a field starting at x 60 give a gap from x 50 to 59.
        if (sameLine && r.right() < field.left()) {
            const QRect gap(QPoint(r.right() + 1, std::max(r.top(), field.top())),
                            QPoint(field.left() - 1, std::min(r.bottom(), field.bottom())));
            // Only a label closer than the current best, by a greater right edge, is checked for
            // blocking controls. A blocked closer label leaves the earlier choice in place.
            if ((left == nullptr || r.right() > left->geometry().right()) &&
                !AnythingBetween(hField, label, gap)) {
                left = label;
            }
        } else if (overlapsColumn && r.bottom() < field.top()) {
            const QRect gap(QPoint(std::max(r.left(), field.left()), r.bottom() + 1),
                            QPoint(std::min(r.right(), field.right()), field.top() - 1));
            if ((above == nullptr || r.bottom() > above->geometry().bottom()) &&
                !AnythingBetween(hField, label, gap)) {
                above = label;
            }
        }
    }
    // A label on the same line wins over any label above.
    return left != nullptr ? left : above;
}

// The id under which the program's resources hold a template, or 0.
UINT TemplateId(const DialogTemplate& dialogTemplate) {
    // The match is by address, so a template not held in the resources, such as one passed to
    // CreateIndirect, gives 0.
    for (const DialogResource& resource : AfxGetResources().dialogs) {
        if (resource.dialog == &dialogTemplate) {
            return resource.id;
        }
    }
    return 0;
}

}  // namespace

QFont AfxDialogFont(const DialogTemplate& dialogTemplate) {
    const bool hasFont = (dialogTemplate.style & DS_SETFONT) != 0;
    // Without DS_SETFONT, both the point size and the typeface of the template are ignored.
    const int points =
        hasFont && dialogTemplate.pointSize > 0 ? dialogTemplate.pointSize : kDefaultPointSize;
    const QString family =
        hasFont && dialogTemplate.typeface != nullptr ? AfxQString(dialogTemplate.typeface) : "";
    // A typeface the system lacks falls back to sans-serif at the template's size, not at the
    // default size.
    if (!family.isEmpty() && QFontDatabase::hasFamily(family)) {
        return QFont(family, points);
    }
    QFont font(QStringLiteral("sans-serif"), points);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

int DialogBaseUnits::ToPixelsX(int units) const {
    // Four horizontal dialog units make one average character width: with cx = 6, ToPixelsX(4) is
    // 6.
    return MulDiv(units, cx, 4);
}

int DialogBaseUnits::ToPixelsY(int units) const {
    // Eight vertical dialog units make one line height: with cy = 13, ToPixelsY(8) is 13.
    return MulDiv(units, cy, 8);
}

DialogBaseUnits AfxDialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The advance of all 52 letters is divided by 26 and then halved with rounding. An advance of
    // 312 gives 312 / 26 = 12, then (12 + 1) / 2 = 6, which is 312 / 52.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average of 52 letters, rounded.
    return DialogBaseUnits{(letters / 26 + 1) / 2, metrics.height()};
}

// Each record is a 2-byte control id, a 2-byte message, a 4-byte length and that many bytes of
// NUL-terminated text, all little-endian. A record id of 0 ends the data. Truncated data, a zero
// length, or text without a final NUL makes the whole parse give nullopt.
std::optional<std::vector<DialogInitRecord>> AfxParseDialogInit(std::span<const BYTE> data) {
    std::vector<DialogInitRecord> records;
    size_t at = 0;
    while (true) {
        // Each check compares what remains with what is needed, so at never passes the end of the
        // data.
        if (data.size() - at < 2) {
            return std::nullopt;
        }
        const unsigned id = ReadLittleEndian(data.subspan(at, 2));
        if (id == 0) {
            return records;
        }
        if (data.size() - at < 8) {
            return std::nullopt;
        }
        const unsigned message = ReadLittleEndian(data.subspan(at + 2, 2));
        const unsigned length = ReadLittleEndian(data.subspan(at + 4, 4));
        at += 8;
        if (length == 0 || data.size() - at < length || data[at + length - 1] != 0) {
            return std::nullopt;
        }
        // Single-byte text: Latin-1, carried on as UTF-8.
        const auto* text = reinterpret_cast<const char*>(data.data() + at);
        // The id is read as a signed 16-bit value, so 0xFFFF becomes -1. Text is read up to its
        // first NUL, so an embedded NUL cuts it short.
        records.push_back(DialogInitRecord{static_cast<int>(static_cast<short>(id)), message,
                                           QString::fromLatin1(text).toStdString()});
        at += length;
    }
}

BOOL AfxApplyDialogInit(HWND hDialog, std::span<const BYTE> data) {
    // A dialog without initialisation data succeeds with nothing to apply.
    if (data.empty()) {
        return TRUE;
    }
    const auto records = AfxParseDialogInit(data);
    CWnd* dialog = CWnd::FromHandle(hDialog);
    if (!records || dialog == nullptr) {
        return FALSE;
    }
    // Records are sent in order. A failing record stops the loop, and the records before it stay
    // applied.
    for (const DialogInitRecord& record : *records) {
        CWnd* control = dialog->GetDlgItem(record.controlId);
        const std::optional<UINT> message = RecordMessage(record.message);
        if (control == nullptr || !message) {
            return FALSE;
        }
        const LRESULT result =
            control->SendMessage(*message, 0, reinterpret_cast<LPARAM>(record.text.c_str()));
        // A negative result, such as CB_ERR from the list, counts as failure.
        if (result < 0) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL AfxCreateDialogControls(HWND hDialog, const DialogTemplate& dialogTemplate,
                             const DialogBaseUnits& units) {
    // Called for each dialog; the classes themselves are registered only on the first call.
    AfxRegisterControlClasses();
    std::vector<HWND> fields;
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        const char* className = ClassName(item.windowClass);
        if (className == nullptr) {
            return FALSE;
        }
        // Appended, not prepended: GCC 12 at -O3 mistakes that for an overlapping copy.
        std::string iconName = "#";
        iconName += std::to_string(item.textResourceId);
        // An item with no text but a text resource id gets "#" and that number, the form an icon
        // static takes for its icon.
        const char* text = item.text != nullptr       ? item.text
                           : item.textResourceId != 0 ? iconName.c_str()
                                                      : nullptr;
        // The control belongs to the dialog: no object of the program holds it until
        // data exchange binds one.
        CWnd creator;
        if (!creator.CreateEx(item.exStyle, className, text, item.style | WS_CHILD,
                              units.ToPixelsX(item.x), units.ToPixelsY(item.y),
                              units.ToPixelsX(item.cx), units.ToPixelsY(item.cy), hDialog,
                              static_cast<UINT>(item.id))) {
            return FALSE;
        }
        // The handle is taken from the temporary object before it goes out of scope.
        HWND hControl = creator.Detach();
        if (ClassOf(hControl) == "Edit" || ClassOf(hControl) == "ComboBox") {
            fields.push_back(hControl);
        }
    }
    // Assistive technology names a field by its label and relates the two (the label's
    // buddy); a field that no label names takes its name from the resources.
    const UINT templateId = TemplateId(dialogTemplate);
    // Labels are looked up only after every control exists, so a label created after its field is
    // still found.
    for (HWND field : fields) {
        QLabel* label = FindFieldLabel(field);
        if (label != nullptr) {
            field->setAccessibleName(label->text());
            // A label that is already the buddy of an earlier field keeps it.
            if (label->buddy() == nullptr) {
                label->setBuddy(field);
            }
        }
        const WindowData* data = AfxGetWindowData(field);
        // A name from the resources is set after the label's text, so it replaces that name.
        if (const char* name = AfxFindControlName(templateId, data->id)) {
            field->setAccessibleName(AfxQString(name));
        }
        // A list's own text field goes by the list's name.
        if (auto* combo = qobject_cast<QComboBox*>(field); combo != nullptr && combo->lineEdit()) {
            // This runs after both names are set, so the line edit takes whichever name the combo
            // box ended with.
            combo->lineEdit()->setAccessibleName(combo->accessibleName());
        }
    }
    return TRUE;
}

std::string AfxFieldLabel(HWND hField) {
    const QLabel* label = FindFieldLabel(hField);
    // An empty string when no label qualifies.
    return label != nullptr ? label->text().toStdString() : std::string();
}
