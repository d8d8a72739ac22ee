// The form on Win32: a real dialog of the system's dialog manager, made from the template (its
// font, controls, ids, styles and places in the template's dialog units), dropping its lists
// as the template sizes them, and scrolled by the view when the frame is smaller. The Qt form's
// own checks are in form_qt_test.cpp.
#include <string>
#include <vector>

#include "form_fixture.h"
#include "res/resources.h"
#include "system/wide_text.h"
#include "system/win32_api.h"

namespace {

std::wstring ClassOf(HWND hWnd) {
    wchar_t name[64] = {};
    ::GetClassNameW(hWnd, name, 64);
    return name;
}

const wchar_t* ClassOfItem(WORD atom) {
    switch (atom) {
        case DLGCLASS_BUTTON:
            return L"Button";
        case DLGCLASS_EDIT:
            return L"Edit";
        case DLGCLASS_STATIC:
            return L"Static";
        default:
            return L"ComboBox";
    }
}

// A rectangle of the template in the form's pixels, as the dialog manager measures it: the
// place and the size each on their own, so that the size is rounded once.
Win32RECT InPixels(HWND form, int x, int y, int cx, int cy) {
    Win32RECT mapped{x, y, cx, cy};
    ::MapDialogRect(form, &mapped);
    return Win32RECT{mapped.left, mapped.top, mapped.left + mapped.right,
                     mapped.top + mapped.bottom};
}

// The window's rectangle in its parent's client coordinates.
Win32RECT PlaceOf(HWND hWnd) {
    Win32RECT rect{};
    ::GetWindowRect(hWnd, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<Win32POINT*>(&rect), 2);
    return rect;
}

const DialogItemTemplate& TemplateItem(int id) {
    for (const DialogItemTemplate& item : kCalculatorForm.items) {
        if (item.id == id) {
            return item;
        }
    }
    throw std::runtime_error("no control " + std::to_string(id));
}

TEST_F(FormTest, TheFormIsTheDialogManagersDialogOfTheTemplate) {
    HWND form = m_view->m_hWnd;
    EXPECT_EQ(ClassOf(form), L"#32770");
    // The template's font: 8-point "MS Sans Serif".
    LOGFONTW font{};
    ASSERT_NE(::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(form, WM_GETFONT, 0, 0)),
                           sizeof(font), &font),
              0);
    EXPECT_EQ(std::wstring(font.lfFaceName), L"MS Sans Serif");
    // Its 21 controls in template order, the order of their windows (and of Tab).
    HWND control = ::GetWindow(form, GW_CHILD);
    for (const DialogItemTemplate& item : kCalculatorForm.items) {
        ASSERT_NE(control, nullptr);
        SCOPED_TRACE(item.id);
        EXPECT_EQ(ClassOf(control), ClassOfItem(item.windowClass));
        EXPECT_EQ(::GetDlgCtrlID(control), static_cast<int>(static_cast<WORD>(item.id)));
        const auto style = static_cast<Win32DWORD>(::GetWindowLongW(control, GWL_STYLE));
        // The template's style bits; the controls add none of the ones that tell.
        const auto exStyle = static_cast<Win32DWORD>(::GetWindowLongW(control, GWL_EXSTYLE));
        // An edit box's border becomes the sunken edge of the form's three-dimensional look; a
        // combo box hands its vertical scroll bar to its list (which scrolls in
        // DroppedListsFillTheirTemplateHeightInWholeRows).
        Win32DWORD kept = item.style;
        if (item.windowClass == DLGCLASS_EDIT && (item.style & WS_BORDER) != 0) {
            kept &= ~WS_BORDER;
            EXPECT_NE(exStyle & WS_EX_CLIENTEDGE, 0u);
        }
        if (item.windowClass == DLGCLASS_COMBOBOX) {
            kept &= ~WS_VSCROLL;
        }
        EXPECT_EQ(style & kept, kept);
        // A radio button is a tab stop while it is checked: the system moves the stop with the
        // check, so that Tab enters the group at its checked button.
        Win32DWORD stops = item.style & (WS_GROUP | WS_TABSTOP);
        if (item.windowClass == DLGCLASS_BUTTON &&
            (item.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
            ::SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED) {
            stops |= WS_TABSTOP;
        }
        EXPECT_EQ(style & (WS_GROUP | WS_TABSTOP), stops);
        if (item.text != nullptr) {
            CString text;
            CWnd::FromHandle(control)->GetWindowText(text);
            if (item.windowClass != DLGCLASS_COMBOBOX && item.windowClass != DLGCLASS_EDIT) {
                EXPECT_EQ(text.str(), item.text);
            }
        }
        // Where the template puts it; a combo box's closed field has the system's height.
        const Win32RECT expected = InPixels(form, item.x, item.y, item.cx, item.cy);
        const Win32RECT place = PlaceOf(control);
        EXPECT_EQ(place.left, expected.left);
        EXPECT_EQ(place.top, expected.top);
        EXPECT_EQ(place.right, expected.right);
        if (item.windowClass != DLGCLASS_COMBOBOX) {
            EXPECT_EQ(place.bottom, expected.bottom);
        }
        control = ::GetWindow(control, GW_HWNDNEXT);
    }
    EXPECT_EQ(control, nullptr);
}

