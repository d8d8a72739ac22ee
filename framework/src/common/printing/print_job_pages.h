// The part of a print job that is the same on every realisation: the page loop over the chosen
// range, as far as the view's device preparation lets it run, and the box that says how a job
// ended. Each realisation brings the device that the pages go to and the printing dialog.
#pragma once

#include "layer/afx_types.h"

class CDC;
class CView;
class CPrintInfo;
class AfxPrintFileOutput;

class AfxPrintJobDevice {
public:
    virtual ~AfxPrintJobDevice() = default;

    // Shows the page in the printing dialog.
    virtual void ShowPage(UINT page) = 0;
    // Hands on the messages that wait (the printing dialog's Cancel among them); TRUE once the
    // user has cancelled.
    virtual bool Cancelled() = 0;
    // Starts the job before its first page. FALSE when it cannot; *fileFailed then tells
    // whether the file being printed to was the cause.
    virtual bool StartJob(bool* fileFailed) = 0;
    virtual bool StartPage(bool first) = 0;
    virtual bool EndPage() = 0;
    // The page's printable area, in device units.
    virtual RECT PageRect() const = 0;
    // Ends a job that was started: dropped, or finished and handed over (FALSE when that
    // failed; *fileFailed as above).
    virtual void AbandonJob() = 0;
    virtual bool FinishJob(bool* fileFailed) = 0;
};

enum class AfxPrintJobEnd { kPrinted, kCancelled, kNoPages, kFailed, kFileFailed };

// Prints the pages of pInfo's range on the device: OnPrepareDC, then OnPrint, page by page. A job
// reaches the device with its first page, so a range that holds no page makes no job.
AfxPrintJobEnd AfxPrintPages(CView* pView, CPrintInfo* pInfo, CDC& dc, AfxPrintJobDevice& device);

// Says why nothing came out, if nothing did: the file's fault, a failed job, or a range without
// pages. A printed or cancelled job says nothing.
void AfxReportPrintJobEnd(AfxPrintJobEnd end, const AfxPrintFileOutput& output);
