// The two lists on Qt, dropped down by a click on their arrow: each fills the height that the
// form's template gives it below its field, in rows one line of the form's font high.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QTest>

#include "controls/dialog_builder.h"
#include "form_fixture.h"
#include "res/resources.h"

namespace {

const DialogItemTemplate& TemplateItem(int id) {
    for (const DialogItemTemplate& item : kCalculatorForm.items) {
        if (item.id == id) {
            return item;
        }
    }
    throw std::runtime_error("no control " + std::to_string(id));
}

// Drops the list down as the user does: a click on the arrow at the right of the field.
QAbstractItemView* DropDown(QComboBox* combo) {
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier,
                      QPoint(combo->width() - 4, combo->height() / 2));
    QAbstractItemView* list = combo->view();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    return list;
}

TEST_F(FormTest, DroppedListsFillTheirTemplateHeightInRowsOfOneLine) {
    const DialogBaseUnits units = AfxDialogBaseUnits(AfxDialogFont(kCalculatorForm));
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
        auto* combo = qobject_cast<QComboBox*>(Control(expected.id)->m_hWnd);
        ASSERT_NE(combo, nullptr);
        ASSERT_EQ(combo->count(), expected.items);
        const int line = QFontMetrics(combo->font()).height();
        const int top = combo->mapToGlobal(QPoint(0, 0)).y();
        const int templateBottom = top + units.ToPixelsY(TemplateItem(expected.id).cy);

        QAbstractItemView* list = DropDown(combo);
        QWidget* popup = list->window();
        ASSERT_TRUE(popup->isVisible());
        // Below the field, down to the template's height, whole rows only.
        const QRect dropped = popup->frameGeometry();
        EXPECT_EQ(dropped.top(), top + combo->height());
        EXPECT_LE(dropped.bottom() + 1, templateBottom);
        EXPECT_GT(dropped.bottom() + 1 + line, templateBottom);
        EXPECT_EQ(list->viewport()->height() % line, 0);

        int shown = 0;
        for (int row = 0; row < combo->count(); ++row) {
            const QRect item = list->visualRect(list->model()->index(row, 0));
            EXPECT_EQ(item.height(), line) << row;
            shown += list->viewport()->rect().contains(item) ? 1 : 0;
        }
        EXPECT_EQ(shown, std::min(combo->count(), list->viewport()->height() / line));
        EXPECT_EQ(list->verticalScrollBar()->isVisible(), expected.scrolls);
        if (!expected.scrolls) {
            EXPECT_EQ(shown, combo->count());  // "other clock" too
        } else {
            EXPECT_LT(shown, combo->count());
        }
        QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([popup]() { return !popup->isVisible(); }));
    }
}

}  // namespace