TEST_F(FormTest, DroppedListsFillTheirTemplateHeightInWholeRows) {
    const struct {
        int id;
        int items;
        bool scrolls;
    } kLists[] = {
        {IDC_COMBO_CLOCK, 4, false},
        {IDC_COMBO_BAUD, 11, true},
    };
    for (const auto& expected : kLists) {
        SCOPED_TRACE(expected.id);
        HWND combo = Control(expected.id)->m_hWnd;
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        ASSERT_TRUE(::GetComboBoxInfo(combo, &info));
        const DialogItemTemplate& item = TemplateItem(expected.id);
        const Win32RECT bounds = InPixels(m_view->m_hWnd, item.x, item.y, item.cx, item.cy);
        Win32POINT templateBottom{0, bounds.bottom};
        ::ClientToScreen(m_view->m_hWnd, &templateBottom);

        // A click on the arrow drops the list down, below the field.
        const LPARAM arrow = MAKELPARAM((info.rcButton.left + info.rcButton.right) / 2,
                                        (info.rcButton.top + info.rcButton.bottom) / 2);
        ::PostMessageW(combo, WM_LBUTTONDOWN, MK_LBUTTON, arrow);
        ::PostMessageW(combo, WM_LBUTTONUP, 0, arrow);
        ui::Settle();
        ASSERT_TRUE(::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
        Win32RECT field{};
        Win32RECT dropped{};
        ::GetWindowRect(combo, &field);
        ::GetWindowRect(info.hwndList, &dropped);
        EXPECT_GE(dropped.top, field.bottom - 1);
        EXPECT_LE(dropped.bottom, templateBottom.y);
        const auto row = static_cast<int>(::SendMessageW(info.hwndList, LB_GETITEMHEIGHT, 0, 0));
        Win32RECT list{};
        ::GetClientRect(info.hwndList, &list);
        ASSERT_GT(row, 0);
        EXPECT_EQ(list.bottom % row, 0);
        const int shown = list.bottom / row;
        EXPECT_EQ(static_cast<int>(::SendMessageW(info.hwndList, LB_GETCOUNT, 0, 0)),
                  expected.items);
        if (expected.scrolls) {
            EXPECT_LT(shown, expected.items);
        } else {
            EXPECT_GE(shown, expected.items);  // "other clock" too
        }
        // Escape closes it again, picking nothing.
        ui::Key({VK_ESCAPE});
        EXPECT_FALSE(::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    }
}

TEST_F(FormTest, TheFrameShrinksToTheFormAndScrollsWhenSmaller) {
    HWND view = m_view->m_hWnd;
    const CSize total = m_view->GetTotalSize();
    const Win32RECT whole = InPixels(view, 0, 0, kCalculatorForm.cx, kCalculatorForm.cy);
    EXPECT_EQ(total.cx, whole.right);
    EXPECT_EQ(total.cy, whole.bottom);
    // The generous frame was made smaller until the view fits the form exactly.
    Win32RECT client{};
    ::GetClientRect(view, &client);
    EXPECT_EQ(client.right, total.cx);
    EXPECT_EQ(client.bottom, total.cy);
    const auto bars = [view]() {
        return ::GetWindowLongW(view, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL);
    };
    EXPECT_EQ(bars(), 0);
    // Made smaller than the form, the view scrolls; the form keeps its layout.
    HWND bcr = Control(IDC_EDIT_BCR)->m_hWnd;
    const Win32RECT before = PlaceOf(bcr);
    Win32RECT frame{};
    ::GetWindowRect(m_frame->m_hWnd, &frame);
    ::SetWindowPos(m_frame->m_hWnd, nullptr, 0, 0, frame.right - frame.left - 100,
                   frame.bottom - frame.top - 100, SWP_NOMOVE | SWP_NOZORDER);
    ui::Settle();
    EXPECT_EQ(bars(), WS_HSCROLL | WS_VSCROLL);
    const Win32RECT after = PlaceOf(bcr);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    // Scrolled to its end, the form shows its lower right corner.
    m_view->ScrollToPosition(POINT{total.cx, total.cy});
    ui::Settle();
    const POINT at = m_view->GetScrollPosition();
    EXPECT_GT(at.x, 0);
    EXPECT_GT(at.y, 0);
    EXPECT_EQ(PlaceOf(bcr).left, before.left - at.x);
    // Shrink only: the next initial update does not make the frame larger again.
    ::GetWindowRect(m_frame->m_hWnd, &frame);
    InitialUpdateAgain();
    ui::Settle();
    Win32RECT again{};
    ::GetWindowRect(m_frame->m_hWnd, &again);
    EXPECT_EQ(again.right - again.left, frame.right - frame.left);
    EXPECT_EQ(again.bottom - again.top, frame.bottom - frame.top);
}

// The system's dialog manager takes the form's keys: Tab, the arrow keys and Enter go as in every
// dialog of the system, following the template's style bits. (The Qt form's counterparts are in
// form_keyboard_and_lists_test.cpp.)

// Tab goes through the tab stops in template order and past the disabled MMCRH field, as on Qt;
// and the checked prescaler button is a tab stop too, since the system moves the stop with the
// check: Tab enters the group of buttons at its checked one.
TEST_F(FormTest, TabEntersThePrescalerButtonsAtTheCheckedOne) {
    ASSERT_EQ(FocusId(), IDC_COMBO_CLOCK);
    EXPECT_EQ(TabCycle(ui::kNone),
              (std::vector<int>{IDC_RADIO_X8, IDC_EDIT_CLOCK, IDC_COMBO_BAUD, IDC_EDIT_CDV,
                                IDC_BUTTON_CALC_CDV, IDC_BUTTON_CALC_BAUD, IDC_EDIT_BAUD,
                                IDC_EDIT_BCR, IDC_COMBO_CLOCK}));
    Click(IDC_RADIO_MMCRH);
    Focus(IDC_COMBO_CLOCK);
    EXPECT_EQ(TabCycle(ui::kShift),
              (std::vector<int>{IDC_EDIT_BCR, IDC_EDIT_BAUD, IDC_BUTTON_CALC_BAUD,
                                IDC_BUTTON_CALC_CDV, IDC_EDIT_CDV, IDC_COMBO_BAUD, IDC_EDIT_MMCRH,
                                IDC_EDIT_CLOCK, IDC_RADIO_MMCRH, IDC_COMBO_CLOCK}));
}

// The arrow keys go through the controls of one group, checking each prescaler button they reach.
// A group starts at a control marked as its start and runs to the next such control: the
// template marks the label above the buttons ("Input Clock :") and the next label ("CDV
// (HEX) :"), so the group holds the group box, the five buttons and the clock and MMCRH fields,
// and the arrows run on from the last button into the clock field, and back from the first
// one round to the MMCRH field. Neither the label nor the group box takes the focus on the way.
TEST_F(FormTest, ArrowKeysGoThroughTheTemplatesGroupCheckingEachButton) {
    const int radios[] = {IDC_RADIO_X1, IDC_RADIO_X8, IDC_RADIO_X16, IDC_RADIO_X32,
                          IDC_RADIO_MMCRH};
    const struct {
        int clicked;  // 0: none before the key
        WORD key;
        int reached;
        int checked;
    } kSteps[] = {
        {IDC_RADIO_X8, ui::kKeyDown, IDC_RADIO_X16, IDC_RADIO_X16},
        {0, ui::kKeyRight, IDC_RADIO_X32, IDC_RADIO_X32},
        {0, ui::kKeyDown, IDC_RADIO_MMCRH, IDC_RADIO_MMCRH},
        {0, ui::kKeyDown, IDC_EDIT_CLOCK, IDC_RADIO_MMCRH},        // on out of the buttons
        {IDC_RADIO_X1, ui::kKeyUp, IDC_EDIT_MMCRH, IDC_RADIO_X1},  // round the group backwards
        {IDC_RADIO_X16, ui::kKeyLeft, IDC_RADIO_X8, IDC_RADIO_X8},
    };
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.reached);
        if (step.clicked != 0) {
            Click(step.clicked);
            ASSERT_EQ(FocusId(), step.clicked);
        }
        Key({step.key});
        EXPECT_EQ(FocusId(), step.reached);
        for (int id : radios) {
            EXPECT_EQ(Checked(id), id == step.checked) << id;
        }
    }
    // The button reached by a key was clicked: "Other MMCRH value" enabled the field, which
    // stays enabled.
    EXPECT_TRUE(m_view->m_editMmcrh.IsWindowEnabled());
    // Tab leaves the group for the next tab stop, and Shift+Tab comes back to the checked button.
    Key({VK_TAB});
    EXPECT_EQ(FocusId(), IDC_EDIT_CLOCK);
    Key({VK_TAB, ui::kShift});
    EXPECT_EQ(FocusId(), IDC_RADIO_X8);
}

