// Printing to a file, the same on every realisation: the file gets the job only when the job has
// completed, through CFile: under a temporary name beside the file, moved over it once all of it
// is on the disk. A job that is cancelled, fails or prints no page leaves the old file as it
// was, and a file that cannot be written (a full disk, a folder without write access) is
// reported with its cause.
#pragma once

#include "layer/cstring.h"
#include "layer/exception.h"
#include "layer/file.h"

class AfxPrintFileOutput {
public:
    // An empty path: the job goes to a printer, and every step here does nothing.
    explicit AfxPrintFileOutput(CString path) : m_path(std::move(path)) {}

    bool ToFile() const { return !m_path.IsEmpty(); }
    const CString& Path() const { return m_path; }

    // Makes the file's stand-in before the first page. FALSE when it cannot be made; Report()
    // then says why.
    bool Open();
    // The file stays as it was.
    void Abandon() { m_file.Abort(); }
    // Writes the finished job in the file's place. FALSE when it could not be; Report() then
    // says why, and the old file is as it was.
    bool Commit(const void* data, size_t size);
    // The job could not be read back for the file: the file stays as it was.
    void Fail(const CFileException& error);

    void Report() const;

private:
    CString m_path;
    CFile m_file;  // abandoned unless committed: the stand-in goes, the old file stays
    CFileException m_error;
};
