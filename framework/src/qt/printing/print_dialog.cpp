#include "printing/print_dialog.h"

#include <sys/stat.h>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <cerrno>
#include <memory>

#include "layer/afx_ids.h"
#include "layer/app.h"
#include "layer/command_line_info.h"
#include "layer/file.h"
#include "layer/resources.h"
#include "windows/window_class.h"

namespace {

constexpr auto kPrintSetupTitle = "Print Setup";

bool PrinterExists(const QString& name) {
    return !name.isEmpty() && !QPrinterInfo::printerInfo(name).isNull();
}

// The settings of the Print Setup choice that a job takes over.
void TakeSettings(const QPrinter& from, QPrinter& to) {
    if (from.outputFormat() == QPrinter::PdfFormat) {
        to.setOutputFormat(QPrinter::PdfFormat);
        to.setOutputFileName(from.outputFileName());
    } else {
        to.setPrinterName(from.printerName());
    }
    to.setPageLayout(from.pageLayout());
    to.setColorMode(from.colorMode());
    to.setDuplex(from.duplex());
    to.setCopyCount(from.copyCount());
}

// Whether the name leads to something that is neither a regular file nor a folder: a FIFO, a
// socket, a device node. Told by its status alone, without opening it: nothing waits, and no
// device acts on being opened.
bool IsSpecialFile(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode) &&
           !S_ISDIR(st.st_mode);
}

// Qt's print dialog checks the output file by opening it to append when Print is pressed; on a
// FIFO that nobody reads, that open waits for ever and the program hangs. So the file's kind is
// checked first: a special file is refused with the file message, and the dialog stays open for
// another name. Any other name goes on to Qt's own check (a folder, a file that cannot be
// written, the question before a file is replaced).
void CheckOutputFileKindFirst(QPrintDialog& dialog) {
    constexpr const char* kQtCheck = "_q_checkFields()";
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (buttons == nullptr || fileName == nullptr ||
        dialog.metaObject()->indexOfMethod(kQtCheck) < 0) {
        return;  // a dialog of another make: it keeps its own ways
    }
    QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dialog, nullptr);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, fileName]() {
        QString path = fileName->text();
        if (QDir::isRelativePath(path)) {
            path = QDir::homePath() + QDir::separator() + path;  // as the dialog itself takes it
        }
        // The field is disabled unless the output goes to a file.
        if (fileName->isEnabled() && IsSpecialFile(path)) {
            const QByteArray name = QFile::encodeName(path);
            CFileException(CFileException::invalidFile, ENODEV, name.constData())
                .ReportError(MB_OK | MB_ICONWARNING);
            return;
        }
        QMetaObject::invokeMethod(&dialog, "_q_checkFields");
    });
}

QWidget* OwnerWidget(CWnd* pParentWnd) {
    CWnd* owner = pParentWnd != nullptr ? pParentWnd : AfxGetMainWnd();
    return owner != nullptr && owner->m_hWnd != nullptr ? owner->m_hWnd->window() : nullptr;
}

// Qt's print dialog for a preview. A preview writes no file, so the dialog neither shows a
// file's name nor checks one: Qt's dialog would ask whether to replace the file it proposes,
// or say that it cannot write there, about a file that nobody writes.
class PreviewPrintDialog : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;

    void setVisible(bool visible) override {
        QPrintDialog::setVisible(visible);  // shows the rows that suit the chosen printer
        if (!visible) {
            return;
        }
        LeaveOutTheFile();
        if (auto* printers = findChild<QComboBox*>(QStringLiteral("printers"))) {
            // Choosing the file entry would offer the name again.
            connect(printers, &QComboBox::currentIndexChanged, this,
                    &PreviewPrintDialog::LeaveOutTheFile, Qt::UniqueConnection);
        }
    }

private:
    void LeaveOutTheFile() {
        for (const char* name : {"lOutput", "filename", "fileBrowser"}) {
            if (auto* widget = findChild<QWidget*>(QLatin1String(name))) {
                widget->setEnabled(false);  // Qt checks the file only while its name is enabled
                widget->hide();
            }
        }
    }
};

// Print Setup on a machine without a printer: says so, and sets the paper's size and
// orientation, which later jobs take (printed to a file, or on a printer installed meanwhile).
int PaperSetupWithoutPrinter(QPrinter* printer, QWidget* owner) {
    QPageSetupDialog dialog(printer, owner);
    dialog.setWindowTitle(QString::fromLatin1(kPrintSetupTitle));
    dialog.setWindowModality(Qt::ApplicationModal);
    auto* notice = new QLabel(AfxQString(AfxFindString(AFX_IDS_NO_PRINTERS)), &dialog);
    notice->setObjectName(QStringLiteral("AfxNoPrinters"));
    if (auto* layout = qobject_cast<QBoxLayout*>(dialog.layout())) {
        layout->insertWidget(0, notice);
    }
    return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

}  // namespace

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : m_dwFlags(dwFlags), m_bPrintSetupOnly(bPrintSetupOnly), m_pParentWnd(pParentWnd) {}

