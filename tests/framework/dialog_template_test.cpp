// Building a dialog template into windows: dialog units, groups, tab order, the
// dialog-initialisation list data and the names fields take from their labels.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "controls/dialog_builder.h"
#include "controls/dialog_init.h"
#include "controls/dialog_navigation.h"
#include "layer/controls.h"
#include "small_dialog.h"

using namespace small_dialog;

namespace {

TEST(DialogUnits, ConvertWithTheFontsBaseUnitsRoundingHalvesUp) {
    const DialogBaseUnits units{6, 13};
    struct Case {
        int dialogUnits;
        int pixelsX;
        int pixelsY;
    };
    // With base units 6 by 13, x pixels are units × 6 / 4 and y pixels are units × 13 / 8. So 1
    // unit is 1.5 and 1.625 pixels, both giving 2. 4 units is 6 and 6.5, giving 6 and 7. 237 units
    // is 355.5 and 385.125, giving 356 and 385. The case -1 gives -1.5 and -1.625, both expected
    // as -2, so a negative half goes away from zero.
    for (const Case& c : std::vector<Case>{{0, 0, 0},
                                           {1, 2, 2},
                                           {2, 3, 3},
                                           {4, 6, 7},
                                           {8, 12, 13},
                                           {250, 375, 406},
                                           {237, 356, 385},
                                           {-1, -2, -2}}) {
        EXPECT_EQ(units.ToPixelsX(c.dialogUnits), c.pixelsX) << c.dialogUnits;
        EXPECT_EQ(units.ToPixelsY(c.dialogUnits), c.pixelsY) << c.dialogUnits;
    }
}

// The base units come from the template's font, which must be 8 points. The width is the mean
// advance of the 52 ASCII letters, and the height is the font's line height.
TEST(DialogUnits, BaseUnitsAreTheAverageLetterWidthAndTheFontHeight) {
    const QFont font = AfxDialogFont(kTemplate);
    EXPECT_EQ(font.pointSize(), 8);
    const QFontMetrics metrics(font);
    int letters = 0;
    for (char c = 'A'; c <= 'Z'; ++c) {
        // c + 32 is the small letter at the same ASCII position, so each pass adds one capital and
        // its small letter.
        letters += metrics.horizontalAdvance(QChar(c)) + metrics.horizontalAdvance(QChar(c + 32));
    }
    const DialogBaseUnits units = AfxDialogBaseUnits(font);
    // The tolerance of one pixel allows for the mean being rounded.
    EXPECT_NEAR(units.cx, letters / 52.0, 1.0);
    EXPECT_EQ(units.cy, metrics.height());
}

TEST(DialogTemplate, ControlsStandWhereTheTemplateSaysInPixels) {
    CRecordingDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(&kTemplate));
    const DialogBaseUnits units = AfxDialogBaseUnits(AfxDialogFont(kTemplate));
    // The dialog's own size is the template's cx and cy, each converted on its own axis.
    EXPECT_EQ(dialog.m_hWnd->size(),
              QSize(units.ToPixelsX(kTemplate.cx), units.ToPixelsY(kTemplate.cy)));
    // kEditWide's template rectangle is at 50,5 with size 60 by 12 in dialog units, and each value
    // is converted on its own axis.
    EXPECT_EQ(
        Widget(dialog, kEditWide)->geometry(),
        QRect(units.ToPixelsX(50), units.ToPixelsY(5), units.ToPixelsX(60), units.ToPixelsY(12)));
    // A combo box's template height is that of its dropped-down list; closed, it is
    // as high as the platform makes it.
    QWidget* combo = Widget(dialog, kComboFixed);
    EXPECT_EQ(combo->pos(), QPoint(units.ToPixelsX(5), units.ToPixelsY(60)));
    EXPECT_EQ(combo->width(), units.ToPixelsX(50));
    EXPECT_EQ(combo->height(), combo->sizeHint().height());
    EXPECT_LT(combo->height(), units.ToPixelsY(50));
    // Template order is creation order.
    std::vector<int> ids;
    // The children are walked from the first child through each next sibling, which gives their
    // creation order.
    for (CWnd* w = dialog.GetWindow(GW_CHILD); w != nullptr; w = w->GetWindow(GW_HWNDNEXT)) {
        ids.push_back(w->GetDlgCtrlID());
    }
    std::vector<int> expected;
    // The expected ids are the template items' ids in array order, so an item added to kItems
    // changes both lists alike.
    for (const DialogItemTemplate& item : kItems) {
        expected.push_back(item.id);
    }
    EXPECT_EQ(ids, expected);
}

