// Controls built from a template, driven by real mouse and key events: which user
// actions tell the parent, which messages stay silent, and fields that refuse
// typing once they are full.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QWheelEvent>
#include <string>

#include "controls/control_widgets.h"
#include "controls/dialog_builder.h"
#include "controls/dialog_init.h"
#include "layer/controls.h"
#include "small_dialog.h"

using namespace small_dialog;

namespace {

// The id's low byte and then its high byte head each record, so one function fills either combo
// box with the same two items.
std::vector<BYTE> TwoItems(int id) {
    // "one" and "two", as the dialog-initialisation data stores them.
    return {static_cast<BYTE>(id),
            static_cast<BYTE>(id >> 8),
            0x03,
            0x04,
            4,
            0,
            0,
            0,
            'o',
            'n',
            'e',
            0,
            static_cast<BYTE>(id),
            static_cast<BYTE>(id >> 8),
            0x03,
            0x04,
            4,
            0,
            0,
            0,
            't',
            'w',
            'o',
            0,
            0,
            0};
}

class ControlBehaviour : public ::testing::Test {
protected:
    // Order matters here. The dialog is shown first, then both lists are filled, then the fixed
    // combo is wrapped, and last the notes are cleared. Clearing last keeps set-up messages out of
    // every test's expectations.
    void SetUp() override {
        ShowActive(m_dialog);
        ASSERT_TRUE(AfxApplyDialogInit(m_dialog.m_hWnd, TwoItems(kComboFixed)));
        ASSERT_TRUE(AfxApplyDialogInit(m_dialog.m_hWnd, TwoItems(kComboScrolling)));
        ASSERT_TRUE(m_combo.SubclassWindow(Widget(m_dialog, kComboFixed)));
        m_dialog.m_notes.clear();
    }

    // Returns a combo box's line edit, or the widget itself when it is a line edit. For any other
    // kind of widget, both casts give null.
    QLineEdit* Field(int id) {
        QWidget* w = Widget(m_dialog, id);
        auto* combo = qobject_cast<QComboBox*>(w);
        return combo != nullptr ? combo->lineEdit() : qobject_cast<QLineEdit*>(w);
    }

    // Reads the text through the window-message path, so the result is what a program would see,
    // not the widget's text read directly.
    std::string Text(int id) {
        CString text;
        m_dialog.GetDlgItem(id)->GetWindowText(text);
        return text.str();
    }

