/*
 * Reads a printer's names and device mode out of the print dialogs' global memory, or from the
 * system's spooler by printer name, into plain strings and a byte copy of DEVMODEW. The copy
 * covers the public part and the driver's private bytes after it. DevModeGlobal and DevNamesGlobal
 * rebuild fresh global blocks from those values, and CreateDC and CreateIC hand the device name
 * and mode to GDI. Handles passed in are only locked and unlocked, never freed here.
 */
#include "printing/printer_settings.h"

#include <cstring>
#include <utility>

namespace {

// DEVNAMES offsets count wchar_t units from the start of the structure, so an offset of 4 starts
// the text 8 bytes in; offset 0 reads as no name.
std::wstring StringAt(const DEVNAMES& names, WORD offset) {
    return offset == 0 ? std::wstring()
                       : std::wstring(reinterpret_cast<const wchar_t*>(&names) + offset);
}

// An empty vector gives null, which makes CreateDCW and CreateICW use the driver's own defaults.
const DEVMODEW* DevModeOf(const std::vector<BYTE>& bytes) {
    return bytes.empty() ? nullptr : reinterpret_cast<const DEVMODEW*>(bytes.data());
}

}  // namespace

std::unique_ptr<AfxPrinterSettings> AfxPrinterSettings::FromGlobals(HGLOBAL hDevMode,
                                                                    HGLOBAL hDevNames) {
    // Without names there is no device to identify, so a device mode alone is not enough.
    if (hDevNames == nullptr) {
        return nullptr;
    }
    auto settings = std::make_unique<AfxPrinterSettings>();
    if (const auto* names = static_cast<const DEVNAMES*>(::GlobalLock(hDevNames))) {
        settings->driver = StringAt(*names, names->wDriverOffset);
        settings->device = StringAt(*names, names->wDeviceOffset);
        settings->port = StringAt(*names, names->wOutputOffset);
        ::GlobalUnlock(hDevNames);
    }
    if (hDevMode != nullptr) {
        if (const auto* mode = static_cast<const DEVMODEW*>(::GlobalLock(hDevMode))) {
            // The driver's private data follows the public fields, so both sizes are needed for
            // the copy to round-trip.
            const size_t size = static_cast<size_t>(mode->dmSize) + mode->dmDriverExtra;
            const auto* bytes = reinterpret_cast<const BYTE*>(mode);
            settings->devMode.assign(bytes, bytes + size);
            ::GlobalUnlock(hDevMode);
        }
    }
    // A DEVNAMES block without a device name counts as no printer, even if a mode was read.
    if (settings->device.empty()) {
        return nullptr;
    }
    return settings;
}

std::unique_ptr<AfxPrinterSettings> AfxPrinterSettings::Named(const std::wstring& name) {
    HANDLE printer = nullptr;
    // OpenPrinterW takes a non-const string, so it gets a modifiable copy.
    std::wstring writable = name;
    if (name.empty() || !::OpenPrinterW(writable.data(), &printer, nullptr)) {
        return nullptr;
    }
    auto settings = std::make_unique<AfxPrinterSettings>();
    settings->device = name;
    // The first GetPrinterW call only reports the byte count that level 2 needs; the second fills
    // the buffer.
    Win32DWORD needed = 0;
    ::GetPrinterW(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> info(needed);
    if (needed != 0 && ::GetPrinterW(printer, 2, info.data(), needed, &needed)) {
        const auto& printerInfo = *reinterpret_cast<const PRINTER_INFO_2W*>(info.data());
        // Null pointers in PRINTER_INFO_2W become empty names, and a printer without a device mode
        // keeps an empty devMode.
        settings->driver = printerInfo.pDriverName != nullptr ? printerInfo.pDriverName : L"";
        settings->port = printerInfo.pPortName != nullptr ? printerInfo.pPortName : L"";
        if (const DEVMODEW* mode = printerInfo.pDevMode) {
            const auto* bytes = reinterpret_cast<const BYTE*>(mode);
            settings->devMode.assign(bytes, bytes + mode->dmSize + mode->dmDriverExtra);
        }
    }
    ::ClosePrinter(printer);
    return settings;
}

HGLOBAL AfxPrinterSettings::DevModeGlobal() const {
    if (devMode.empty()) {
        return nullptr;
    }
    // The block is moveable, so it must be locked before it is written.
    HGLOBAL global = ::GlobalAlloc(GMEM_MOVEABLE, devMode.size());
    if (void* memory = global != nullptr ? ::GlobalLock(global) : nullptr) {
        std::memcpy(memory, devMode.data(), devMode.size());
        ::GlobalUnlock(global);
    }
    return global;
}

HGLOBAL AfxPrinterSettings::DevNamesGlobal() const {
    // The three names follow the header, each with its terminating zero; offsets in characters.
    const size_t header = (sizeof(DEVNAMES) + sizeof(wchar_t) - 1) / sizeof(wchar_t);
    // With driver "winspool", device "P" and port "LPT1:", this is 4 + 9 + 2 + 6 = 21 characters,
    // or 42 bytes.
    const size_t length = header + driver.size() + 1 + device.size() + 1 + port.size() + 1;
    // The zero fill supplies each name's terminator, which copy does not write, and leaves
    // wDefault at 0.
    HGLOBAL global = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, length * sizeof(wchar_t));
    auto* names = global != nullptr ? static_cast<DEVNAMES*>(::GlobalLock(global)) : nullptr;
    if (names == nullptr) {
        return global;
    }
    auto* text = reinterpret_cast<wchar_t*>(names);
    size_t at = header;
    // The names are laid out in the order driver, device, port; in the example above their offsets
    // are 4, 13 and 15.
    for (const auto& [name, offset] :
         {std::pair{&driver, &names->wDriverOffset}, std::pair{&device, &names->wDeviceOffset},
          std::pair{&port, &names->wOutputOffset}}) {
        *offset = static_cast<WORD>(at);
        name->copy(text + at, name->size());
        at += name->size() + 1;
    }
    ::GlobalUnlock(global);
    return global;
}

bool AfxPrinterSettings::Exists() const {
    // Opens the printer by name and queries it again, keeping only whether that succeeded.
    return Named(device) != nullptr;
}

HDC AfxPrinterSettings::CreateDC() const {
    return ::CreateDCW(nullptr, device.c_str(), nullptr, DevModeOf(devMode));
}

HDC AfxPrinterSettings::CreateIC() const {
    return ::CreateICW(nullptr, device.c_str(), nullptr, DevModeOf(devMode));
}

void AfxFreeGlobal(HGLOBAL handle) {
    // The handle is freed only when it is not null.
    if (handle != nullptr) {
        ::GlobalFree(handle);
    }
}