TEST(DialogTemplate, GroupsRunFromOneGroupStyleToTheNext) {
    CRecordingDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(&kTemplate));
    // groupIds asks for the group holding one control and turns each member handle back into its
    // control id.
    const auto groupIds = [&](int id) {
        std::vector<int> ids;
        for (HWND member : AfxDialogGroup(Widget(dialog, id))) {
            ids.push_back(CWnd::FromHandle(member)->GetDlgCtrlID());
        }
        return ids;
    };
    // A group starts at an item with the group style and runs up to the next such item. The -1
    // entries are template items with id -1, each the first member of its group. kRadioD's group
    // starts at a later -1 and holds every item from there through kEditDisabled.
    EXPECT_EQ(groupIds(kRadioA), (std::vector<int>{-1, kEditWide, kRadioA, kRadioB}));
    EXPECT_EQ(groupIds(kRadioD),
              (std::vector<int>{-1, kRadioC, kRadioD, kEditNarrow, kComboFixed, kComboScrolling,
                                kButtonGo, IDOK, kEditDisabled}));
}

TEST(DialogTemplate, AutomaticRadioButtonsAreExclusiveWithinTheirGroupOnly) {
    CRecordingDialog dialog;
    ShowActive(dialog);
    // checks reads BM_GETCHECK from four radio buttons. It relies on kRadioA to kRadioA + 3 being
    // A, B, C and D in that order.
    const auto checks = [&]() {
        std::array<LRESULT, 4> state{};
        for (int i = 0; i < 4; ++i) {
            state[static_cast<size_t>(i)] =
                dialog.GetDlgItem(kRadioA + i)->SendMessage(BM_GETCHECK);
        }
        return state;
    };
    QTest::mouseClick(Widget(dialog, kRadioA), Qt::LeftButton);
    QTest::mouseClick(Widget(dialog, kRadioC), Qt::LeftButton);
    // A and C are in different groups, as the group test shows, so clicking C leaves A checked.
    EXPECT_EQ(checks(), (std::array<LRESULT, 4>{1, 0, 1, 0}));
    QTest::mouseClick(Widget(dialog, kRadioB), Qt::LeftButton);
    // Clicking B clears A, its group mate, while C in the other group keeps its check.
    EXPECT_EQ(checks(), (std::array<LRESULT, 4>{0, 1, 1, 0}));
    // Clicking the checked button keeps it checked.
    QTest::mouseClick(Widget(dialog, kRadioB), Qt::LeftButton);
    EXPECT_EQ(checks(), (std::array<LRESULT, 4>{0, 1, 1, 0}));
    // A check set by message sets that button alone and tells nobody.
    dialog.m_notes.clear();
    dialog.GetDlgItem(kRadioD)->SendMessage(BM_SETCHECK, BST_CHECKED);
    // C stays checked beside D, because the message does not apply the group's exclusivity.
    EXPECT_EQ(checks(), (std::array<LRESULT, 4>{0, 1, 1, 1}));
    EXPECT_TRUE(dialog.m_notes.empty());
    // Space on a focused radio button is a click too.
    Widget(dialog, kRadioA)->setFocus();
    QTest::keyClick(Widget(dialog, kRadioA), Qt::Key_Space);
    EXPECT_EQ(checks(), (std::array<LRESULT, 4>{1, 0, 1, 1}));
    // Space checks A and clears B, leaves the other group as it was, and records exactly one
    // BN_CLICKED, from A.
    EXPECT_EQ(dialog.m_notes, (Notes{{kRadioA, BN_CLICKED}}));
}

