// Files and preview in the real program: the calculator's form, its main window and
// its application object, started as the program starts them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <utility>

#include "layer/afx_ids.h"
#include "layer/frame_wnd.h"
#include "layer/view.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "shell/quarvel_app.h"
#include "tests/support/in_process_app.h"
#include "tests/support/modal_driver.h"
#include "tests/support/test_printer_server.h"

namespace {

// All tests share one in-process program, made once in SetUpTestSuite and deleted in
// TearDownTestSuite, so a field a test types or a document it saves is still there when the next
// test starts.
class ProgramFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Preview takes the default printer; the test queue gives the machine one.
        TestPrinterServer::Instance();
        // s_quarvel is set before the assertion, so if Start fails the setup stops there and
        // TearDownTestSuite still deletes the object.
        s_quarvel = new QuarvelInProcess;
        ASSERT_TRUE(s_quarvel->Start());
    }
    static void TearDownTestSuite() { delete s_quarvel; }

    static QMainWindow* MainWindow() { return QuarvelMainWindow(); }
    // The form's fields are child controls of the frame's active view, so FieldText and TypeInto
    // find them by control id through it.
    static CView* View() { return dynamic_cast<CFrameWnd*>(theApp.m_pMainWnd)->GetActiveView(); }
    // Tests create any ModalDriver before calling Command, so it is already in place when the
    // command opens a dialog.
    static void Command(UINT id) { theApp.m_pMainWnd->SendMessage(WM_COMMAND, id, 0); }
    static std::string Caption() {
        CString text;
        theApp.m_pMainWnd->GetWindowText(text);
        return text.str();
    }
    static std::string FieldText(int id) {
        CString text;
        View()->GetDlgItem(id)->GetWindowText(text);
        return text.str();
    }
    // Ctrl+A then Backspace empties the field first, so typing "1234" into a clock field holding
    // "7372800" leaves "1234" and not the two joined. Keys go to the focus proxy when there is
    // one, because that is the widget that takes the typing.
    static void TypeInto(int id, const char* text) {
        QWidget* field = View()->GetDlgItem(id)->m_hWnd;
        QWidget* editor = field->focusProxy() != nullptr ? field->focusProxy() : field;
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
    }
    // Buttons are matched on their text with '&' markers removed, so "&Close" matches "Close";
    // gives nullptr when no button in the central widget matches.
    static QPushButton* PreviewButton(const char* text) {
        for (QPushButton* button : MainWindow()->centralWidget()->findChildren<QPushButton*>()) {
            if (button->text().remove('&') == QString::fromLatin1(text)) {
                return button;
            }
        }
        return nullptr;
    }
    // Nothing is written unless QUARVEL_SCREENSHOT_DIR is set.
    static void Screenshot(const char* name) {
        const QByteArray folder = qgetenv("QUARVEL_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            MainWindow()->grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(name));
        }
    }
    static QString Path(const char* name) { return s_quarvel->FilePath(QString::fromUtf8(name)); }

    static inline QuarvelInProcess* s_quarvel = nullptr;
};

TEST_F(ProgramFiles, PreviewShowsBlankSheetsAndGivesTheFormBackUnchanged) {
    if (!TestPrinterServer::Instance().available()) {
        GTEST_SKIP() << TestPrinterServer::Instance().why();
    }
    TypeInto(IDC_EDIT_CLOCK, "7372800");
    TypeInto(IDC_EDIT_BAUD, "19200");
    QWidget* form = MainWindow()->centralWidget();
    // Reset to 0 so that the later check for 2 shows it was the Two Page button that set it.
    theApp.m_nNumPreviewPages = 0;
    // The driver closes any modal window that appears; preview must open none, so its list of
    // titles must stay empty.
    ModalDriver noDialog({[](QWidget* modal) { modal->close(); }});
    Command(ID_FILE_PRINT_PREVIEW);
    ASSERT_TRUE(noDialog.Titles().empty());
    // During preview the central widget is replaced, and the form pointer kept above is used to
    // check that the same form comes back.
    ASSERT_EQ(MainWindow()->centralWidget()->objectName(), "AfxPreview");
    QTest::qWait(50);
    Screenshot("preview-1.png");
    QTest::mouseClick(PreviewButton("Two Page"), Qt::LeftButton);
    EXPECT_EQ(theApp.m_nNumPreviewPages, 2u);
    QTest::qWait(50);
    Screenshot("preview-2.png");
    EXPECT_FALSE(PreviewButton("Next Page")->isEnabled());
    QTest::mouseClick(PreviewButton("Close"), Qt::LeftButton);
    EXPECT_EQ(MainWindow()->centralWidget(), form);
    EXPECT_EQ(FieldText(IDC_EDIT_CLOCK), "7372800");
    EXPECT_EQ(FieldText(IDC_EDIT_BAUD), "19200");
}

TEST_F(ProgramFiles, SaveAsWritesZeroBytesAndNewAndOpenResetTheForm) {
    TypeInto(IDC_EDIT_CLOCK, "1234");
    // The lambda runs New and reads the clock field straight away, so clockDefault is whatever
    // value New gives, not the "1234" typed before it.
    const std::string clockDefault = [] {
        Command(ID_FILE_NEW);
        return FieldText(IDC_EDIT_CLOCK);
    }();
    ASSERT_NE(clockDefault, "1234");  // New puts the clock field back
    EXPECT_EQ(Caption(), "Untitled - Quarvel");

    TypeInto(IDC_EDIT_CLOCK, "1234");
    // The document is Untitled, so Save asks for a name with Save As, and the driver enters the
    // path there.
    ModalDriver save({[](QWidget* dialog) { EnterFileName(dialog, Path("baud-setup")); }});
    Command(ID_FILE_SAVE);
    ASSERT_TRUE(save.AllDone());
    EXPECT_EQ(save.Titles(), std::vector<std::string>{"Save As"});
    // The saved file has zero bytes: the form's values are not written into it, yet they stay on
    // screen.
    EXPECT_EQ(QFileInfo(Path("baud-setup")).size(), 0);
    EXPECT_EQ(Caption(), "baud-setup - Quarvel");
    EXPECT_EQ(FieldText(IDC_EDIT_CLOCK), "1234");  // saving leaves the form alone

    // The text file is not in the program's format; Open still takes it, shows its name in the
    // caption and resets the clock to the value New gives.
    QFile text(Path("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a Quarvel file at all\n");
    text.close();
    ModalDriver open({[](QWidget* dialog) { EnterFileName(dialog, Path("notes.txt")); }});
    Command(ID_FILE_OPEN);
    ASSERT_TRUE(open.AllDone());
    EXPECT_EQ(Caption(), "notes.txt - Quarvel");
    EXPECT_EQ(FieldText(IDC_EDIT_CLOCK), clockDefault);
}

}  // namespace
