// Paths as text to show: as Qt reads the file system's bytes, with "/" between folders.
#include <QString>

#include "files/path_names.h"
#include "windows/window_class.h"

CString AfxPathForDisplay(LPCTSTR lpszPathName) {
    return CString(AfxQString(lpszPathName).toStdString());
}

CString AfxAbbreviateName(LPCTSTR lpszCanon, int cchMax, BOOL bAtLeastName) {
    const QString path = AfxQString(lpszCanon);
    if (path.size() <= cchMax) {
        return CString(path.toStdString());
    }
    const qsizetype lastSlash = path.lastIndexOf('/');
    const QString name = path.mid(lastSlash + 1);
    const QString prefix = path.startsWith('/') ? QStringLiteral("/...") : QStringLiteral("...");
    QString tail = "/" + name;
    if (lastSlash < 0 || prefix.size() + tail.size() > cchMax) {
        return bAtLeastName ? CString(name.toStdString()) : CString();
    }
    // Whole folders from the end, as many as fit.
    for (qsizetype end = lastSlash; end > 0;) {
        const qsizetype start = path.lastIndexOf('/', end - 1);
        const QString candidate = path.mid(start + 1, end - start - 1);
        if (start < 0 || prefix.size() + 1 + candidate.size() + tail.size() > cchMax) {
            break;
        }
        tail = "/" + candidate + tail;
        end = start;
    }
    return CString((prefix + tail).toStdString());
}
