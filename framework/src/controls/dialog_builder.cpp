/*
 * Builds a dialog from its template. It picks the dialog font and derives base units from it, then
 * creates each control with its dialog-unit position converted to pixels. Edit and combo fields
 * are then tied to a nearby label for their accessible name and buddy. Dialog-initialisation data,
 * a run of little-endian records ending at a zero id, is parsed and sent to the controls as
 * list-item messages.
 */
#include "controls/dialog_builder.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <string_view>

#include "layer/afx_messages.h"
#include "layer/afx_styles.h"
#include "layer/controls.h"
#include "layer/wnd.h"
#include "windows/window_class.h"

namespace {

constexpr int kDefaultPointSize = 8;
// The 16-bit messages that dialog-initialisation data stores for list items.
constexpr UINT kStoredComboAddString = 0x0403;

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
    // The product is formed in 64 bits so it cannot overflow int; MulDiv(10, 7, 4) is (70 + 2) / 4
    // = 18, 17.5 rounded up.
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

const char* ClassName(WORD atom) {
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
    // Both the stored form and today's CB_ADDSTRING map to CB_ADDSTRING; any other message makes
    // AfxApplyDialogInit fail.
    if (stored == kStoredComboAddString || stored == CB_ADDSTRING) {
        return CB_ADDSTRING;
    }
    return std::nullopt;
}

unsigned ReadLittleEndian(std::span<const BYTE> bytes) {
    unsigned value = 0;
    // The last byte is the most significant: bytes 0x34 0x12 give 0x1234.
    for (size_t i = bytes.size(); i > 0; --i) {
        value = (value << 8) | bytes[i - 1];
    }
    return value;
}

std::string_view ClassOf(HWND hWnd) {
    const WindowData* data = AfxGetWindowData(hWnd);
    return data != nullptr && data->windowClass != nullptr ? data->windowClass->name : "";
}

bool IsTextLabel(HWND hWnd) {
    const WindowData* data = AfxGetWindowData(hWnd);
    // Icon statics and empty ones are skipped, so a picture or a blank spacer never names a field.
    return ClassOf(hWnd) == "Static" && (data->style & SS_TYPEMASK) != SS_ICON &&
           !static_cast<QLabel*>(hWnd)->text().isEmpty();
}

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
        // Spans compare inclusively. A left candidate must end before the field starts, and the
        // one ending furthest right wins; an above candidate must end above the field, and the
        // lowest wins. A label to the left beats one above.
        const bool sameLine = r.top() <= field.bottom() && r.bottom() >= field.top();
        const bool overlapsColumn = r.left() <= field.right() && r.right() >= field.left();
        if (sameLine && r.right() < field.left() &&
            (left == nullptr || r.right() > left->geometry().right())) {
            left = label;
        } else if (overlapsColumn && r.bottom() < field.top() &&
                   (above == nullptr || r.bottom() > above->geometry().bottom())) {
            above = label;
        }
    }
    return left != nullptr ? left : above;
}

}  // namespace

QFont AfxDialogFont(const DialogTemplate& dialogTemplate) {
    const bool hasFont = (dialogTemplate.style & DS_SETFONT) != 0;
    // Without DS_SETFONT, or with a point size of 0 or less, 8 points is used; a typeface the font
    // database lacks falls back to sans-serif at the same size.
    const int points =
        hasFont && dialogTemplate.pointSize > 0 ? dialogTemplate.pointSize : kDefaultPointSize;
    const QString family =
        hasFont && dialogTemplate.typeface != nullptr ? AfxQString(dialogTemplate.typeface) : "";
    if (!family.isEmpty() && QFontDatabase::hasFamily(family)) {
        return QFont(family, points);
    }
    QFont font(QStringLiteral("sans-serif"), points);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

int DialogBaseUnits::ToPixelsX(int units) const {
    // Four horizontal units make one average character width: with cx 6, 10 units are MulDiv(10,
    // 6, 4) = 15 pixels, and vertically eight units make one character height.
    return MulDiv(units, cx, 4);
}

int DialogBaseUnits::ToPixelsY(int units) const {
    return MulDiv(units, cy, 8);
}

DialogBaseUnits AfxDialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // Example: 312 pixels for the 52 letters give (12 + 1) / 2 = 6, and 338 pixels give (13 + 1) /
    // 2 = 7, so 6.5 rounds up.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average of 52 letters, rounded.
    return DialogBaseUnits{(letters / 26 + 1) / 2, metrics.height()};
}

