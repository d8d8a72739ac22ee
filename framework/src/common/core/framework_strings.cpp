/*
 * Holds the layer's built-in message texts, which AfxFindString reads only when the program's own
 * string table lacks the id. Texts containing %1 are patterns for AfxFormatString1, which puts a
 * file or document name in place of each %1. The AFX_IDS_ and AFX_IDP_ ids come from the layer's
 * id header, and every text is a plain literal with static lifetime.
 */
#include "core/framework_strings.h"

#include "layer/afx_ids.h"

namespace {

// Keep sorted by id; add the layer's further messages here.
constexpr StringResource kStrings[] = {
    {AFX_IDS_ALLFILTER, "All Files (*.*)"},
    {AFX_IDS_UNTITLED, "Untitled"},
    {AFX_IDP_FAILED_TO_CREATE_DOC, "Failed to create empty document."},
    {AFX_IDP_FAILED_TO_OPEN_DOC, "Failed to open document."},
    {AFX_IDP_FAILED_TO_SAVE_DOC, "Failed to save document."},
    {AFX_IDP_ASK_TO_SAVE, "Save changes to %1?"},
    {AFX_IDP_FAILED_TO_START_PRINT, "The print job could not be started."},
    {AFX_IDP_UNREG_DONE,
     "System registry entries have been removed and the INI file (if any) was deleted."},
    {AFX_IDP_UNREG_FAILURE, "The settings could not be removed."},
    {AFX_IDP_PRINT_UNAVAILABLE, "The document cannot be printed: printing is not available."},
    {AFX_IDP_NO_PAGES_IN_RANGE,
     "There are no pages to print in the chosen range. Nothing was printed."},
    {AFX_IDS_NO_PRINTERS, "No printers are installed."},
    {AFX_IDP_FILE_NONE, "An unknown error occurred with %1."},
    {AFX_IDP_FILE_GENERIC, "%1 could not be read or written."},
    {AFX_IDP_FILE_NOT_FOUND, "%1 was not found."},
    {AFX_IDP_FILE_BAD_PATH, "The folder of %1 does not exist, or the path is not valid."},
    {AFX_IDP_FILE_TOO_MANY_OPEN, "%1 could not be opened because too many files are open."},
    {AFX_IDP_FILE_ACCESS_DENIED, "Access to %1 was denied."},
    {AFX_IDP_FILE_INVALID_FILE, "%1 is not a file that can be read or written."},
    {AFX_IDP_FILE_REMOVE_CURRENT, "%1 could not be removed because it is the current folder."},
    {AFX_IDP_FILE_DIR_FULL, "%1 could not be created because its folder is full."},
    {AFX_IDP_FILE_BAD_SEEK, "Moving to a position in %1 failed."},
    {AFX_IDP_FILE_HARD_IO, "A device error occurred while reading or writing %1."},
    {AFX_IDP_FILE_SHARING, "A sharing violation occurred while accessing %1."},
    {AFX_IDP_FILE_LOCKING, "%1 is locked by another program."},
    {AFX_IDP_FILE_DISKFULL, "The disk is full: %1 could not be written."},
    {AFX_IDP_FILE_PATH_TOO_LONG, "%1 could not be written: its path is too long."},
};

}  // namespace

// The span views the static table itself, so it stays valid for the whole run. AfxFindString
// searches it with a linear first-match scan, so if an id appears twice, its first text is the one
// found.
std::span<const StringResource> FrameworkStrings() {
    return kStrings;
}
