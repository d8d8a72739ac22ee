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
#include <climits>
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

// Printing to a file paints the PDF in memory; the file gets it only when the job has completed,
// through CFile: under a temporary name beside the file, renamed over it once all of it is on
// the disk. A job that is cancelled, fails or prints no page leaves the old file as it was, and
// a file that cannot be written (a full disk, a folder without write access) is reported with
// its cause. (Qt's own PDF output to a file drops write errors, and a full disk left a cut-off
// file in place of the old one.)
class FileOutput {
public:
    explicit FileOutput(QPrinter& printer) {
        if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) {
            return;
        }
        m_path = QFile::encodeName(QFileInfo(printer.outputFileName()).absoluteFilePath());
        m_pdf.open(QIODevice::WriteOnly);
        m_writer = std::make_unique<QPdfWriter>(&m_pdf);
        m_writer->setPdfVersion(printer.pdfVersion());
        m_writer->setResolution(printer.resolution());
        m_writer->setPageLayout(printer.pageLayout());
        m_writer->setTitle(printer.docName());
        m_writer->setCreator(printer.creator());
    }
    FileOutput(const FileOutput&) = delete;
    FileOutput& operator=(const FileOutput&) = delete;

    // What the job paints on: the PDF in memory, or the printer itself.
    QPagedPaintDevice* Device(QPrinter& printer) {
        return m_writer != nullptr ? static_cast<QPagedPaintDevice*>(m_writer.get()) : &printer;
    }

    // Makes the file's stand-in before the first page. FALSE when it cannot be made; Report()
    // then says why.
    bool Open() {
        if (m_writer == nullptr) {
            return true;
        }
        return m_file.Open(m_path.constData(),
                           CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive,
                           &m_error) != FALSE;
    }

    // The file stays as it was.
    void Abandon() { m_file.Abort(); }

    // Writes the finished PDF in the file's place. FALSE when it could not be; Report() then
    // says why, and the old file is as it was.
    bool Commit() {
        if (m_writer == nullptr || !m_file.IsOpen()) {
            return true;
        }
        try {
            m_file.Write(m_pdf.data().constData(), static_cast<UINT>(m_pdf.data().size()));
            m_file.Close();
        } catch (const CFileException& error) {
            m_file.Abort();
            m_error = error;
            return false;
        }
        return true;
    }

    void Report() const {
        m_error.ReportError(MB_OK | MB_ICONWARNING, AFX_IDP_FAILED_TO_START_PRINT);
    }

private:
    QByteArray m_path;
    QBuffer m_pdf;
    std::unique_ptr<QPdfWriter> m_writer;
    CFile m_file;  // abandoned unless committed: the stand-in goes, the old file stays
    CFileException m_error;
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

    FileOutput output(*printer);
    QPagedPaintDevice* device = output.Device(*printer);
    QPainter painter;
    CDC dc(&painter, device, TRUE);
    pView->OnBeginPrinting(&dc, pInfo);

    CWnd* main = AfxGetMainWnd();
    const BOOL mainWasEnabled =
        main != nullptr && main->m_hWnd != nullptr && main->IsWindowEnabled();
    if (mainWasEnabled) {
        main->EnableWindow(FALSE);
    }
    PrintingDialog progress(AfxQString(title), printer->outputFormat() == QPrinter::PdfFormat
                                                   ? QFileInfo(printer->outputFileName()).fileName()
                                                   : printer->printerName());
    progress.show();
    QCoreApplication::processEvents();

    bool started = false;
    bool failed = false;
    bool fileFailed = false;
    const UINT last = pInfo->GetToPage();
    for (pInfo->m_nCurPage = pInfo->GetFromPage(); pInfo->m_nCurPage <= last; ++pInfo->m_nCurPage) {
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
            if (!output.Open()) {
                failed = fileFailed = true;
                break;
            }
            if (!painter.begin(device)) {
                failed = true;
                break;
            }
            started = true;
        } else if (!device->newPage()) {
            failed = true;
            break;
        }
        pInfo->m_rectDraw = RECT{0, 0, device->width(), device->height()};
        pView->OnPrint(&dc, pInfo);
        QCoreApplication::processEvents();
        if (progress.cancelled() || last == UINT_MAX) {
            break;
        }
    }
    const bool cancelled = progress.cancelled();
    if (started) {
        if (cancelled || failed) {
            if (device == printer) {
                printer->abort();
            }
            output.Abandon();
        }
        if (!painter.end() && !cancelled) {
            failed = true;
        }
        if (!cancelled && !failed && !output.Commit()) {
            failed = fileFailed = true;
        }
    }
    if (mainWasEnabled) {
        main->EnableWindow(TRUE);
    }
    pView->OnEndPrinting(&dc, pInfo);
    progress.close();
    if (fileFailed) {
        output.Report();
    } else if (failed) {
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT, MB_OK | MB_ICONWARNING);
    } else if (!started && !cancelled) {
        // The job stays empty, and nothing reaches the printer or the file; the user learns
        // why nothing comes out.
        AfxMessageBox(AFX_IDP_NO_PAGES_IN_RANGE, MB_OK | MB_ICONINFORMATION);
    }
}
