/*
 * Builds the calculator form the way the program does and drives it through the ui driver. SetUp
 * installs the resources, creates a frame whose context names CQuarvelView, runs the initial
 * update and activates the frame. TearDown destroys the frame and settles. Each helper finds its
 * control by id through the view's GetDlgItem, so all of them need SetUp to have found the view.
 * Click and Key pass on the boxes that the driver reports.
 */
#include "form_fixture.h"

#include "layer/create_context.h"
#include "res/resources.h"

void FormTest::SetUp() {
    AfxSetResources(QuarvelResources());
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CQuarvelView);
    m_frame = new CFrameWnd;
    // Larger than the form, so that the initial update shrinks the frame to fit.
    ASSERT_TRUE(m_frame->Create(nullptr, "Quarvel", WS_OVERLAPPEDWINDOW, RECT{0, 0, 900, 800},
                                nullptr, nullptr, 0, &context));
    m_frame->InitialUpdateFrame(nullptr, TRUE);
    // dynamic_cast gives null when the active view is not a CQuarvelView, and the next assertion
    // then stops the test.
    m_view = dynamic_cast<CQuarvelView*>(m_frame->GetActiveView());
    ASSERT_NE(m_view, nullptr);
    ui::Activate(*m_frame);
}

void FormTest::TearDown() {
    // The frame may already be gone, for example if SetUp failed before Create.
    if (m_frame != nullptr && m_frame->m_hWnd != nullptr) {
        m_frame->DestroyWindow();  // the frame and the view delete themselves
    }
    // Lets the messages from the destruction run before the next test builds a new form.
    ui::Settle();
}

CWnd* FormTest::Control(int id) const {
    return m_view->GetDlgItem(id);
}

std::string FormTest::Text(int id) const {
    CString text;
    Control(id)->GetWindowText(text);
    return text.str();
}

bool FormTest::Checked(int id) const {
    return Control(id)->SendMessage(BM_GETCHECK) == BST_CHECKED;
}

FormState FormTest::State() const {
    return FormState{Text(IDC_EDIT_CLOCK),
                     Text(IDC_EDIT_MMCRH),
                     Text(IDC_EDIT_BAUD),
                     Text(IDC_EDIT_CDV),
                     Text(IDC_EDIT_BCR),
                     m_view->m_comboClock.GetCurSel(),
                     m_view->m_comboBaud.GetCurSel()};
}

std::vector<BoxSeen> FormTest::Click(int id) {
    return ui::Click(*Control(id));
}

void FormTest::Pick(int comboId, int index) {
    ui::Pick(*Control(comboId), index);
}

void FormTest::TypeInto(int id, const std::string& text) {
    ui::TypeInto(*Control(id), text);
}

std::vector<BoxSeen> FormTest::Key(ui::KeyStroke stroke) {
    return ui::Key(stroke);
}

void FormTest::Focus(int id) {
    Control(id)->SetFocus();
    ui::Settle();
}

int FormTest::FocusId() const {
    CWnd* item = ui::FocusedControl(*m_view);
    return item != nullptr ? item->GetDlgCtrlID() : 0;
}

std::vector<int> FormTest::TabCycle(unsigned modifiers) {
    std::vector<int> ids;
    // Stops after twelve presses, so a cycle that never returns to the clock list still ends. When
    // it does return, the clock list's id is the last entry.
    for (int i = 0; i < 12; ++i) {
        Key({VK_TAB, modifiers});
        ids.push_back(FocusId());
        if (ids.back() == IDC_COMBO_CLOCK) {
            break;
        }
    }
    return ids;
}

void FormTest::ExpectEnterInEachFieldPressesNothing(std::initializer_list<int> fields) {
    for (int field : fields) {
        Click(field);
        ASSERT_EQ(FocusId(), field);
        EXPECT_TRUE(Key({VK_RETURN}).empty()) << field;
        EXPECT_TRUE(Key({VK_RETURN, ui::kKeypad}).empty()) << field;
    }
}

void FormTest::InitialUpdateAgain() {
    m_frame->InitialUpdateFrame(nullptr, TRUE);
}
