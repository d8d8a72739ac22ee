// Print, print-direct, print to file and Print Setup on a real print queue: a private
// CUPS scheduler with a PDF printer, whose PDFs are counted and looked at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "layer/afx_ids.h"
#include "tests/support/modal_driver.h"
#include "tests/support/pdf_check.h"
#include "tests/support/test_printer_server.h"
#include "tests/support/test_window.h"

namespace {

// These are the calls the test view records for a one-page job. The page-2 prepare that stops the
// job ends it after printing page 1.
const std::vector<std::string> kOnePage = {"prepare",          "begin", "prepareDC 1", "print 1",
                                           "prepareDC 2 stop", "end"};
// With a range starting at page 2, the first prepare stops the job and nothing is printed.
const std::vector<std::string> kNoPage = {"prepare", "begin", "prepareDC 2 stop", "end"};
// What the user is told after a job whose page range holds no page.
const std::string kNothingPrinted =
    "There are no pages to print in the chosen range. Nothing was printed.";

// The box that says nothing was printed: its text, when it is an information box; closed
// with OK.
std::string ReadNothingPrinted(QWidget* box) {
    // The text is returned bare only for an information QMessageBox. Otherwise it gets a prefix,
    // so a comparison with kNothingPrinted fails and shows what was said.
    auto* messageBox = qobject_cast<QMessageBox*>(box);
    const bool information =
        messageBox != nullptr && messageBox->icon() == QMessageBox::Information;
    const std::string text = MessageText(box);
    PressButton(box, "OK");
    return information ? text : "not an information box: " + text;
}

// This finds a child by object name and returns nullptr when there is none.
template <typename T>
T* Child(QWidget* parent, const char* name) {
    return parent->findChild<T*>(QString::fromLatin1(name));
}

// In the print dialog: pages from `from` to the end.
void ChoosePagesFrom(QWidget* dialog, int from) {
    // The range button must be chosen before the From box takes effect. Selecting all first makes
    // the typed number replace the old value rather than extend it.
    QTest::mouseClick(Child<QRadioButton>(dialog, "printRange"), Qt::LeftButton);
    QSpinBox* fromBox = Child<QSpinBox>(dialog, "from");
    fromBox->selectAll();
    QTest::keyClicks(fromBox, QString::number(from));
}

// This steps down from the first entry by keyboard until the name matches. If no entry matches,
// the last one is left chosen.
void ChoosePrinter(QWidget* dialog, const QString& printer) {
    auto* printers = Child<QComboBox>(dialog, "printers");
    printers->setFocus();
    QTest::keyClick(printers, Qt::Key_Home);
    while (printers->currentText() != printer && printers->currentIndex() + 1 < printers->count()) {
        QTest::keyClick(printers, Qt::Key_Down);
    }
}

class Printing : public ::testing::Test {
protected:
    // The test skips without the private scheduler or the PDF tools. Clearing the output and
    // noting the job count scopes PDF and job counts to this test.
    void SetUp() override {
        TestPrinterServer& server = TestPrinterServer::Instance();
        if (!server.available()) {
            GTEST_SKIP() << server.why();
        }
        if (!PdfToolsAvailable()) {
            GTEST_SKIP() << "poppler-utils (pdfinfo, pdftoppm) are not installed";
        }
        server.ClearOutput();
        m_jobsBefore = server.JobCount();
    }

    // This is the number of queue jobs since SetUp, so earlier tests' jobs do not count.
    int NewJobs() const { return TestPrinterServer::Instance().JobCount() - m_jobsBefore; }

