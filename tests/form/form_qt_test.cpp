// The form on Qt: what a screen reader reads of its fields, and how the view scrolls a form
// larger than itself (a QScrollArea). The Win32 form's own checks are in form_win32_test.cpp.
#include <QAccessible>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include "form_fixture.h"

namespace {

QWidget* Widget(const FormTest& form, int id) {
    return form.Control(id)->m_hWnd;
}

TEST_F(FormTest, FieldsCarryTheNamesOfTheirLabels) {
    // The clock-source list has no label of its own ("Input Clock :" captions the clock
    // field between the two): its name comes from the resources.
    const struct {
        int id;
        const char* name;
        const char* label;
    } kNames[] = {
        {IDC_EDIT_CLOCK, "Input Clock :", "Input Clock :"},
        {IDC_COMBO_CLOCK, "Clock source", nullptr},
        {IDC_EDIT_MMCRH, "MMCRH value (HEX) :", "MMCRH value (HEX) :"},
        {IDC_COMBO_BAUD, "Fixed Baud Rate :", "Fixed Baud Rate :"},
        {IDC_EDIT_BCR, "BCR value (HEX) :", "BCR value (HEX) :"},
        {IDC_EDIT_BAUD, "Baud Rate :", "Baud Rate :"},
        {IDC_EDIT_CDV, "CDV (HEX) :", "CDV (HEX) :"},
    };
    for (const auto& expected : kNames) {
        // The field's own name, and the label related to it.
        EXPECT_EQ(Widget(*this, expected.id)->accessibleName().toStdString(), expected.name)
            << expected.id;
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(Widget(*this, expected.id));
        ASSERT_NE(accessible, nullptr) << expected.id;
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), expected.name) << expected.id;
        std::vector<std::string> labels;
        for (const auto& [other, relation] : accessible->relations(QAccessible::Label)) {
            labels.push_back(other->text(QAccessible::Name).toStdString());
        }
        EXPECT_EQ(labels, expected.label != nullptr ? std::vector<std::string>{expected.label}
                                                    : std::vector<std::string>{})
            << expected.id;
    }
}

TEST_F(FormTest, TheFrameShrinksToTheFormAndScrollsWhenSmaller) {
    auto* area = qobject_cast<QScrollArea*>(m_view->m_hWnd);
    ASSERT_NE(area, nullptr);
    const CSize total = m_view->GetTotalSize();
    EXPECT_EQ(area->widget()->size(), QSize(total.cx, total.cy));
    // The generous frame was made smaller until the view fits the form exactly.
    EXPECT_EQ(m_view->m_hWnd->size(), QSize(total.cx, total.cy));
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    // Made smaller than the form, the view scrolls; the form keeps its layout.
    const QRect editBefore = Widget(*this, IDC_EDIT_BCR)->geometry();
    m_frame->m_hWnd->resize(m_frame->m_hWnd->width() - 100, m_frame->m_hWnd->height() - 100);
    QApplication::processEvents();
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    EXPECT_EQ(Widget(*this, IDC_EDIT_BCR)->geometry(), editBefore);
    // Shrink only: the next initial update does not make the frame larger again.
    const QSize small = m_frame->m_hWnd->size();
    InitialUpdateAgain();
    QApplication::processEvents();
    EXPECT_EQ(m_frame->m_hWnd->size(), small);
}

}  // namespace
