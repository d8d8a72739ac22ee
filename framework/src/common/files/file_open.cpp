// Opening a CFile, the same on every realisation: a file opened to be created anew is written
// under a temporary name and replaces the old one only when it is closed (OpenToReplace); any
// other open opens the file itself (OpenExisting). Each realisation does both on its system.
#include "files/open_flags.h"
#include "files/path_names.h"

CFile::~CFile() {
    Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    Abort();
    const std::string path = AfxFullPath(lpszFileName).str();
    m_strFileName = CString(path);
    if ((nOpenFlags & modeCreate) != 0 && (nOpenFlags & modeNoTruncate) == 0) {
        return OpenToReplace(path, nOpenFlags & kShareBits, pError);
    }
    return OpenExisting(path, nOpenFlags, pError);
}