    int m_jobsBefore = 0;
    TestWindow m_window;
};

TEST_F(Printing, PrintDirectPrintsOneBlankPageOnTheDefaultPrinterWithoutADialog) {
    bool mainEnabledWhilePrinting = true;
    bool cancelOffered = false;
    // This runs while the job prints. It records whether the frame is still enabled and whether a
    // visible printing dialog offers Cancel.
    m_window.m_view->m_duringPrint = [&] {
        mainEnabledWhilePrinting = m_window.m_frame->IsWindowEnabled() != FALSE;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == "AfxPrintingDialog" && top->isVisible()) {
                for (QAbstractButton* button : top->findChildren<QAbstractButton*>()) {
                    cancelOffered = cancelOffered || button->text() == "Cancel";
                }
            }
        }
    };
    // Any modal would be closed and its title recorded. An empty title list proves print-direct
    // showed no dialog.
    ModalDriver noDialog({[](QWidget* modal) { modal->close(); }});
    m_window.Command(ID_FILE_PRINT_DIRECT);
    EXPECT_TRUE(noDialog.Titles().empty());
    EXPECT_EQ(m_window.m_view->m_calls, kOnePage);
    EXPECT_FALSE(mainEnabledWhilePrinting);
    EXPECT_TRUE(cancelOffered);
    // The frame is enabled again once the job ends.
    EXPECT_TRUE(m_window.m_frame->IsWindowEnabled());

    const QStringList pdfs = TestPrinterServer::Instance().FinishedPdfs();
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_EQ(PdfPageCount(pdfs.first()), 1);
    EXPECT_TRUE(PdfIsBlank(pdfs.first()));
    // The PDF printer names its file after the job, which is the document's title.
    EXPECT_TRUE(QFileInfo(pdfs.first()).fileName().startsWith("Untitled"))
        << pdfs.first().toStdString();
    EXPECT_EQ(NewJobs(), 1);
}

TEST_F(Printing, ThePrintDialogOffersAllPagesWithoutSelectionAndPrintsOnePage) {
    bool allPages = false;
    int minPage = 0;
    int maxPage = 0;
    bool selectionOffered = true;
    // The dialog's state is read before Print is pressed, because pressing it closes the dialog.
    ModalDriver driver({[&](QWidget* dialog) {
        allPages = Child<QRadioButton>(dialog, "printAll")->isChecked();
        minPage = Child<QSpinBox>(dialog, "from")->minimum();
        maxPage = Child<QSpinBox>(dialog, "to")->maximum();
        auto* selection = Child<QRadioButton>(dialog, "printSelection");
        // Selection counts as offered only if the button exists, shows and is enabled.
        selectionOffered =
            selection != nullptr && selection->isVisibleTo(dialog) && selection->isEnabled();
        PressButton(dialog, "&Print");
    }});
    m_window.Command(ID_FILE_PRINT);
    ASSERT_TRUE(driver.AllDone());
    EXPECT_EQ(driver.Titles(), std::vector<std::string>{"Print"});
    EXPECT_TRUE(allPages);
    EXPECT_EQ(minPage, 1);
    // The To box allows up to 65535 while the From box starts at 1.
    EXPECT_EQ(maxPage, 65535);
    EXPECT_FALSE(selectionOffered);
    EXPECT_EQ(m_window.m_view->m_calls, kOnePage);
    const QStringList pdfs = TestPrinterServer::Instance().FinishedPdfs();
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_EQ(PdfPageCount(pdfs.first()), 1);
    EXPECT_TRUE(PdfIsBlank(pdfs.first()));
}

TEST_F(Printing, ARangeFromPageTwoGivesNoPageAndNoJob) {
    std::string said;
    ModalDriver driver({[&](QWidget* dialog) {
                            ChoosePagesFrom(dialog, 2);
                            PressButton(dialog, "&Print");
                        },
                        [&](QWidget* box) { said = ReadNothingPrinted(box); }});
    m_window.Command(ID_FILE_PRINT);
    ASSERT_TRUE(driver.AllDone());
    // The print dialog comes first, then the message box, captioned with the application's name.
    EXPECT_EQ(driver.Titles(), (std::vector<std::string>{"Print", "Quarvel"}));
    EXPECT_EQ(said, kNothingPrinted);
    EXPECT_EQ(m_window.m_view->m_calls, kNoPage);
    EXPECT_TRUE(TestPrinterServer::Instance().FinishedPdfs().isEmpty());
    // A job with no page never reaches the queue.
    EXPECT_EQ(NewJobs(), 0);
}