    CRecordingDialog m_dialog;
    CComboBox m_combo;
};

TEST_F(ControlBehaviour, ProgrammaticSelectionShowsTheItemAndRaisesNothing) {
    EXPECT_EQ(m_combo.SetCurSel(1), 1);
    EXPECT_EQ(m_combo.GetCurSel(), 1);
    EXPECT_EQ(Text(kComboFixed), "two");
    // An index past the two items fails with CB_ERR, and it also clears both the selection and the
    // shown text.
    EXPECT_EQ(m_combo.SetCurSel(5), CB_ERR);
    EXPECT_EQ(m_combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(Text(kComboFixed), "");
    EXPECT_TRUE(m_dialog.m_notes.empty());
}

TEST_F(ControlBehaviour, PickingFromTheListTellsTheParent) {
    auto* combo = qobject_cast<QComboBox*>(Widget(m_dialog, kComboFixed));
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    const QRect item = list->visualRect(list->model()->index(1, 0));
    // A click on item 1 in the open popup selects it and sends exactly one CBN_SELCHANGE.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
    EXPECT_EQ(m_combo.GetCurSel(), 1);
    EXPECT_EQ(Text(kComboFixed), "two");
    EXPECT_EQ(m_dialog.m_notes, (Notes{{kComboFixed, CBN_SELCHANGE}}));
    // The arrow keys pick too.
    Field(kComboFixed)->setFocus();
    QTest::keyClick(Field(kComboFixed), Qt::Key_Up);
    EXPECT_EQ(m_combo.GetCurSel(), 0);
    EXPECT_EQ(m_dialog.m_notes,
              (Notes{{kComboFixed, CBN_SELCHANGE}, {kComboFixed, CBN_SELCHANGE}}));
}

// Each roll sends one wheel notch downward, -120, to the middle of the combo box. When another
// field has the focus, the selection stays at 0 and no note is sent. Once the combo box has the
// focus, it moves to 1.
TEST_F(ControlBehaviour, TheWheelPicksOnlyInTheFocusedList) {
    m_combo.SetCurSel(0);
    QWidget* combo = Widget(m_dialog, kComboFixed);
    const auto roll = [combo]() {
        const QPointF at(combo->width() / 2.0, combo->height() / 2.0);
        QWheelEvent wheel(at, combo->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
    };
    Field(kEditWide)->setFocus();
    roll();
    EXPECT_EQ(m_combo.GetCurSel(), 0);
    EXPECT_TRUE(m_dialog.m_notes.empty());
    Field(kComboFixed)->setFocus();
    roll();
    EXPECT_EQ(m_combo.GetCurSel(), 1);
    EXPECT_EQ(m_dialog.m_notes, (Notes{{kComboFixed, CBN_SELCHANGE}}));
}

TEST_F(ControlBehaviour, TypingIntoAListsFieldLeavesItWithoutSelectionAndNoSelectionChange) {
    m_combo.SetCurSel(0);
    Field(kComboFixed)->setFocus();
    Field(kComboFixed)->selectAll();
    // Even the text of an item picks nothing, also when the field loses the focus. Each
    // typed character tells the parent of the edit, never of a selection change.
    QTest::keyClicks(Field(kComboFixed), "two");
    // Tab goes to whichever widget has the focus, which moves the focus out of the combo's field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(Text(kComboFixed), "two");
    EXPECT_EQ(m_combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(m_dialog.m_notes, (Notes{{kComboFixed, CBN_EDITCHANGE},
                                       {kComboFixed, CBN_EDITCHANGE},
                                       {kComboFixed, CBN_EDITCHANGE}}));
}

TEST_F(ControlBehaviour, FieldsThatDoNotScrollStopTakingCharactersWhenFull) {
    const std::string longText(60, '9');
    struct Case {
        int id;
        bool scrolls;
    };
    // Only the fixed-width combo and the narrow edit refuse typing once full. The other two take
    // all 60 characters.
    for (const Case& c : {Case{kComboFixed, false}, Case{kComboScrolling, true},
                          Case{kEditNarrow, false}, Case{kEditWide, true}}) {
        QLineEdit* field = Field(c.id);
        field->setFocus();
        QTest::keyClicks(field, QString::fromStdString(longText));
        const std::string typed = Text(c.id);
        if (c.scrolls) {
            EXPECT_EQ(typed, longText) << c.id;
        } else {
            EXPECT_LT(typed.size(), longText.size()) << c.id;
            EXPECT_GT(typed.size(), 2u) << c.id;
            // The cast relies on every field in the template being an AfxLineEdit. TextFits then
            // confirms that the text is full: one more "9" would not fit.
            auto* edit = static_cast<AfxLineEdit*>(field);
            EXPECT_TRUE(edit->TextFits(field->text())) << c.id;
            EXPECT_FALSE(edit->TextFits(field->text() + "9")) << c.id;
            // Deleting still works, and then there is room again.
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClick(field, Qt::Key_1);
            EXPECT_EQ(Text(c.id), typed.substr(0, typed.size() - 1) + "1") << c.id;
        }
        // A text set by message is never cut.
        m_dialog.GetDlgItem(c.id)->SetWindowText(longText.c_str());
        EXPECT_EQ(Text(c.id), longText) << c.id;
    }
}

TEST_F(ControlBehaviour, EnterAndSpacePressTheFocusedPushButton) {
    QWidget* go = Widget(m_dialog, kButtonGo);
    go->setFocus();
    // Return, Space and a mouse click each send one BN_CLICKED, giving three notes in total.
    QTest::keyClick(go, Qt::Key_Return);
    QTest::keyClick(go, Qt::Key_Space);
    QTest::mouseClick(go, Qt::LeftButton);
    EXPECT_EQ(m_dialog.m_notes,
              (Notes{{kButtonGo, BN_CLICKED}, {kButtonGo, BN_CLICKED}, {kButtonGo, BN_CLICKED}}));
}

TEST_F(ControlBehaviour, EnterInAFieldPressesOnlyADefaultButton) {
    QLineEdit* field = Field(kEditWide);
    field->setFocus();
    // The note carries IDOK, not the field's id, because Enter goes to the default button.
    QTest::keyClick(field, Qt::Key_Return);
    // The dialog's default button is OK, which ends the dialog.
    EXPECT_EQ(m_dialog.m_notes, (Notes{{IDOK, BN_CLICKED}}));
}

TEST_F(ControlBehaviour, EscapeAndTheCloseBoxAskTheDialogToCancel) {
    QTest::keyClick(Field(kEditWide), Qt::Key_Escape);
    // Escape in a field and WM_CLOSE both arrive as a click on IDCANCEL.
    m_dialog.SendMessage(WM_CLOSE);
    EXPECT_EQ(m_dialog.m_notes, (Notes{{IDCANCEL, BN_CLICKED}, {IDCANCEL, BN_CLICKED}}));
    EXPECT_NE(m_dialog.m_hWnd, nullptr);  // cancelling ends it; only its owner destroys it
}

TEST(Controls, CreatedDirectlyTheyAnswerTheirMessages) {
    CRecordingDialog parent;
    ASSERT_TRUE(parent.CreateIndirect(&kTemplate));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | CBS_SORT,
                             RECT{0, 0, 100, 200}, &parent, 300));
    // With CBS_SORT, AddString returns the sorted position. "Apple" goes before "pear" at 0, and
    // "fig" lands between them at 1.
    EXPECT_EQ(combo.AddString("pear"), 0);
    EXPECT_EQ(combo.AddString("Apple"), 0);
    EXPECT_EQ(combo.AddString("fig"), 1);
    EXPECT_EQ(combo.GetCount(), 3);
    // The 200 of the rectangle is not the shown height: the control ends up shorter.
    EXPECT_LT(combo.m_hWnd->height(), 200);
    CButton check;
    ASSERT_TRUE(check.Create("Check", WS_VISIBLE | BS_CHECKBOX, RECT{0, 0, 80, 20}, &parent, 301));
    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    // A plain (not automatic) check box leaves checking to its parent.
    QTest::mouseClick(check.m_hWnd, Qt::LeftButton);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    EXPECT_EQ(parent.m_notes, (Notes{{301, BN_CLICKED}}));
    CStatic label;
    ASSERT_TRUE(label.Create("Label :", WS_VISIBLE | SS_LEFT, RECT{0, 0, 80, 20}, &parent));
    char buffer[4];
    // With a 4-byte buffer, three characters and the terminator are copied, and the count returned
    // excludes the terminator.
    EXPECT_EQ(label.GetWindowText(buffer, 4), 3);
    EXPECT_STREQ(buffer, "Lab");
}

}  // namespace
