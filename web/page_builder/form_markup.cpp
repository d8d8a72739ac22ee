#include "web/page_builder/form_markup.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "form/prescaler_buttons.h"
#include "layer/afx_styles.h"
#include "res/resource_ids.h"

namespace {

// The element ids by which the page's script finds the controls.
struct PageControl {
    int controlId;
    std::string_view elementId;
};

constexpr PageControl kPageControls[] = {
    {IDC_COMBO_CLOCK, "clock-source"},
    {IDC_RADIO_X1, "prescaler-x1"},
    {IDC_RADIO_X8, "prescaler-x8"},
    {IDC_RADIO_X16, "prescaler-x16"},
    {IDC_RADIO_X32, "prescaler-x32"},
    {IDC_RADIO_MMCRH, "prescaler-mmcrh"},
    {IDC_EDIT_CLOCK, "clock"},
    {IDC_EDIT_MMCRH, "mmcrh"},
    {IDC_COMBO_BAUD, "baud-list"},
    {IDC_EDIT_CDV, "cdv"},
    {IDC_BUTTON_CALC_CDV, "calculate-cdv"},
    {IDC_BUTTON_CALC_BAUD, "calculate-baud-rate"},
    {IDC_EDIT_BAUD, "baud"},
    {IDC_EDIT_BCR, "bcr"},
};

// The form's automatic radio buttons make one set of choices; one name makes them one group in
// the browser, where arrow keys move between them.
constexpr std::string_view kRadioGroupName = "prescaler";

// A combo box's template height is that of its dropped-down list; its closed field stands on a
// line as high as an edit box.
constexpr short kClosedComboHeight = 12;

// Combo boxes get list items by the add-string message, stored in 16 bits.
constexpr unsigned kStoredComboAddString = 0x0403;

enum class Kind { Label, GroupBox, RadioButton, PushButton, EditBox, ComboBox };

// Edges inclusive, as the window's label search takes them.
struct Rect {
    int left;
    int top;
    int right;
    int bottom;
};

struct Control {
    const DialogItemTemplate* item;
    Kind kind;
    Rect rect;
    std::string elementId;
};

struct ListItem {
    int controlId;
    std::string text;
};

std::string ControlName(const DialogItemTemplate& item) {
    return "control " + std::to_string(item.id) + " \"" + (item.text ? item.text : "") + "\"";
}

Kind KindOf(const DialogItemTemplate& item) {
    switch (item.windowClass) {
        case DLGCLASS_STATIC:
            if ((item.style & SS_TYPEMASK) != SS_ICON && item.text != nullptr) return Kind::Label;
            break;
        case DLGCLASS_EDIT:
            return Kind::EditBox;
        case DLGCLASS_COMBOBOX:
            if ((item.style & CBS_TYPEMASK) == CBS_DROPDOWN) return Kind::ComboBox;
            break;
        case DLGCLASS_BUTTON:
            switch (item.style & BS_TYPEMASK) {
                case BS_PUSHBUTTON:
                case BS_DEFPUSHBUTTON:
                    return Kind::PushButton;
                case BS_GROUPBOX:
                    return Kind::GroupBox;
                case BS_RADIOBUTTON:
                case BS_AUTORADIOBUTTON:
                    return Kind::RadioButton;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    throw FormMarkupError(ControlName(item) + " is of a kind the page cannot show");
}

std::string ElementIdOf(const DialogItemTemplate& item) {
    for (const PageControl& control : kPageControls) {
        if (control.controlId == item.id) return std::string(control.elementId);
    }
    throw FormMarkupError(ControlName(item) + " has no element on the page");
}

std::vector<Control> ControlsOf(const DialogTemplate& form) {
    std::vector<Control> controls;
    for (const DialogItemTemplate& item : form.items) {
        const Kind kind = KindOf(item);
        const int height = kind == Kind::ComboBox ? kClosedComboHeight : item.cy;
        const Rect rect{item.x, item.y, item.x + item.cx - 1, item.y + height - 1};
        const bool named = kind == Kind::Label || kind == Kind::GroupBox;
        controls.push_back(Control{&item, kind, rect, named ? std::string() : ElementIdOf(item)});
    }
    return controls;
}

bool IsField(const Control& control) {
    return control.kind == Kind::EditBox || control.kind == Kind::ComboBox;
}

// The label that names a field in the window: the nearest label to its left on the same line,
// else the nearest label above it that overlaps it horizontally.
std::optional<std::size_t> FieldLabel(const std::vector<Control>& controls, const Control& field) {
    std::optional<std::size_t> left;
    std::optional<std::size_t> above;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].kind != Kind::Label) continue;
        const Rect& r = controls[i].rect;
        const Rect& f = field.rect;
        const bool sameLine = r.top <= f.bottom && r.bottom >= f.top;
        const bool overlapsColumn = r.left <= f.right && r.right >= f.left;
        if (sameLine && r.right < f.left && (!left || r.right > controls[*left].rect.right)) {
            left = i;
        } else if (overlapsColumn && r.bottom < f.top &&
                   (!above || r.bottom > controls[*above].rect.bottom)) {
            above = i;
        }
    }
    return left ? left : above;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

std::vector<ListItem> ParseListItems(std::span<const BYTE> data) {
    const auto read = [&data](std::size_t at, int width) {
        unsigned value = 0;
        for (int i = width - 1; i >= 0; --i) value = (value << 8) | data[at + i];
        return value;
    };
    std::vector<ListItem> items;
    std::size_t at = 0;
    while (true) {
        if (data.size() - at < 2) throw FormMarkupError("list data ends without its end mark");
        const unsigned id = read(at, 2);
        if (id == 0) return items;
        if (data.size() - at < 8) throw FormMarkupError("list data ends inside a record");
        const unsigned message = read(at + 2, 2);
        const unsigned length = read(at + 4, 4);
        at += 8;
        if (length == 0 || data.size() - at < length || data[at + length - 1] != 0) {
            throw FormMarkupError("list data holds a text without its zero byte");
        }
        if (message != kStoredComboAddString) {
            throw FormMarkupError("list data holds a message other than add-string");
        }
        // Single-byte texts; the page is UTF-8, so anything past ASCII is carried as Latin-1.
        std::string text;
        for (std::size_t i = 0; i + 1 < length; ++i) {
            const BYTE c = data[at + i];
            if (c < 0x80) {
                text += static_cast<char>(c);
            } else {
                text += static_cast<char>(0xC0 | (c >> 6));
                text += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        items.push_back(ListItem{static_cast<short>(id), std::move(text)});
        at += length;
    }
}

std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The template rectangle in dialog units, offset by the box the control is placed in; the page's
// style sheet turns the units into pixels. data-rect keeps the rectangle on the form as it stands
// in the template.
std::string Geometry(const DialogItemTemplate& item, int originX = 0, int originY = 0) {
    const auto number = [](int value) { return std::to_string(value); };
    return " style=\"--x:" + number(item.x - originX) + ";--y:" + number(item.y - originY) +
           ";--w:" + number(item.cx) + ";--h:" + number(item.cy) + "\" data-rect=\"" +
           number(item.x) + " " + number(item.y) + " " + number(item.cx) + " " + number(item.cy) +
           "\"";
}

class MarkupWriter {
public:
    MarkupWriter(const DialogTemplate& form, std::span<const BYTE> dialogInit)
        : m_form(form), m_controls(ControlsOf(form)), m_listItems(ParseListItems(dialogInit)) {
        BindLabels();
        for (const ListItem& item : m_listItems) {
            const Control* control = FindControl(item.controlId);
            if (control == nullptr || control->kind != Kind::ComboBox) {
                throw FormMarkupError("a list item for control " + std::to_string(item.controlId) +
                                      ", which is no combo box");
            }
        }
    }

    std::string Markup() {
        std::vector<std::optional<std::size_t>> groupBefore(m_controls.size());
        std::vector<bool> inGroup(m_controls.size(), false);
        for (std::size_t g = 0; g < m_controls.size(); ++g) {
            if (m_controls[g].kind != Kind::GroupBox) continue;
            // The box with its buttons takes the place in Tab order of the first tab stop inside
            // it, so that Tab reaches the buttons next to the field they enable.
            std::size_t place = g;
            for (std::size_t i = 0; i < m_controls.size(); ++i) {
                if (i == g || !Inside(m_controls[i].rect, m_controls[g].rect)) continue;
                if (m_controls[i].kind == Kind::RadioButton) inGroup[i] = true;
                if ((m_controls[i].item->style & WS_TABSTOP) != 0 && (place == g || i < place)) {
                    place = i;
                }
            }
            groupBefore[place] = g;
        }

        std::string out =
            "<div class=\"form\" id=\"calculator-form\" style=\"--w:" + std::to_string(m_form.cx) +
            ";--h:" + std::to_string(m_form.cy) +
            ";--point-size:" + std::to_string(m_form.pointSize) + ";--typeface:'" +
            Escaped(m_form.typeface ? m_form.typeface : "") + "'\">\n";
        for (std::size_t i = 0; i < m_controls.size(); ++i) {
            if (groupBefore[i]) out += GroupBox(*groupBefore[i], inGroup);
            if (m_controls[i].kind == Kind::GroupBox || inGroup[i]) continue;
            out += ControlMarkup(i);
        }
        return out + "</div>\n";
    }

private:
    const Control* FindControl(int controlId) const {
        for (const Control& control : m_controls) {
            if (control.item->id == controlId && control.kind != Kind::Label) return &control;
        }
        return nullptr;
    }

    // Each label is the <label> of one field it names, an edit box before a combo box; any other
    // field it names refers to it by aria-labelledby, as the window gives both the label's text.
    void BindLabels() {
        m_labelOf.assign(m_controls.size(), std::nullopt);
        m_labelFor.assign(m_controls.size(), std::nullopt);
        for (std::size_t i = 0; i < m_controls.size(); ++i) {
            if (IsField(m_controls[i])) m_labelOf[i] = FieldLabel(m_controls, m_controls[i]);
        }
        for (const Kind preferred : {Kind::EditBox, Kind::ComboBox}) {
            for (std::size_t i = 0; i < m_controls.size(); ++i) {
                const auto label = m_labelOf[i];
                if (m_controls[i].kind == preferred && label && !m_labelFor[*label]) {
                    m_labelFor[*label] = i;
                }
            }
        }
    }

    std::string LabelId(std::size_t label) const {
        return m_controls[*m_labelFor[label]].elementId + "-label";
    }

    // aria-labelledby for a field that is not its label's own.
    std::string ReferredLabel(std::size_t field) const {
        const auto label = m_labelOf[field];
        if (!label || m_labelFor[*label] == field) return "";
        return " aria-labelledby=\"" + LabelId(*label) + "\"";
    }

    std::string ControlMarkup(std::size_t index) const {
        const Control& control = m_controls[index];
        const DialogItemTemplate& item = *control.item;
        const std::string id = Escaped(control.elementId);
        switch (control.kind) {
            case Kind::Label:
                if (const auto field = m_labelFor[index]) {
                    return "<label class=\"label\" id=\"" + LabelId(index) + "\" for=\"" +
                           m_controls[*field].elementId + "\"" + Geometry(item) + ">" +
                           Escaped(item.text) + "</label>\n";
                }
                return "<span class=\"label\"" + Geometry(item) + ">" + Escaped(item.text) +
                       "</span>\n";
            case Kind::EditBox:
                return "<input class=\"edit\" id=\"" + id +
                       "\" type=\"text\" autocomplete=\"off\" spellcheck=\"false\"" +
                       ReferredLabel(index) + Geometry(item) + ">\n";
            case Kind::PushButton:
                return "<button class=\"push\" id=\"" + id + "\" type=\"button\"" + Geometry(item) +
                       ">" + Escaped(item.text) + "</button>\n";
            case Kind::ComboBox:
                return ComboBox(index);
            case Kind::RadioButton:
                return RadioButton(index, 0, 0);
            case Kind::GroupBox:
                break;
        }
        return "";
    }

    // An editable combo box: a field with the combobox role, a button that drops the list down,
    // and the list.
    std::string ComboBox(std::size_t index) const {
        const Control& control = m_controls[index];
        const std::string id = Escaped(control.elementId);
        const auto label = m_labelOf[index];
        const std::string listName = label ? " aria-labelledby=\"" + LabelId(*label) + "\"" : "";
        std::string out = "<div class=\"combo\"" + Geometry(*control.item) + ">\n";
        out += "<input class=\"combo-field\" id=\"" + id +
               "\" type=\"text\" role=\"combobox\" aria-autocomplete=\"none\" "
               "aria-expanded=\"false\" aria-controls=\"" +
               id + "-list\" autocomplete=\"off\" spellcheck=\"false\"" + ReferredLabel(index) +
               ">\n";
        out +=
            "<button class=\"combo-button\" type=\"button\" tabindex=\"-1\" aria-label=\"Open "
            "the list\" aria-controls=\"" +
            id + "-list\" aria-expanded=\"false\"></button>\n";
        out += "<ul class=\"combo-list\" id=\"" + id + "-list\" role=\"listbox\"" + listName +
               " hidden>\n";
        int position = 0;
        for (const ListItem& item : m_listItems) {
            if (item.controlId != control.item->id) continue;
            const std::string n = std::to_string(position++);
            out += "<li role=\"option\" id=\"" + id + "-" + n + "\" data-index=\"" + n +
                   "\" aria-selected=\"false\">" + Escaped(item.text) + "</li>\n";
        }
        return out + "</ul>\n</div>\n";
    }

    std::string RadioButton(std::size_t index, int originX, int originY) const {
        const Control& control = m_controls[index];
        // The button's value is the PrescalerChoice it stands for, as the module counts them.
        int value = -1;
        for (const PrescalerButton& button : kPrescalerButtons) {
            if (button.id == control.item->id) value = static_cast<int>(button.choice);
        }
        if (value < 0) throw FormMarkupError(ControlName(*control.item) + " chooses nothing");
        return "<label class=\"radio\"" + Geometry(*control.item, originX, originY) +
               "><input type=\"radio\" name=\"" + std::string(kRadioGroupName) + "\" id=\"" +
               Escaped(control.elementId) + "\" value=\"" + std::to_string(value) + "\">" +
               Escaped(control.item->text) + "</label>\n";
    }

    // A group box is a fieldset whose legend is its text, holding the radio buttons inside it;
    // they are placed from the box's corner.
    std::string GroupBox(std::size_t group, const std::vector<bool>& inGroup) const {
        const DialogItemTemplate& box = *m_controls[group].item;
        std::string out = "<fieldset class=\"group\"" + Geometry(box) + ">\n<legend>" +
                          Escaped(box.text ? box.text : "") + "</legend>\n";
        for (std::size_t i = 0; i < m_controls.size(); ++i) {
            if (inGroup[i] && Inside(m_controls[i].rect, m_controls[group].rect)) {
                out += RadioButton(i, box.x, box.y);
            }
        }
        return out + "</fieldset>\n";
    }

    const DialogTemplate& m_form;
    std::vector<Control> m_controls;
    std::vector<ListItem> m_listItems;
    // For each field, the label that names it; for each label, the field it is the <label> of.
    std::vector<std::optional<std::size_t>> m_labelOf;
    std::vector<std::optional<std::size_t>> m_labelFor;
};

}  // namespace

std::string FormMarkup(const DialogTemplate& form, std::span<const BYTE> dialogInit) {
    return MarkupWriter(form, dialogInit).Markup();
}
