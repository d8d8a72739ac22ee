// A printer and its settings as the system's print dialogs hand them over: the printer's device,
// driver and port names (DEVNAMES) and its device mode (DEVMODEW, with the driver's private
// part). Kept as plain values, so that a job or Print Setup's choice can copy them freely.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "system/win32_api.h"

struct AfxPrinterSettings {
    std::wstring device;
    std::wstring driver;
    std::wstring port;
    std::vector<BYTE> devMode;  // empty: the printer's own defaults

    // The settings in the print dialogs' global memory; null when hDevNames holds none.
    static std::unique_ptr<AfxPrinterSettings> FromGlobals(HGLOBAL hDevMode, HGLOBAL hDevNames);
    // The printer of this name, with its defaults; null when the system has no such printer.
    static std::unique_ptr<AfxPrinterSettings> Named(const std::wstring& name);

    // Copies in global memory for a print dialog, which owns and frees them.
    HGLOBAL DevModeGlobal() const;
    HGLOBAL DevNamesGlobal() const;

    // Whether the system still has the printer.
    bool Exists() const;
    // A device context to print on, or only to ask about the device; null when it cannot be made.
    HDC CreateDC() const;
    HDC CreateIC() const;
};

// Frees a global handle that a print dialog returned (null is fine).
void AfxFreeGlobal(HGLOBAL handle);
