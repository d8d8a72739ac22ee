/*
 * Runs one print job of a view on the printer that its print dialog holds. AfxRunPrintJob names
 * the job, disables the main window, shows a progress dialog, and hands AfxPrintPages a CDC and a
 * QtJobDevice that share one QPainter. For output to a file, the device paints into an in-memory
 * PDF that its output object receives only in FinishJob. Cancel reaches the job through a flag
 * that Cancelled reads.
 */
#include "printing/print_job.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "layer/afx_ids.h"
#include "layer/app.h"
#include "layer/dc.h"
#include "layer/document.h"
#include "layer/file.h"
#include "layer/message_box.h"
#include "layer/print_info.h"
#include "layer/view.h"
#include "printing/print_dialog.h"
#include "printing/print_file_output.h"
#include "printing/print_job_pages.h"
#include "windows/window_class.h"

namespace {

// Shown while a job prints. It has no owner: the main window is disabled meanwhile,
// and a disabled owner would take the Cancel button with it.
class PrintingDialog : public QDialog {
public:
    // The third label stays blank when no printer name is given, and the page label stays empty
    // until the first ShowPage.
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
        // Cancel only raises the flag; the dialog stays up, and the job learns of it at its next
        // Cancelled call.
        connect(cancel, &QPushButton::clicked, this, [this]() { m_cancelled = true; });
    }

    bool cancelled() const { return m_cancelled; }
    void setPage(UINT page) { m_page->setText(QStringLiteral("Page %1").arg(page)); }

protected:
    void reject() override { m_cancelled = true; }  // Escape and the close box cancel too

private:
    QLabel* m_page = nullptr;
    bool m_cancelled = false;
};

// The job on Qt's printer. Printing to a file paints the PDF in memory, and the file gets it only
// when the job has completed (AfxPrintFileOutput). (Qt's own PDF output to a file drops write
// errors, and a full disk left a cut-off file in place of the old one.)
class QtJobDevice : public AfxPrintJobDevice {
public:
    // The output name is made absolute when the device is built; output to a printer gets an empty
    // name.
    QtJobDevice(QPrinter& printer, QPainter& painter, PrintingDialog& progress)
        : m_printer(printer),
          m_painter(painter),
          m_progress(progress),
          m_output(
              printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()
                  ? CString(
                        QFile::encodeName(QFileInfo(printer.outputFileName()).absoluteFilePath())
                            .toStdString())
                  : CString()) {
        if (!m_output.ToFile()) {
            return;
        }
        // The writer copies the printer's settings, including the document name set just before
        // this device is built.
        m_pdf.open(QIODevice::WriteOnly);
        m_writer = std::make_unique<QPdfWriter>(&m_pdf);
        m_writer->setPdfVersion(printer.pdfVersion());
        m_writer->setResolution(printer.resolution());
        m_writer->setPageLayout(printer.pageLayout());
        m_writer->setTitle(printer.docName());
        m_writer->setCreator(printer.creator());
    }

    // What the job paints on: the PDF in memory, or the printer itself.
    QPagedPaintDevice* Device() {
        return m_writer != nullptr ? static_cast<QPagedPaintDevice*>(m_writer.get()) : &m_printer;
    }
    const AfxPrintFileOutput& Output() const { return m_output; }

    // Processing events here repaints the page label and lets a Cancel click reach the flag.
    void ShowPage(UINT page) override {
        m_progress.setPage(page);
        QCoreApplication::processEvents();
    }
    bool Cancelled() override {
        QCoreApplication::processEvents();
        return m_progress.cancelled();
    }
    // The job reaches the printer with its first page.
    bool StartJob(bool* fileFailed) override {
        // The file is opened before the painter begins, and a failure there is reported as a file
        // failure, not a printing one.
        if (!m_output.Open()) {
            *fileFailed = true;
            return false;
        }
        if (!m_painter.begin(Device())) {
            m_output.Abandon();
            return false;
        }
        return true;
    }
    // Beginning the painter already opens the first page, so only later pages ask for a new one.
    bool StartPage(bool first) override { return first || Device()->newPage(); }
    bool EndPage() override { return true; }
    RECT PageRect() const override {
        QPagedPaintDevice* device = const_cast<QtJobDevice*>(this)->Device();
        return RECT{0, 0, device->width(), device->height()};
    }
    // Only a job on the printer is aborted; an in-memory PDF has reached no printer.
    void AbandonJob() override {
        if (m_writer == nullptr) {
            m_printer.abort();
        }
        m_output.Abandon();
        m_painter.end();
    }
    bool FinishJob(bool* fileFailed) override {
        // Ending the painter completes the PDF in the buffer, so Commit must follow it and gets
        // the whole buffer at once.
        if (!m_painter.end()) {
            return false;
        }
        if (!m_output.Commit(m_pdf.data().constData(), static_cast<size_t>(m_pdf.data().size()))) {
            *fileFailed = true;
            return false;
        }
        return true;
    }

private:
    QPrinter& m_printer;
    QPainter& m_painter;
    PrintingDialog& m_progress;
    AfxPrintFileOutput m_output;
    QBuffer m_pdf;
    std::unique_ptr<QPdfWriter> m_writer;
};

}  // namespace

void AfxRunPrintJob(CView* pView, CPrintInfo* pInfo) {
    QPrinter* printer = pInfo->m_pPD->GetPrinter();
    if (printer == nullptr) {
        return;
    }
    CString title = pView->GetDocument() != nullptr ? pView->GetDocument()->GetTitle() : CString();
    if (title.IsEmpty()) {
        // An empty or missing document title falls back to the application name, for both the job
        // and the dialog.
        title = AfxGetAppName();
    }
    printer->setDocName(AfxQString(title));

    CWnd* main = AfxGetMainWnd();
    // A main window that was already disabled is left disabled after the job.
    const BOOL mainWasEnabled =
        main != nullptr && main->m_hWnd != nullptr && main->IsWindowEnabled();
    PrintingDialog progress(AfxQString(title), printer->outputFormat() == QPrinter::PdfFormat
                                                   ? QFileInfo(printer->outputFileName()).fileName()
                                                   : printer->printerName());
    QPainter painter;
    QtJobDevice device(*printer, painter, progress);
    // The CDC paints through the painter onto the device's target; the painter itself begins only
    // in StartJob.
    CDC dc(&painter, device.Device(), TRUE);
    pView->OnBeginPrinting(&dc, pInfo);
    if (mainWasEnabled) {
        main->EnableWindow(FALSE);
    }
    // Processing events once puts the dialog on screen before the first page is painted.
    progress.show();
    QCoreApplication::processEvents();

    const AfxPrintJobEnd end = AfxPrintPages(pView, pInfo, dc, device);
    if (mainWasEnabled) {
        main->EnableWindow(TRUE);
    }
    pView->OnEndPrinting(&dc, pInfo);
    progress.close();
    AfxReportPrintJobEnd(end, device.Output());
}