CPrintDialog::~CPrintDialog() = default;

std::shared_ptr<QPrinter> CPrintDialog::ReleasePrinter() {
    return std::move(m_printer);
}

BOOL CPrintDialog::GetDefaults() {
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    CWinApp* app = AfxGetApp();
    // A print-to request names its printer; nothing else will do.
    if (app != nullptr && app->m_pCmdInfo != nullptr &&
        app->m_pCmdInfo->m_nShellCommand == CCommandLineInfo::FilePrintTo) {
        const QString name = AfxQString(app->m_pCmdInfo->m_strPrinterName);
        if (!PrinterExists(name)) {
            return FALSE;
        }
        m_printer->setPrinterName(name);
        return TRUE;
    }
    const QPrinter* chosen = app != nullptr ? app->m_pPrinter.get() : nullptr;
    if (chosen != nullptr && chosen->outputFormat() == QPrinter::NativeFormat &&
        PrinterExists(chosen->printerName())) {
        TakeSettings(*chosen, *m_printer);
        return TRUE;
    }
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (!defaultPrinter.isNull()) {
        m_printer->setPrinterName(defaultPrinter.printerName());
    }
    // A Print Setup without a printer chose only the paper; it holds for the printer the job
    // gets. (Qt's printer then writes PDF, and that output is not a printer to take.)
    if (chosen != nullptr && chosen->outputFormat() == QPrinter::PdfFormat) {
        m_printer->setPageLayout(chosen->pageLayout());
    }
    // Without a printer Qt falls back to PDF output; only the dialog may choose that.
    return defaultPrinter.isNull() ? FALSE : TRUE;
}

int CPrintDialog::DoModal() {
    if (m_printer == nullptr) {
        GetDefaults();
    }
    if (m_bPrintSetupOnly && QPrinterInfo::availablePrinterNames().isEmpty()) {
        return PaperSetupWithoutPrinter(m_printer.get(), OwnerWidget(m_pParentWnd));
    }
    std::unique_ptr<QPrintDialog> shown =
        m_bForPreview && !m_bPrintSetupOnly
            ? std::make_unique<PreviewPrintDialog>(m_printer.get(), OwnerWidget(m_pParentWnd))
            : std::make_unique<QPrintDialog>(m_printer.get(), OwnerWidget(m_pParentWnd));
    QPrintDialog& dialog = *shown;
    dialog.setWindowModality(Qt::ApplicationModal);
    QAbstractPrintDialog::PrintDialogOptions options;
    if (m_bPrintSetupOnly) {
        // Chooses the printer and its settings: no pages, no copies to collate.
        dialog.setWindowTitle(QString::fromLatin1(kPrintSetupTitle));
        options |= QAbstractPrintDialog::PrintShowPageSize;
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
            for (QAbstractButton* button : buttons->buttons()) {
                if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                    button->setText(QStringLiteral("OK"));
                }
            }
        }
    } else {
        dialog.setWindowTitle(QStringLiteral("Print"));
        options |= QAbstractPrintDialog::PrintShowPageSize;
        if ((m_dwFlags & PD_NOPAGENUMS) == 0) {
            options |= QAbstractPrintDialog::PrintPageRange;
        }
        if ((m_dwFlags & PD_NOSELECTION) == 0) {
            options |= QAbstractPrintDialog::PrintSelection;
        }
        if ((m_dwFlags & PD_DISABLEPRINTTOFILE) == 0) {
            options |= QAbstractPrintDialog::PrintToFile;
        }
        dialog.setMinMax(static_cast<int>(m_nMinPage), static_cast<int>(m_nMaxPage));
        dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    }
    dialog.setOptions(options);
    CheckOutputFileKindFirst(dialog);
    if (dialog.exec() != QDialog::Accepted) {
        return IDCANCEL;
    }
    m_dwFlags &= ~(PD_PAGENUMS | PD_SELECTION | PD_PRINTTOFILE);
    if (!m_bPrintSetupOnly && dialog.printRange() == QAbstractPrintDialog::PageRange) {
        m_dwFlags |= PD_PAGENUMS;
        m_nFromPage = static_cast<UINT>(dialog.fromPage());
        m_nToPage = static_cast<UINT>(dialog.toPage());
    } else {
        m_nFromPage = m_nMinPage;
        m_nToPage = m_nMaxPage;
    }
    if (m_printer->outputFormat() == QPrinter::PdfFormat) {
        m_dwFlags |= PD_PRINTTOFILE;
    }
    return IDOK;
}