// Printing to a file writes that file alone; a job without pages, or one that is
// cancelled, leaves a file already there as it was.
TEST_F(Printing, PrintToFileWritesOnlyTheChosenFile) {
    QTemporaryDir dir;
    const QString target = dir.filePath("out.pdf");
    // Each case sets the From page, whether to cancel from the printing dialog, and the pages
    // expected in the file.
    struct Case {
        const char* what;
        int fromPage;  // 0: all pages
        bool cancel;
        int pages;  // -1: the old file stays
    };
    const Case cases[] = {
        {"all pages", 0, false, 1},
        {"from page 2", 2, false, -1},
        {"cancelled while printing", 0, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For the cases that must leave the old file, it is written first so its bytes can be
        // compared afterwards.
        if (c.pages < 0) {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
            old.write("old bytes");
        }
        m_window.m_view->m_calls.clear();
        // For the cancel case, this presses Cancel in the printing dialog while the page is
        // printed.
        m_window.m_view->m_duringPrint = [&] {
            if (!c.cancel) {
                return;
            }
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->objectName() == "AfxPrintingDialog" && top->isVisible()) {
                    PressButton(top, "Cancel");
                }
            }
        };
        std::vector<ModalDriver::Step> steps = {[&](QWidget* dialog) {
            ChoosePrintToFile(dialog, target);
            if (c.fromPage != 0) {
                ChoosePagesFrom(dialog, c.fromPage);
            }
            PressButton(dialog, "&Print");
        }};
        // The replace question comes only when the file already exists, so only these cases get a
        // step for it.
        if (c.pages < 0) {
            // The dialog asks before it lets a file already there be replaced.
            steps.push_back([](QWidget* question) { PressButton(question, "&Yes"); });
        }
        std::string said;
        // Only a range past the last page brings the nothing-printed box, so only then is a step
        // added for it.
        if (c.fromPage > 1) {
            steps.push_back([&](QWidget* box) { said = ReadNothingPrinted(box); });
        }
        ModalDriver driver(steps);
        m_window.Command(ID_FILE_PRINT);
        ASSERT_TRUE(driver.AllDone());
        EXPECT_EQ(said, c.fromPage > 1 ? kNothingPrinted : "");
        // Only out.pdf in the folder means no temporary or extra file was left, hidden ones
        // included.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf"});
        if (c.pages < 0) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), "old bytes");
        } else {
            EXPECT_EQ(PdfPageCount(target), c.pages);
            EXPECT_TRUE(PdfIsBlank(target));
        }
    }
    // Printing to a file adds no queue job in any of the three cases.
    EXPECT_EQ(NewJobs(), 0);
}

TEST_F(Printing, WithoutAPrinterPrintDirectShowsThePrintDialog) {
    TestPrinterServer& server = TestPrinterServer::Instance();
    // The printer is removed so that no printer is installed.
    ASSERT_TRUE(server.RemovePrinter("QuarvelPDF"));
    ModalDriver driver({[&](QWidget* dialog) { PressButton(dialog, "Cancel"); }});
    m_window.Command(ID_FILE_PRINT_DIRECT);
    // The result is saved before the printer is re-added, so an assert that returns early cannot
    // leave it removed for later tests.
    const bool done = driver.AllDone();
    ASSERT_TRUE(server.AddPrinter("QuarvelPDF", true));
    ASSERT_TRUE(done);
    EXPECT_EQ(driver.Titles(), std::vector<std::string>{"Print"});
    // Cancelling the dialog stops the job after prepare, before begin.
    EXPECT_EQ(m_window.m_view->m_calls, std::vector<std::string>{"prepare"});
    EXPECT_TRUE(server.FinishedPdfs().isEmpty());
}

