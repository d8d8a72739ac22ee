// File errors: what the platform's files part reports, as the framework's messages.
#include "layer/afx_ids.h"
#include "layer/file.h"
#include "layer/message_box.h"

void CFileException::ThrowOsError(int osError, LPCTSTR lpszFileName) {
    throw CFileException(OsErrorToException(osError, lpszFileName), osError, lpszFileName);
}

static_assert(AFX_IDP_FILE_NONE + CFileException::pathTooLong == AFX_IDP_FILE_PATH_TOO_LONG);

BOOL CFileException::GetErrorMessage(CString& rMessage) const {
    const int cause = m_cause == endOfFile ? genericException : m_cause;
    AfxFormatString1(rMessage, AFX_IDP_FILE_NONE + static_cast<UINT>(cause), m_strFileName);
    return TRUE;
}
