// Dialog-initialisation data: the list items that a dialog template's resource of the same id
// adds to its combo boxes when the dialog or form is created.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "layer/afx_types.h"

// One record of dialog-initialisation data: control id, message, then the data
// (here the text of a list item, without its terminating zero).
struct DialogInitRecord {
    int controlId = 0;
    UINT message = 0;
    std::string text;  // UTF-8
};

// The records of dialog-initialisation data. Each is a 16-bit control id, a 16-bit
// message, a 32-bit length and that many bytes of single-byte text ending in a zero
// byte; a 16-bit zero ends the data. No value when the data is malformed.
std::optional<std::vector<DialogInitRecord>> AfxParseDialogInit(std::span<const BYTE> data);

// Sends each record's message to its control. Empty data does nothing. FALSE when
// the data is malformed, a control is missing, or a list refuses an item.
BOOL AfxApplyDialogInit(HWND hDialog, std::span<const BYTE> data);