// Without a printer Print Setup says so and still sets the paper, which the print dialog of a
// later job starts from; and the paper choice is no printer: Print without a dialog still asks.
TEST_F(Printing, PrintSetupWithoutAPrinterSaysSoAndSetsThePaper) {
    TestPrinterServer& server = TestPrinterServer::Instance();
    ASSERT_TRUE(server.RemovePrinter("QuarvelPDF"));
    QString notice;
    int paperSizes = 0;
    ModalDriver setup({[&](QWidget* dialog) {
        // The notice is read only if that label exists and shows.
        if (auto* label = Child<QLabel>(dialog, "AfxNoPrinters"); label && label->isVisible()) {
            notice = label->text();
        }
        auto* sizes = Child<QComboBox>(dialog, "pageSizeCombo");
        ASSERT_NE(sizes, nullptr);
        paperSizes = sizes->count();
        sizes->setFocus();
        QTest::keyClick(sizes, Qt::Key_Home);
        // This steps down until a size starting with "Letter" is chosen, or the list ends.
        while (!sizes->currentText().startsWith("Letter") &&
               sizes->currentIndex() + 1 < sizes->count()) {
            QTest::keyClick(sizes, Qt::Key_Down);
        }
        // On the button's circle: the button reaches further than its circle and text.
        auto* landscape = Child<QRadioButton>(dialog, "landscape");
        QTest::mouseClick(landscape, Qt::LeftButton, Qt::NoModifier,
                          QPoint(landscape->height() / 2, landscape->height() / 2));
        PressButton(dialog, "OK");
    }});
    m_window.Command(ID_FILE_PRINT_SETUP);
    // The result is saved, as at 807, so the printer is put back before any assert can end the
    // test.
    const bool setupDone = setup.AllDone();

    QPageLayout offered;
    ModalDriver print({[&](QWidget* dialog) {
        // The layout the print dialog starts from shows whether the paper chosen in setup carried
        // over.
        if (auto* printDialog = qobject_cast<QPrintDialog*>(dialog)) {
            offered = printDialog->printer()->pageLayout();
        }
        PressButton(dialog, "Cancel");
    }});
    // Print Setup chose paper, not a printer, so print-direct still opens the print dialog.
    m_window.Command(ID_FILE_PRINT_DIRECT);
    const bool printDone = print.AllDone();
    ASSERT_TRUE(server.AddPrinter("QuarvelPDF", true));

    ASSERT_TRUE(setupDone);
    EXPECT_EQ(setup.Titles(), std::vector<std::string>{"Print Setup"});
    EXPECT_EQ(notice, "No printers are installed.");
    EXPECT_GT(paperSizes, 1);
    ASSERT_TRUE(printDone);
    EXPECT_EQ(print.Titles(), std::vector<std::string>{"Print"});
    EXPECT_EQ(offered.orientation(), QPageLayout::Landscape);
    // Letter and landscape are the two choices made in setup above.
    EXPECT_EQ(offered.pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(m_window.m_view->m_calls, std::vector<std::string>{"prepare"});
    EXPECT_TRUE(server.FinishedPdfs().isEmpty());
}

TEST_F(Printing, PrintSetupChoosesThePrinterForLaterJobs) {
    TestPrinterServer& server = TestPrinterServer::Instance();
    // A second printer is added so setup has a printer to choose other than QuarvelPDF.
    ASSERT_TRUE(server.AddPrinter("QuarvelPDF2", false));
    ModalDriver driver({[&](QWidget* dialog) {
        ChoosePrinter(dialog, "QuarvelPDF2");
        PressButton(dialog, "OK");
    }});
    m_window.Command(ID_FILE_PRINT_SETUP);
    ASSERT_TRUE(driver.AllDone());
    EXPECT_EQ(driver.Titles(), std::vector<std::string>{"Print Setup"});
    // After OK the application holds a printer for later jobs.
    ASSERT_NE(m_window.m_app->m_pPrinter, nullptr);

    m_window.Command(ID_FILE_PRINT_DIRECT);
    ASSERT_EQ(server.FinishedPdfs().size(), 1);
    const QStringList jobs = server.JobNames();
    ASSERT_FALSE(jobs.isEmpty());
    // Job names begin with the printer's name, so the last job shows print-direct used the printer
    // chosen in setup.
    EXPECT_TRUE(jobs.last().startsWith("QuarvelPDF2-")) << jobs.join(' ').toStdString();
    // Removing the second printer leaves only QuarvelPDF for later tests.
    server.RemovePrinter("QuarvelPDF2");
}

}  // namespace