std::optional<std::vector<DialogInitRecord>> AfxParseDialogInit(std::span<const BYTE> data) {
    std::vector<DialogInitRecord> records;
    size_t at = 0;
    while (true) {
        // Remaining bytes are compared rather than positions, and at never passes the end; fewer
        // than 2 bytes left means the zero terminator is missing, so all the data is rejected.
        if (data.size() - at < 2) {
            return std::nullopt;
        }
        const unsigned id = ReadLittleEndian(data.subspan(at, 2));
        if (id == 0) {
            return records;
        }
        // A record is an id (2 bytes), a message (2), a length (4), then that many bytes of text.
        if (data.size() - at < 8) {
            return std::nullopt;
        }
        const unsigned message = ReadLittleEndian(data.subspan(at + 2, 2));
        const unsigned length = ReadLittleEndian(data.subspan(at + 4, 4));
        at += 8;
        // An empty text, or one whose last byte is not NUL, rejects the data, so the text read
        // below always ends inside the buffer.
        if (length == 0 || data.size() - at < length || data[at + length - 1] != 0) {
            return std::nullopt;
        }
        // Single-byte text: Latin-1, carried on as UTF-8.
        const auto* text = reinterpret_cast<const char*>(data.data() + at);
        // The id is read as a signed 16-bit value, so 0xFFFF becomes -1.
        records.push_back(DialogInitRecord{static_cast<int>(static_cast<short>(id)), message,
                                           QString::fromLatin1(text).toStdString()});
        at += length;
    }
}

BOOL AfxApplyDialogInit(HWND hDialog, std::span<const BYTE> data) {
    if (data.empty()) {
        return TRUE;
    }
    const auto records = AfxParseDialogInit(data);
    CWnd* dialog = CWnd::FromHandle(hDialog);
    if (!records || dialog == nullptr) {
        return FALSE;
    }
    // Records are applied in order; the first missing control, unknown message or negative result
    // returns FALSE, and items already added stay.
    for (const DialogInitRecord& record : *records) {
        CWnd* control = dialog->GetDlgItem(record.controlId);
        const std::optional<UINT> message = RecordMessage(record.message);
        if (control == nullptr || !message) {
            return FALSE;
        }
        const LRESULT result =
            control->SendMessage(*message, 0, reinterpret_cast<LPARAM>(record.text.c_str()));
        if (result < 0) {
            return FALSE;
        }
    }
    return TRUE;
}

BOOL AfxCreateDialogControls(HWND hDialog, const DialogTemplate& dialogTemplate,
                             const DialogBaseUnits& units) {
    AfxRegisterControlClasses();
    std::vector<HWND> fields;
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        const char* className = ClassName(item.windowClass);
        if (className == nullptr) {
            return FALSE;
        }
        // Appended, not prepended: GCC 12 at -O3 mistakes that for an overlapping copy.
        std::string iconName = "#";
        // A control without text but with a resource id gets "#" and the id in decimal, so id 101
        // gives "#101".
        iconName += std::to_string(item.textResourceId);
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
        // Detach unbinds the handle from creator before creator is destroyed at the end of the
        // iteration.
        HWND hControl = creator.Detach();
        // Fields are labelled after the loop, so labels created after their field are already
        // among the siblings searched.
        if (ClassOf(hControl) == "Edit" || ClassOf(hControl) == "ComboBox") {
            fields.push_back(hControl);
        }
    }
    // The name for platforms that read it from the field; the label's buddy for those
    // that relate fields to their labels (which is how combo boxes get theirs). A label
    // over two fields relates to the list.
    for (HWND field : fields) {
        if (QLabel* label = FindFieldLabel(field)) {
            field->setAccessibleName(label->text());
            // A label already tied to a field keeps it unless this field is a combo box: of two
            // edits the first keeps the label, while a combo box takes it over.
            if (label->buddy() == nullptr || ClassOf(field) == "ComboBox") {
                label->setBuddy(field);
            }
        }
    }
    return TRUE;
}

std::string AfxFieldLabel(HWND hField) {
    const QLabel* label = FindFieldLabel(hField);
    // A field without a label, or without window data, gives an empty string.
    return label != nullptr ? label->text().toStdString() : std::string();
}
