#include "printing/print_file_output.h"

#include "layer/afx_ids.h"
#include "layer/message_box.h"

bool AfxPrintFileOutput::Open() {
    if (!ToFile()) {
        return true;
    }
    return m_file.Open(m_path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive,
                       &m_error) != FALSE;
}

bool AfxPrintFileOutput::Commit(const void* data, size_t size) {
    // An unopened file, as after a failed Open, makes Commit do nothing.
    if (!ToFile() || !m_file.IsOpen()) {
        return true;
    }
    try {
        m_file.Write(data, static_cast<UINT>(size));
        m_file.Close();
    } catch (const CFileException& error) {
        Fail(error);
        return false;
    }
    return true;
}

void AfxPrintFileOutput::Fail(const CFileException& error) {
    m_file.Abort();
    m_error = error;
}

void AfxPrintFileOutput::Report() const {
    m_error.ReportError(MB_OK | MB_ICONWARNING, AFX_IDP_FAILED_TO_START_PRINT);
}