// TabWalk presses Tab, with the given modifiers, on whichever widget has focus, steps times. After
// each press it records the id of the dialog's focus item, or 0 when the dialog reports none.
std::vector<int> TabWalk(CWnd& dialog, Qt::KeyboardModifiers modifiers, int steps) {
    std::vector<int> ids;
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        CWnd* focus = CWnd::FromHandle(AfxDialogFocusItem(dialog.m_hWnd));
        ids.push_back(focus != nullptr ? focus->GetDlgCtrlID() : 0);
    }
    return ids;
}

TEST(DialogTemplate, TabFollowsTemplateOrderOverEnabledTabStopsAndWraps) {
    CRecordingDialog dialog;
    ShowActive(dialog);
    // The first tab stop has the focus after creation.
    EXPECT_EQ(CWnd::FromHandle(AfxDialogFocusItem(dialog.m_hWnd))->GetDlgCtrlID(), kEditWide);
    // From kEditWide, six Tabs visit kEditNarrow through IDOK and wrap to kEditWide. The radio
    // buttons, the -1 items and the disabled kEditDisabled are passed over.
    EXPECT_EQ(
        TabWalk(dialog, Qt::NoModifier, 6),
        (std::vector<int>{kEditNarrow, kComboFixed, kComboScrolling, kButtonGo, IDOK, kEditWide}));
    // Focus is back on kEditWide, so Shift+Tab runs backwards and wraps to IDOK first.
    EXPECT_EQ(TabWalk(dialog, Qt::ShiftModifier, 2), (std::vector<int>{IDOK, kButtonGo}));
    dialog.GetDlgItem(kEditDisabled)->EnableWindow(TRUE);
    dialog.GetDlgItem(kEditNarrow)->EnableWindow(FALSE);
    // The walk starts from kButtonGo, where the Shift walk stopped. kEditDisabled, now enabled,
    // follows IDOK, and the now disabled kEditNarrow is skipped between kEditWide and kComboFixed.
    EXPECT_EQ(TabWalk(dialog, Qt::NoModifier, 4),
              (std::vector<int>{IDOK, kEditDisabled, kEditWide, kComboFixed}));
}

// Records as the resource stores them: id, message 0x0403, length, text and zero.
std::vector<BYTE> ListData(const std::vector<std::pair<int, std::string>>& items) {
    std::vector<BYTE> bytes;
    // put writes the low width bytes of value, least significant first, so 0x0403 becomes 03 04.
    const auto put = [&](unsigned value, int width) {
        for (int i = 0; i < width; ++i) {
            bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
        }
    };
    for (const auto& [id, text] : items) {
        put(static_cast<unsigned>(id), 2);
        put(0x0403, 2);
        // The length counts the terminating zero, so "one" stores 4.
        put(static_cast<unsigned>(text.size() + 1), 4);
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
    }
    // A two-byte zero id ends the list; with no items the data is just these two bytes.
    put(0, 2);
    return bytes;
}

TEST(DialogInitData, RecordsAreParsedInOrder) {
    const std::vector<BYTE> bytes = ListData({{kComboFixed, "one"}, {kComboScrolling, "two 2"}});
    // Two 8-byte headers, "one" plus zero (4), "two 2" plus zero (6) and the 2-byte end marker
    // make 28 bytes.
    ASSERT_EQ(bytes.size(), 2 * 8 + 4 + 6 + 2u);
    const auto records = AfxParseDialogInit(bytes);
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 2u);
    EXPECT_EQ((*records)[0].controlId, kComboFixed);
    EXPECT_EQ((*records)[0].message, 0x0403u);
    EXPECT_EQ((*records)[0].text, "one");
    EXPECT_EQ((*records)[1].controlId, kComboScrolling);
    EXPECT_EQ((*records)[1].text, "two 2");
    // The bare end marker parses to an empty list, not to a failure.
    EXPECT_EQ(AfxParseDialogInit(std::vector<BYTE>{0, 0}).value().size(), 0u);
}

