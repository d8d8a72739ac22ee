// The About box, run modally over the main window and closed by the user's keys and
// clicks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "layer/app.h"
#include "layer/frame_wnd.h"
#include "res/resources.h"
#include "shell/about_dialog.h"
#include "tests/support/modal_driver.h"

namespace {

// One way a user closes the About box, paired with the DoModal result that way must produce; the
// name also labels the test instance.
struct CloseCase {
    const char* name;
    std::function<void(QDialog*)> close;
    INT_PTR result;
};

// Lets gtest print a case by its name in failure messages rather than as raw bytes of the struct
// and its std::function.
void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

// Returns the first push button whose text is exactly "OK", or nullptr if the dialog has none.
QPushButton* OkButton(QDialog* dialog) {
    for (auto* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == "OK") {
            return button;
        }
    }
    return nullptr;
}

class AboutBox : public ::testing::TestWithParam<CloseCase> {
protected:
    // The frame is shown and set as the application's main window before any test runs DoModal, so
    // the dialog has a visible window to be owned by and centred over.
    void SetUp() override {
        AfxSetResources(QuarvelResources());
        m_main = new CFrameWnd;
        ASSERT_TRUE(m_main->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, RECT{100, 80, 700, 580}));
        m_main->ShowWindow(SW_SHOW);
        m_app.m_pMainWnd = m_main;
    }
    void TearDown() override {
        // Not as the main window: that would end the message loop of the next test.
        m_app.m_pMainWnd = nullptr;
        m_main->DestroyWindow();
    }

    CWinApp m_app{"Quarvel"};
    CFrameWnd* m_main = nullptr;
};

TEST_P(AboutBox, ClosesWithItsResultAndFreesTheMainWindow) {
    // The handler runs while DoModal is still blocked, so every check here sees the live dialog;
    // its last step closes the box, which is what lets DoModal return.
    ModalDriver driver({[&](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "About Quarvel");
        EXPECT_TRUE(dialog->isVisible());
        // Owned by the main window, which takes no input meanwhile, and centred over it.
        EXPECT_FALSE(m_main->IsWindowEnabled());
        EXPECT_TRUE(dialog->isEnabled());
        const QPoint offset =
            dialog->frameGeometry().center() - m_main->m_hWnd->frameGeometry().center();
        // The dialog's frame is unknown until it is first shown: allow its border.
        EXPECT_LE(offset.manhattanLength(), 6);
        QPushButton* ok = OkButton(dialog);
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isDefault());
        GetParam().close(dialog);
    }});
    // After DoModal returns: the handler must have run, the main window must take input again, no
    // modal may remain, and the dialog's window handle must be cleared.
    CAboutDialog about;
    EXPECT_EQ(about.DoModal(), GetParam().result);
    EXPECT_TRUE(driver.AllDone());
    EXPECT_TRUE(m_main->IsWindowEnabled());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(about.m_hWnd, nullptr);
}

// Each instance is named by its case, for example
// Ways/AboutBox.ClosesWithItsResultAndFreesTheMainWindow/Escape.
INSTANTIATE_TEST_SUITE_P(
    Ways, AboutBox,
    ::testing::Values(CloseCase{"Enter",
                                [](QDialog* d) {
                                    // Keys go to the focused child if there is one; Return reaches
                                    // the default OK button, giving IDOK.
                                    QWidget* focus =
                                        d->focusWidget() != nullptr ? d->focusWidget() : d;
                                    QTest::keyClick(focus, Qt::Key_Return);
                                },
                                IDOK},
                      CloseCase{"Escape",
                                [](QDialog* d) {
                                    // Escape rejects the dialog, so DoModal gives IDCANCEL, the
                                    // same as the close box.
                                    QWidget* focus =
                                        d->focusWidget() != nullptr ? d->focusWidget() : d;
                                    QTest::keyClick(focus, Qt::Key_Escape);
                                },
                                IDCANCEL},
                      CloseCase{"OkButton",
                                [](QDialog* d) { QTest::mouseClick(OkButton(d), Qt::LeftButton); },
                                IDOK},
                      CloseCase{"CloseBox", [](QDialog* d) { d->close(); }, IDCANCEL}),
    [](const ::testing::TestParamInfo<CloseCase>& row) { return std::string(row.param.name); });

}  // namespace
