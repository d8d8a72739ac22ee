/*
 * Runs the poppler command-line tools as child processes and reads their results. pdfinfo's Pages
 * line gives the page count. pdftoppm renders every page into a temporary folder as small
 * grayscale images, whose pixels are then checked for pure white.
 */
#include "tests/support/pdf_check.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Waits at most 60 seconds. code receives the exit code, or -1 when the program crashed, and only
// standard output is returned.
QString Output(const QString& program, const QStringList& arguments, int* code = nullptr) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (code != nullptr) {
        *code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

bool PdfToolsAvailable() {
    return QFileInfo("/usr/bin/pdfinfo").isExecutable() &&
           QFileInfo("/usr/bin/pdftoppm").isExecutable();
}

int PdfPageCount(const QString& pdf) {
    int code = 0;
    const QString info = Output("pdfinfo", {pdf}, &code);
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    return code == 0 && pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

bool PdfIsBlank(const QString& pdf) {
    QTemporaryDir dir;
    int code = 0;
    // At 30 dots per inch a page makes a small image, which keeps the pixel loop short. Every
    // image file starts with the given prefix, so the page* filter finds them all.
    Output("pdftoppm", {"-r", "30", "-gray", pdf, dir.filePath("page")}, &code);
    const QStringList pages = QDir(dir.path()).entryList({"page*"}, QDir::Files);
    // A render that failed, or one that produced no page at all, counts as not blank.
    if (code != 0 || pages.isEmpty()) {
        return false;
    }
    for (const QString& page : pages) {
        const QImage image(QDir(dir.path()).filePath(page));
        if (image.isNull()) {
            return false;
        }
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Any pixel short of full white ends the check at once.
                if (qGray(image.pixel(x, y)) != 255) {
                    return false;
                }
            }
        }
    }
    return true;
}