TEST(DialogInitData, MalformedDataIsRefused) {
    const std::vector<BYTE> good = ListData({{kComboFixed, "one"}});
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    };
    // good is one record of 14 bytes: the header at 0 to 7, "one" at 8 to 10, its zero at 11 and
    // the end marker at 12 and 13. Each case is cut or altered from it.
    std::vector<Case> cases{
        {"empty", {}},
        {"no end marker", std::vector<BYTE>(good.begin(), good.end() - 2)},
        {"cut inside the text", std::vector<BYTE>(good.begin(), good.begin() + 10)},
        {"cut inside the header", std::vector<BYTE>(good.begin(), good.begin() + 5)},
        {"length past the end", good},
        {"text without its zero", good},
    };
    // Byte 4 is the low byte of the length field, so the record claims 200 text bytes where only 6
    // remain.
    cases[4].bytes[4] = 200;
    // Index 11 (size 14 minus 3) is the text's zero; a letter there leaves the text unterminated
    // within its stated length.
    cases[5].bytes[good.size() - 3] = 'x';
    for (const Case& c : cases) {
        EXPECT_FALSE(AfxParseDialogInit(c.bytes).has_value()) << c.name;
    }
}

TEST(DialogInitData, FillsTheListsWithoutSelectingAnything) {
    CRecordingDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(&kTemplate));
    const std::vector<BYTE> bytes =
        ListData({{kComboFixed, "b"}, {kComboFixed, "a"}, {kComboScrolling, "z"}});
    ASSERT_TRUE(AfxApplyDialogInit(dialog.m_hWnd, bytes));
    CComboBox combo;
    // The combo box is read through a CComboBox attached to its widget.
    ASSERT_TRUE(combo.SubclassWindow(Widget(dialog, kComboFixed)));
    ASSERT_EQ(combo.GetCount(), 2);
    CString text;
    combo.GetLBText(0, text);
    EXPECT_EQ(text, CString("b"));  // unsorted: the order of the records
    combo.GetLBText(1, text);
    EXPECT_EQ(text, CString("a"));
    // Filling selects no item, and the edit part keeps its empty text.
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    combo.GetWindowText(text);
    EXPECT_EQ(text, CString(""));
    EXPECT_TRUE(dialog.m_notes.empty());
    // Data for a control that is not there fails.
    EXPECT_FALSE(AfxApplyDialogInit(dialog.m_hWnd, ListData({{999, "x"}})));
}

TEST(DialogTemplate, FieldsAreNamedByTheLabelBeforeThemOrAboveThem) {
    CRecordingDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(&kTemplate));
    // Each field takes its label's text as its accessible name.
    EXPECT_EQ(Widget(dialog, kEditWide)->accessibleName(), QString("First :"));
    EXPECT_EQ(Widget(dialog, kEditNarrow)->accessibleName(), QString("Second :"));
    // A label above names a field only with nothing between the two: radio buttons stand
    // between "Second :" and the list under it.
    EXPECT_EQ(Widget(dialog, kComboFixed)->accessibleName(), QString());
    EXPECT_EQ(Widget(dialog, kComboScrolling)->accessibleName(), QString());
    // Each label is related to the field it names.
    std::map<QString, QWidget*> buddies;
    // Labels are keyed by their text, so a later label with the same text would replace an earlier
    // one in the map.
    for (QLabel* label : dialog.m_hWnd->findChildren<QLabel*>()) {
        buddies[label->text()] = label->buddy();
    }
    EXPECT_EQ(buddies["First :"], Widget(dialog, kEditWide));
    EXPECT_EQ(buddies["Second :"], Widget(dialog, kEditNarrow));
}

}  // namespace
