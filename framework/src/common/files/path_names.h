// Path names of documents: how the framework makes them full, compares them and
// shows them. A path is the file system's bytes, which need not be UTF-8; it is
// turned into text only where it is shown.
//
// Each platform has its own path rules, so each realisation provides these: on Linux the
// file system's part in posix/files/path_names.cpp, the showing in qt/files/path_display.cpp.
#pragma once

#include "layer/cstring.h"

// The absolute, cleaned form of a path (relative names are taken from the current
// folder; "." and ".." and repeated or trailing slashes go); symbolic links are kept
// as written. An empty name stays empty.
CString AfxFullPath(LPCTSTR lpszFileIn);
// TRUE when both name the same document, that is the same file: the same device and
// inode, or, when either is not there, the same canonical path letter for letter.
// Letter case counts only as far as the file system lets it count.
BOOL AfxComparePath(LPCTSTR lpszPath1, LPCTSTR lpszPath2);
// The name a document with this path shows as its title: the last path component,
// as text.
CString AfxGetFileTitle(LPCTSTR lpszPathName);
// A path as text to show: bytes that are not UTF-8 show as replacement characters.
CString AfxPathForDisplay(LPCTSTR lpszPathName);
// The path shortened to at most cchMax characters by replacing leading folders with
// "..." ("/.../nested/folder/file.txt"). When even the file name does not fit, the
// file name alone (bAtLeastName) or an empty text.
CString AfxAbbreviateName(LPCTSTR lpszCanon, int cchMax, BOOL bAtLeastName);

// TRUE when a command-line argument is a switch ("-x", "/x") rather than a file's name.
BOOL AfxIsSwitchArgument(LPCTSTR lpszArg);
