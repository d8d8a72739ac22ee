/*
 * Runs the page loop against an abstract device and turns how the loop stopped into one result,
 * from which the message box is then chosen. The job starts only with the first page that the
 * view's OnPrepareDC lets through, so an empty range never opens one; once started, the job is
 * either abandoned or finished. A file failure outranks a failed job, which outranks a cancel.
 */
#include "printing/print_job_pages.h"

#include <climits>

#include "layer/afx_ids.h"
#include "layer/dc.h"
#include "layer/message_box.h"
#include "layer/print_info.h"
#include "layer/view.h"
#include "printing/print_file_output.h"

AfxPrintJobEnd AfxPrintPages(CView* pView, CPrintInfo* pInfo, CDC& dc, AfxPrintJobDevice& device) {
    bool started = false;
    bool failed = false;
    bool fileFailed = false;
    const UINT last = pInfo->GetToPage();
    for (pInfo->m_nCurPage = pInfo->GetFromPage(); pInfo->m_nCurPage <= last; ++pInfo->m_nCurPage) {
        pInfo->m_bContinuePrinting = TRUE;
        pView->OnPrepareDC(&dc, pInfo);
        // A view clears the flag when the page does not exist; with the default CView::OnPrepareDC
        // and no page count, only page 1 prints.
        if (!pInfo->m_bContinuePrinting) {
            break;
        }
        device.ShowPage(pInfo->m_nCurPage);
        if (device.Cancelled()) {
            break;
        }
        const bool first = !started;
        if (first) {
            if (!device.StartJob(&fileFailed)) {
                failed = true;
                break;
            }
            started = true;
        }
        if (!device.StartPage(first)) {
            failed = true;
            break;
        }
        pInfo->m_rectDraw = device.PageRect();
        pView->OnPrint(&dc, pInfo);
        if (!device.EndPage()) {
            failed = true;
            break;
        }
        // With last at UINT_MAX, ++ would wrap m_nCurPage to 0 and the loop condition would never
        // fail, so the loop stops after this page.
        if (device.Cancelled() || last == UINT_MAX) {
            break;
        }
    }
    // Read once after the loop, so a cancel during the last page still abandons the job.
    const bool cancelled = device.Cancelled();
    if (started) {
        if (cancelled || failed) {
            device.AbandonJob();
        } else if (!device.FinishJob(&fileFailed)) {
            failed = true;
        }
    }
    if (fileFailed) {
        return AfxPrintJobEnd::kFileFailed;
    }
    if (failed) {
        return AfxPrintJobEnd::kFailed;
    }
    if (cancelled) {
        return AfxPrintJobEnd::kCancelled;
    }
    return started ? AfxPrintJobEnd::kPrinted : AfxPrintJobEnd::kNoPages;
}

void AfxReportPrintJobEnd(AfxPrintJobEnd end, const AfxPrintFileOutput& output) {
    switch (end) {
        case AfxPrintJobEnd::kFileFailed:
            output.Report();
            break;
        case AfxPrintJobEnd::kFailed:
            AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT, MB_OK | MB_ICONWARNING);
            break;
        case AfxPrintJobEnd::kNoPages:
            // The job stays empty, and nothing reaches the printer or the file; the user learns
            // why nothing comes out.
            AfxMessageBox(AFX_IDP_NO_PAGES_IN_RANGE, MB_OK | MB_ICONINFORMATION);
            break;
        case AfxPrintJobEnd::kPrinted:
        case AfxPrintJobEnd::kCancelled:
            break;
    }
}