// Which of the two calculate buttons wears the default button's border (0: neither).
int DefaultLookingButton(const FormTest& form) {
    for (int id : {IDC_BUTTON_CALC_CDV, IDC_BUTTON_CALC_BAUD}) {
        if ((::GetWindowLongW(form.Control(id)->m_hWnd, GWL_STYLE) & BS_TYPEMASK) ==
            BS_DEFPUSHBUTTON) {
            return id;
        }
    }
    return 0;
}

// Enter goes to the dialog manager, which presses the focused button if it wears the default
// border and else sends the form the dialog's OK command, which the form leaves alone. The border
// goes to a button that Tab or Shift+Tab reach, and off again when they take the focus on to a
// field; a click gives the button the focus but leaves the border where it was. So Enter presses
// a button that the keys reached and nothing in a field, while Space presses the focused button
// however it came there. Escape closes nothing.
TEST_F(FormTest, EnterPressesTheButtonTabReachedAndSpaceTheFocusedOne) {
    // An MMCRH value whose RCDV and TCDV differ: both calculations fail, so that each press
    // shows a box.
    Click(IDC_RADIO_MMCRH);
    TypeInto(IDC_EDIT_MMCRH, "06000500");
    ASSERT_NO_FATAL_FAILURE(ExpectEnterInEachFieldPressesNothing(
        {IDC_EDIT_CLOCK, IDC_EDIT_MMCRH, IDC_EDIT_BAUD, IDC_EDIT_CDV, IDC_COMBO_BAUD}));
    EXPECT_EQ(Text(IDC_EDIT_CDV), "");
    EXPECT_EQ(Text(IDC_EDIT_BCR), "");

    enum class Reach { kStay, kTab, kShiftTab, kClick };  // how the focus gets to the control
    const struct {
        Reach reach;
        int focused;
        int defaultLooking;
        ui::KeyStroke key;
        size_t boxes;
    } kPresses[] = {
        {Reach::kTab, IDC_BUTTON_CALC_CDV, IDC_BUTTON_CALC_CDV, {VK_RETURN}, 1},
        {Reach::kStay, IDC_BUTTON_CALC_CDV, IDC_BUTTON_CALC_CDV, {VK_RETURN}, 1},  // after a box
        {Reach::kTab, IDC_BUTTON_CALC_BAUD, IDC_BUTTON_CALC_BAUD, {VK_RETURN, ui::kKeypad}, 1},
        {Reach::kTab, IDC_EDIT_BAUD, 0, {VK_RETURN}, 0},
        {Reach::kShiftTab, IDC_BUTTON_CALC_BAUD, IDC_BUTTON_CALC_BAUD, {VK_SPACE}, 1},
        {Reach::kClick, IDC_BUTTON_CALC_CDV, IDC_BUTTON_CALC_BAUD, {VK_RETURN}, 0},
        {Reach::kStay, IDC_BUTTON_CALC_CDV, IDC_BUTTON_CALC_BAUD, {VK_SPACE}, 1},
        {Reach::kStay, IDC_BUTTON_CALC_CDV, IDC_BUTTON_CALC_BAUD, {VK_ESCAPE}, 0},
    };
    Focus(IDC_EDIT_CDV);
    for (const auto& press : kPresses) {
        SCOPED_TRACE(::testing::Message() << press.focused << ", key " << press.key.key);
        if (press.reach == Reach::kTab || press.reach == Reach::kShiftTab) {
            Key({VK_TAB, press.reach == Reach::kShiftTab ? ui::kShift : ui::kNone});
        } else if (press.reach == Reach::kClick) {
            Click(press.focused);
        }
        ASSERT_EQ(FocusId(), press.focused);
        EXPECT_EQ(DefaultLookingButton(*this), press.defaultLooking);
        EXPECT_EQ(Key(press.key).size(), press.boxes);
        // After a box, the focus is back where the key was pressed.
        EXPECT_EQ(FocusId(), press.focused);
    }
    EXPECT_TRUE(::IsWindowVisible(m_view->m_hWnd));
    EXPECT_EQ(Text(IDC_EDIT_BCR), "");
}

// The frame remembers where the focus was when another window became active, and gives it back
// there when it is active again: the user comes back to the field they were typing into.
TEST_F(FormTest, TheFocusComesBackToItsControlWithTheFrame) {
    TypeInto(IDC_EDIT_BAUD, "96");
    ASSERT_EQ(FocusId(), IDC_EDIT_BAUD);
    HWND other =
        ::CreateWindowExW(0, L"Static", L"another window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                          200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    ::SetForegroundWindow(other);
    ::SetActiveWindow(other);
    ui::Settle();
    EXPECT_EQ(FocusId(), 0);
    ui::Activate(*m_frame);
    EXPECT_EQ(FocusId(), IDC_EDIT_BAUD);
    ::DestroyWindow(other);
}

}  // namespace
