/*
 * Runs one print job for a view and shows its progress. The view is called in the usual order:
 * OnBeginPrinting, then OnPrepareDC and OnPrint for each page, then OnEndPrinting. The main window
 * is disabled meanwhile, and a Cancel dialog is polled between pages. FileOutput sends PDF output
 * to a temporary file that replaces the chosen file only when the whole job has succeeded. Any
 * failure ends in one warning box.
 */
#include "printing/print_job.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryFile>
#include <QVBoxLayout>
#include <climits>
#include <cstdio>

#include "layer/afx_ids.h"
#include "layer/app.h"
#include "layer/dc.h"
#include "layer/document.h"
#include "layer/message_box.h"
#include "layer/print_info.h"
#include "layer/view.h"
#include "printing/print_dialog.h"
#include "windows/window_class.h"

namespace {

// Shown while a job prints. It has no owner: the main window is disabled meanwhile,
// and a disabled owner would take the Cancel button with it.
class PrintingDialog : public QDialog {
public:
    PrintingDialog(const QString& title, const QString& printer) {
        setObjectName(QStringLiteral("AfxPrintingDialog"));
        setWindowTitle(QCoreApplication::applicationName());
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Printing"), this));
        layout->addWidget(new QLabel(title, this));
        layout->addWidget(
            new QLabel(printer.isEmpty() ? QString() : QStringLiteral("on ") + printer, this));
        m_page = new QLabel(this);
        layout->addWidget(m_page);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        layout->addWidget(cancel, 0, Qt::AlignHCenter);
        // Cancel only sets a flag. The print loop reads it after processing events, so a page
        // already being drawn is finished first.
        connect(cancel, &QPushButton::clicked, this, [this]() { m_cancelled = true; });
    }

    bool cancelled() const { return m_cancelled; }
    void setPage(UINT page) { m_page->setText(QStringLiteral("Page %1").arg(page)); }

protected:
    // The base reject is not called, so the dialog stays on screen until AfxRunPrintJob closes it.
    void reject() override { m_cancelled = true; }  // Escape and the close box cancel too

private:
    QLabel* m_page = nullptr;
    bool m_cancelled = false;
};

// Output to a file is written beside it under a temporary name and renamed at the end,
// so a cancelled or failed job leaves the old file as it was.
class FileOutput {
public:
    explicit FileOutput(QPrinter& printer) : m_printer(printer) {
        // For a printer, or a PDF without a file name, m_temp stays empty. Commit then returns
        // true and the destructor does nothing.
        if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
            return;
        }
        m_final = QFileInfo(printer.outputFileName()).absoluteFilePath();
        QTemporaryFile temp(QFileInfo(m_final).absolutePath() + QStringLiteral("/.print-XXXXXX"));
        // The file must outlive temp, which is destroyed at the end of this constructor. The
        // printer later writes over it by name. If open fails, output goes straight to the final
        // file.
        temp.setAutoRemove(false);
        if (temp.open()) {
            m_temp = temp.fileName();
            temp.close();
            printer.setOutputFileName(m_temp);
        }
    }
    FileOutput(const FileOutput&) = delete;
    FileOutput& operator=(const FileOutput&) = delete;
    // Reached with m_temp still set only when Commit did not succeed. The partial file is removed,
    // and the printer names the user's file again.
    ~FileOutput() {
        if (!m_temp.isEmpty()) {
            QFile::remove(m_temp);
            m_printer.setOutputFileName(m_final);
        }
    }

    // FALSE when the file cannot take the output's place.
    bool Commit() {
        if (m_temp.isEmpty()) {
            return true;
        }
        // The temporary file sits in the target's own folder, so one rename replaces the old file
        // in a single step.
        const bool done = std::rename(QFile::encodeName(m_temp).constData(),
                                      QFile::encodeName(m_final).constData()) == 0;
        if (done) {
            m_temp.clear();
            m_printer.setOutputFileName(m_final);
        }
        return done;
    }

private:
    QPrinter& m_printer;
    QString m_final;
    QString m_temp;
};

}  // namespace

void AfxRunPrintJob(CView* pView, CPrintInfo* pInfo) {
    QPrinter* printer = pInfo->m_pPD->GetPrinter();
    if (printer == nullptr) {
        return;
    }
    CString title = pView->GetDocument() != nullptr ? pView->GetDocument()->GetTitle() : CString();
    if (title.IsEmpty()) {
        title = AfxGetAppName();
    }
    printer->setDocName(AfxQString(title));

    QPainter painter;
    CDC dc(&painter, printer, TRUE);
    pView->OnBeginPrinting(&dc, pInfo);

    CWnd* main = AfxGetMainWnd();
    // The window is re-enabled later only when it was enabled here, so a window that was already
    // disabled stays disabled.
    const BOOL mainWasEnabled =
        main != nullptr && main->m_hWnd != nullptr && main->IsWindowEnabled();
    if (mainWasEnabled) {
        main->EnableWindow(FALSE);
    }
    // The label is read before FileOutput swaps in the temporary name, so it shows the user's file
    // name.
    PrintingDialog progress(AfxQString(title), printer->outputFormat() == QPrinter::PdfFormat
                                                   ? QFileInfo(printer->outputFileName()).fileName()
                                                   : printer->printerName());
    progress.show();
    QCoreApplication::processEvents();

    FileOutput output(*printer);
    bool started = false;
    bool failed = false;
    const UINT last = pInfo->GetToPage();
    for (pInfo->m_nCurPage = pInfo->GetFromPage(); pInfo->m_nCurPage <= last; ++pInfo->m_nCurPage) {
        // This is reset for every page, so OnPrepareDC can end the job early by clearing it.
        pInfo->m_bContinuePrinting = TRUE;
        pView->OnPrepareDC(&dc, pInfo);
        if (!pInfo->m_bContinuePrinting) {
            break;
        }
        progress.setPage(pInfo->m_nCurPage);
        QCoreApplication::processEvents();
        if (progress.cancelled()) {
            break;
        }
        // The job reaches the printer with its first page.
        if (!started) {
            // The job starts only when the first page is drawn. If the loop stops before that,
            // nothing is sent, and FileOutput's destructor removes the empty temporary file.
            if (!painter.begin(printer)) {
                failed = true;
                break;
            }
            started = true;
        } else if (!printer->newPage()) {
            failed = true;
            break;
        }
        pInfo->m_rectDraw = RECT{0, 0, printer->width(), printer->height()};
        pView->OnPrint(&dc, pInfo);
        QCoreApplication::processEvents();
        // When last is UINT_MAX, the test m_nCurPage <= last can never become false, so this break
        // ends that loop after the first printed page.
        if (progress.cancelled() || last == UINT_MAX) {
            break;
        }
    }
    const bool cancelled = progress.cancelled();
    if (started) {
        if (cancelled || failed) {
            // The job is abandoned before the painter ends, so an unfinished job is discarded
            // rather than completed.
            printer->abort();
        }
        painter.end();
        // A rename that fails after a complete job counts as a failure and shows the warning too.
        if (!cancelled && !failed && !output.Commit()) {
            failed = true;
        }
    }
    if (mainWasEnabled) {
        main->EnableWindow(TRUE);
    }
    pView->OnEndPrinting(&dc, pInfo);
    progress.close();
    // The warning comes after the main window is re-enabled and the progress dialog is closed.
    if (failed) {
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT, MB_OK | MB_ICONWARNING);
    }
}
