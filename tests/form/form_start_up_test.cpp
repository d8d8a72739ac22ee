// The form as the view's initial update leaves it, and again after New or Open.
#include <algorithm>
#include <utility>

#include "form_fixture.h"
#include "layer/afx_ids.h"

namespace {

TEST_F(FormTest, StartsWithTheDefaults) {
    // FormState holds the clock, MMCRH, baud, CDV and BCR text, then the indices of the clock and
    // baud lists: 0 is BCLK_in and 6 is 115200.
    EXPECT_EQ(State(), (FormState{"3686400", "", "", "", "", 0, 6}));
    EXPECT_EQ(Text(IDC_COMBO_CLOCK), "BCLK_in");
    EXPECT_EQ(Text(IDC_COMBO_BAUD), "115200");
    // Walks the ids from X1 to MMCRH, so it relies on the radio ids being consecutive; only x8 is
    // checked.
    for (int id = IDC_RADIO_X1; id <= IDC_RADIO_MMCRH; ++id) {
        EXPECT_EQ(Checked(id), id == IDC_RADIO_X8) << id;
    }
    // The MMCRH field starts disabled; it is enabled once "Other MMCRH value" is clicked.
    EXPECT_FALSE(m_view->m_editMmcrh.IsWindowEnabled());
    for (int id : {IDC_EDIT_CLOCK, IDC_EDIT_BAUD, IDC_EDIT_CDV, IDC_EDIT_BCR, IDC_COMBO_CLOCK,
                   IDC_COMBO_BAUD, IDC_BUTTON_CALC_CDV, IDC_BUTTON_CALC_BAUD}) {
        EXPECT_TRUE(m_view->GetDlgItem(id)->IsWindowEnabled()) << id;
    }
    // The first tab stop, the clock-source list, has the focus.
    EXPECT_EQ(FocusId(), IDC_COMBO_CLOCK);
}

TEST_F(FormTest, MembersAreBoundToTheirControls) {
    const std::pair<const CWnd*, int> bindings[] = {
        {&m_view->m_editBcr, IDC_EDIT_BCR},       {&m_view->m_editMmcrh, IDC_EDIT_MMCRH},
        {&m_view->m_editBaud, IDC_EDIT_BAUD},     {&m_view->m_editCdv, IDC_EDIT_CDV},
        {&m_view->m_comboClock, IDC_COMBO_CLOCK}, {&m_view->m_comboBaud, IDC_COMBO_BAUD},
        {&m_view->m_editClock, IDC_EDIT_CLOCK},
    };
    for (const auto& [member, id] : bindings) {
        EXPECT_EQ(member->m_hWnd, Control(id)->m_hWnd) << id;
        // Control must hand back the member object itself, not just another wrapper for the same
        // window.
        EXPECT_EQ(Control(id), member) << id;
    }
}

TEST_F(FormTest, ListsHoldTheirItemsInOrder) {
    // Collects the list's item texts in index order.
    const auto items = [](const CComboBox& combo) {
        std::vector<std::string> texts;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString text;
            combo.GetLBText(i, text);
            texts.push_back(text.str());
        }
        return texts;
    };
    EXPECT_EQ(items(m_view->m_comboClock),
              (std::vector<std::string>{"BCLK_in", "TCLK", "SCLK0", "other clock"}));
    EXPECT_EQ(items(m_view->m_comboBaud),
              (std::vector<std::string>{"2400", "4800", "9600", "19200", "38400", "57600", "115200",
                                        "230400", "460800", "921600", "OTHER"}));
}

TEST_F(FormTest, AnotherInitialUpdateResetsChoicesButKeepsTheOtherFields) {
    // Index 1 is TCLK, which also writes 133000000 into the clock field; 10 is "OTHER".
    Pick(IDC_COMBO_CLOCK, 1);
    Pick(IDC_COMBO_BAUD, 10);
    Click(IDC_RADIO_MMCRH);
    TypeInto(IDC_EDIT_MMCRH, "02000200");
    TypeInto(IDC_EDIT_BAUD, "9600");
    TypeInto(IDC_EDIT_CDV, "17");
    TypeInto(IDC_EDIT_BCR, "abc");
    ASSERT_EQ(State(), (FormState{"133000000", "02000200", "9600", "17", "abc", 1, 10}));

    InitialUpdateAgain();
    // The clock field and both list choices go back to their defaults, while the typed MMCRH,
    // baud, CDV and BCR text stays.
    EXPECT_EQ(State(), (FormState{"3686400", "02000200", "9600", "17", "abc", 0, 6}));
    EXPECT_FALSE(m_view->m_editMmcrh.IsWindowEnabled());
    for (int id = IDC_RADIO_X1; id <= IDC_RADIO_MMCRH; ++id) {
        EXPECT_EQ(Checked(id), id == IDC_RADIO_X8) << id;
    }
    // The lists were not filled a second time.
    EXPECT_EQ(m_view->m_comboClock.GetCount(), 4);
    EXPECT_EQ(m_view->m_comboBaud.GetCount(), 11);
}

TEST_F(FormTest, ThePrintCommandsBelongToTheView) {
    for (UINT id : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW}) {
        AFX_CMDHANDLERINFO info;
        // Given a handler-info pointer, OnCmdMsg only reports the target that would handle the
        // command, without running the handler.
        EXPECT_TRUE(m_view->OnCmdMsg(id, CN_COMMAND, nullptr, &info)) << id;
        EXPECT_EQ(info.pTarget, m_view) << id;
    }
}

}  // namespace
