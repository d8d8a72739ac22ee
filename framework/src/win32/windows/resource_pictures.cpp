/*
 * Builds system icons and bitmaps from raw ICO and BMP bytes that AfxFindIcon and AfxFindBitmap
 * return. For icons, the directory entry whose width is nearest the requested size is handed to
 * CreateIconFromResourceEx, and the result is cached per identifier and size. For bitmaps, only
 * uncompressed palette images with 8 bits per pixel or fewer are accepted. The four standard greys
 * in the palette are recoloured with the current system button colours before the bitmap is
 * created on the screen's device context.
 */
#include "windows/resource_pictures.h"

#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace {

// ICO files: a 6-byte directory head, then 16 bytes per image.
constexpr std::size_t kIconDirSize = 6;
constexpr std::size_t kIconEntrySize = 16;
// The version of the icon format that CreateIconFromResourceEx reads.
constexpr Win32DWORD kIconFormatVersion = 0x00030000;
// BMP files: the file head before the bitmap's info.
constexpr std::size_t kBitmapFileHeadSize = 14;

// File fields are little-endian.
unsigned ReadWord(std::span<const BYTE> bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8);
}

unsigned ReadLong(std::span<const BYTE> bytes, std::size_t at) {
    return ReadWord(bytes, at) | (ReadWord(bytes, at + 2) << 16);
}

RGBQUAD Quad(COLORREF colour) {
    return RGBQUAD{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
}

bool Same(const RGBQUAD& a, BYTE r, BYTE g, BYTE b) {
    return a.rgbRed == r && a.rgbGreen == g && a.rgbBlue == b;
}

}  // namespace

HICON AfxLoadIcon(UINT nIDResource, int size) {
    static std::map<std::pair<UINT, int>, HICON> loaded;
    if (const auto it = loaded.find({nIDResource, size}); it != loaded.end()) {
        return it->second;
    }
    const std::span<const BYTE> ico = AfxFindIcon(nIDResource);
    // The word at byte 2 is the resource type, and 1 marks an icon.
    if (ico.size() < kIconDirSize || ReadWord(ico, 2) != 1) {
        return nullptr;
    }
    const unsigned count = ReadWord(ico, 4);
    int bestDistance = 0;
    std::span<const BYTE> best;
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t entry = kIconDirSize + i * kIconEntrySize;
        if (entry + kIconEntrySize > ico.size()) {
            break;
        }
        // A width byte of 0 stands for 256 pixels.
        const int width = ico[entry] == 0 ? 256 : ico[entry];
        // Each entry holds the image's byte length at +8 and its offset in the file at +12.
        const std::size_t length = ReadLong(ico, entry + 8);
        const std::size_t offset = ReadLong(ico, entry + 12);
        // The comparison is written as a subtraction so that a large offset plus length cannot
        // overflow.
        if (offset > ico.size() || length > ico.size() - offset) {
            continue;
        }
        // For size 32, widths 16 and 48 are both 16 away; the strict comparison keeps whichever
        // comes first.
        const int distance = width > size ? width - size : size - width;
        if (best.empty() || distance < bestDistance) {
            best = ico.subspan(offset, length);
            bestDistance = distance;
        }
    }
    if (best.empty()) {
        return nullptr;
    }
    // The system reads the bytes but does not write them.
    auto* bits = const_cast<BYTE*>(best.data());
    HICON icon = ::CreateIconFromResourceEx(bits, static_cast<Win32DWORD>(best.size()), TRUE,
                                            kIconFormatVersion, size, size, LR_DEFAULTCOLOR);
    // Whatever CreateIconFromResourceEx returns is cached, null included; earlier failures are not
    // cached.
    loaded[{nIDResource, size}] = icon;
    return icon;
}

HBITMAP AfxLoadSysColorBitmap(UINT nIDResource) {
    const std::span<const BYTE> bmp = AfxFindBitmap(nIDResource);
    if (bmp.size() < kBitmapFileHeadSize + sizeof(BITMAPINFOHEADER) || bmp[0] != 'B' ||
        bmp[1] != 'M') {
        return nullptr;
    }
    BITMAPINFOHEADER head{};
    std::memcpy(&head, bmp.data() + kBitmapFileHeadSize, sizeof(head));
    if (head.biCompression != BI_RGB || head.biBitCount > 8) {
        return nullptr;
    }
    // A zero biClrUsed means a full palette, for example 16 entries at 4 bits per pixel.
    const std::size_t colours = head.biClrUsed != 0 ? head.biClrUsed : (1u << head.biBitCount);
    const std::size_t infoSize = head.biSize + colours * sizeof(RGBQUAD);
    // bfOffBits in the file head gives where the pixel rows start.
    const std::size_t bitsAt = ReadLong(bmp, 10);
    // Rows are padded to whole 32-bit words.
    const std::size_t stride =
        (static_cast<std::size_t>(head.biWidth) * head.biBitCount + 31) / 32 * 4;
    // A negative height marks a top-down bitmap; the row count is the same either way.
    const std::size_t rows =
        static_cast<std::size_t>(head.biHeight < 0 ? -head.biHeight : head.biHeight);
    if (head.biSize < sizeof(head) || head.biWidth <= 0 ||
        kBitmapFileHeadSize + infoSize > bmp.size() || bitsAt > bmp.size() ||
        stride * rows > bmp.size() - bitsAt) {
        return nullptr;
    }
    // The header and palette are copied so the colours can be changed without writing to the
    // resource bytes.
    std::vector<BYTE> info(
        bmp.begin() + kBitmapFileHeadSize,
        bmp.begin() + static_cast<std::ptrdiff_t>(kBitmapFileHeadSize + infoSize));
    auto* table = reinterpret_cast<RGBQUAD*>(info.data() + head.biSize);
    for (std::size_t i = 0; i < colours; ++i) {
        RGBQUAD& entry = table[i];
        // Only exact matches are replaced; other palette colours stay as they are.
        if (Same(entry, 0, 0, 0)) {
            entry = Quad(::GetSysColor(COLOR_BTNTEXT));
        } else if (Same(entry, 128, 128, 128)) {
            entry = Quad(::GetSysColor(COLOR_BTNSHADOW));
        } else if (Same(entry, 192, 192, 192)) {
            entry = Quad(::GetSysColor(COLOR_BTNFACE));
        } else if (Same(entry, 255, 255, 255)) {
            entry = Quad(::GetSysColor(COLOR_BTNHIGHLIGHT));
        }
    }
    // The screen's device context makes the bitmap match the display's format.
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap =
        ::CreateDIBitmap(screen, &head, CBM_INIT, bmp.data() + bitsAt,
                         reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}
