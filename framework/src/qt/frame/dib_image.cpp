/*
 * Turns BMP and ICO file bytes into Qt images and icons. Every read goes through ByteReader, which
 * checks each offset against the buffer, so truncated input gives a null image or an empty icon
 * instead of a read past the end. AfxDecodeBitmap skips the 14-byte file header and passes the
 * rest to DecodeDib. AfxDecodeIcon walks the icon entries and sends each image either to Qt's PNG
 * reader or to DecodeDib in icon mode. DecodeDib gets the header and colour table from ReadLayout,
 * then writes rows into ARGB32, applying alpha or the AND mask; AfxLoadSysColorBitmap then
 * recolours four fixed colours.
 */
#include "frame/dib_image.h"

#include <QPixmap>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "layer/resources.h"

namespace {

// Upper bound on width and on colour rows. It keeps stride times height small: at most 16384 bytes
// a row times 4096 rows, about 64 MB.
constexpr int kMaxSide = 4096;
// Smallest info header accepted. A larger header is allowed, and the colour table then starts
// after the header's stated size.
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::size_t kFileHeaderSize = 14;
// A bitmap file starts with "BM".
constexpr std::uint16_t kBitmapFileType = 0x4D42;
// An icon file: a 6-byte header (reserved, type 1, image count), then a 16-byte entry per
// image whose bytes 8 and 12 hold the image's size and offset.
constexpr std::size_t kIconHeaderSize = 6;
constexpr std::size_t kIconEntrySize = 16;
constexpr std::size_t kIconEntrySizeField = 8;
constexpr std::size_t kIconEntryOffsetField = 12;

// Little-endian fields; reading past the end yields nothing.
class ByteReader {
public:
    explicit ByteReader(std::span<const BYTE> bytes) : m_bytes(bytes) {}

    std::optional<std::uint32_t> U32(std::size_t offset) const {
        // The subtraction is done only after offset is known to be within the buffer, so offset +
        // 4 is never computed and cannot wrap for a huge offset.
        if (offset > m_bytes.size() || m_bytes.size() - offset < 4) {
            return std::nullopt;
        }
        return static_cast<std::uint32_t>(m_bytes[offset]) |
               static_cast<std::uint32_t>(m_bytes[offset + 1]) << 8 |
               static_cast<std::uint32_t>(m_bytes[offset + 2]) << 16 |
               static_cast<std::uint32_t>(m_bytes[offset + 3]) << 24;
    }
    std::optional<std::int32_t> I32(std::size_t offset) const {
        const auto v = U32(offset);
        // Reinterprets the same four bytes as a signed value, so a stored height of 0xFFFFFF9C
        // reads as -100.
        return v ? std::optional<std::int32_t>(static_cast<std::int32_t>(*v)) : std::nullopt;
    }
    std::optional<std::uint16_t> U16(std::size_t offset) const {
        if (offset > m_bytes.size() || m_bytes.size() - offset < 2) {
            return std::nullopt;
        }
        return static_cast<std::uint16_t>(m_bytes[offset] | m_bytes[offset + 1] << 8);
    }
    // The n bytes at offset, or nothing when they are not all there.
    std::optional<std::span<const BYTE>> Bytes(std::size_t offset, std::size_t n) const {
        if (offset > m_bytes.size() || m_bytes.size() - offset < n) {
            return std::nullopt;
        }
        return m_bytes.subspan(offset, n);
    }

private:
    std::span<const BYTE> m_bytes;
};

// Row length in bytes, padded to a multiple of 4. Example: width 10 at 24 bits is 240 bits, (240 +
// 31) / 32 = 8 words, so 32 bytes; width 10 at 1 bit is 1 word, so 4 bytes.
std::size_t Stride(int width, int bitsPerPixel) {
    return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 31) / 32) *
           4;
}

// One DIB's header fields after they pass ReadLayout's checks, plus its colour table as QRgb.
// Width and height are then between 1 and kMaxSide.
struct DibLayout {
    int width = 0;
    int height = 0;  // rows of colour pixels
    bool topDown = false;
    int bitsPerPixel = 0;
    std::vector<QRgb> colours;
    std::size_t pixelOffset = 0;  // from the start of the info header
};

// The info header and colour table at the start of `dib`. For an icon image the
// header's height counts the colour rows and the mask rows.
std::optional<DibLayout> ReadLayout(std::span<const BYTE> dib, bool iconImage) {
    // Field offsets within the info header: size 0, width 4, height 8, planes 12, bits per pixel
    // 14, compression 16, colours used 32.
    const ByteReader in(dib);
    const auto headerSize = in.U32(0);
    const auto width = in.I32(4);
    const auto height = in.I32(8);
    const auto planes = in.U16(12);
    const auto bpp = in.U16(14);
    const auto compression = in.U32(16);
    const auto coloursUsed = in.U32(32);
    // Only single-plane, uncompressed images pass. A field cut off by a short buffer also rejects
    // the image.
    if (!headerSize || *headerSize < kInfoHeaderSize || !width || !height || !planes || !bpp ||
        !compression || !coloursUsed || *planes != 1 || *compression != 0) {
        return std::nullopt;
    }
    DibLayout layout;
    layout.bitsPerPixel = *bpp;
    if (layout.bitsPerPixel != 1 && layout.bitsPerPixel != 4 && layout.bitsPerPixel != 8 &&
        layout.bitsPerPixel != 24 && layout.bitsPerPixel != 32) {
        return std::nullopt;
    }
    layout.width = *width;
    std::int64_t rows = *height;
    // An icon's height counts colour rows and mask rows, so 64 gives 32 rows. A negative icon
    // height stays negative after halving and is rejected below, so icons are always read
    // bottom-up.
    if (iconImage) {
        rows /= 2;
    } else if (rows < 0) {
        layout.topDown = true;
        rows = -rows;
    }
    if (layout.width <= 0 || layout.width > kMaxSide || rows <= 0 || rows > kMaxSide) {
        return std::nullopt;
    }
    layout.height = static_cast<int>(rows);
    std::uint32_t tableSize = *coloursUsed;
    // For indexed depths, a count of 0 means a full table of 2^bpp entries (2, 16 or 256), and a
    // larger count is rejected. At 24 and 32 bits, up to 256 entries are read but PixelAt never
    // uses them.
    if (layout.bitsPerPixel <= 8) {
        const std::uint32_t most = 1u << layout.bitsPerPixel;
        if (tableSize == 0) {
            tableSize = most;
        }
        if (tableSize > most) {
            return std::nullopt;
        }
    } else if (tableSize > 256) {
        return std::nullopt;
    }
    // The table starts at the header's own size, not at a fixed 40, so longer headers are stepped
    // over.
    const auto table = in.Bytes(*headerSize, static_cast<std::size_t>(tableSize) * 4);
    if (!table) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < tableSize; ++i) {
        const BYTE* q = table->data() + i * 4;  // blue, green, red, unused
        layout.colours.push_back(qRgb(q[2], q[1], q[0]));
    }
    // Example: a 40-byte header with 16 colours puts the pixels at 40 + 64 = 104. DecodeDib uses
    // this only when the caller gives no offset.
    layout.pixelOffset = *headerSize + static_cast<std::size_t>(tableSize) * 4;
    return layout;
}

// Returns pixel x of one stored row. At 24 and 32 bits the bytes are blue, green, red (then
// alpha). Lower depths pack pixels from the high bit down: at 4 bits, x = 3 is bit 12, so byte 1
// with shift 8 - 4 - 4 = 0, the low nibble. An index past the table gives black.
QRgb PixelAt(const DibLayout& layout, const BYTE* row, int x) {
    switch (layout.bitsPerPixel) {
        case 24: {
            const BYTE* p = row + static_cast<std::size_t>(x) * 3;
            return qRgb(p[2], p[1], p[0]);
        }
        case 32: {
            const BYTE* p = row + static_cast<std::size_t>(x) * 4;
            return qRgba(p[2], p[1], p[0], p[3]);
        }
        default: {
            const int bpp = layout.bitsPerPixel;
            const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bpp);
            const int shift = 8 - bpp - static_cast<int>(bit % 8);
            const unsigned index = (row[bit / 8] >> shift) & ((1u << bpp) - 1);
            return index < layout.colours.size() ? layout.colours[index] : qRgb(0, 0, 0);
        }
    }
}

// The colour pixels (and, for an icon image, the mask that follows them) of a DIB.
QImage DecodeDib(std::span<const BYTE> dib, bool iconImage,
                 std::optional<std::size_t> pixelOffset) {
    const auto layout = ReadLayout(dib, iconImage);
    if (!layout) {
        return {};
    }
    const ByteReader in(dib);
    const std::size_t stride = Stride(layout->width, layout->bitsPerPixel);
    // A BMP file passes its own pixel offset, already made relative to the info header. An icon
    // passes none and uses the offset just after the colour table.
    const std::size_t offset = pixelOffset.value_or(layout->pixelOffset);
    // The whole colour pixel block must be present, or the result is a null image.
    const auto pixels = in.Bytes(offset, stride * static_cast<std::size_t>(layout->height));
    if (!pixels) {
        return {};
    }
    // The icon mask is 1 bit a pixel, with rows padded to 4 bytes, and it sits directly after the
    // colour pixels. It is looked up only for icons; a short mask leaves it absent.
    const std::size_t maskStride = Stride(layout->width, 1);
    const auto mask = iconImage ? in.Bytes(offset + pixels->size(),
                                           maskStride * static_cast<std::size_t>(layout->height))
                                : std::nullopt;
    // A 32-bit image carries its own transparency unless every alpha byte is 0.
    bool useAlpha = false;
    if (layout->bitsPerPixel == 32) {
        for (std::size_t i = 3; i < pixels->size(); i += 4) {
            useAlpha = useAlpha || (*pixels)[i] != 0;
        }
    }
    // An icon needs either real alpha or a complete mask. Without both, it is rejected rather than
    // shown fully opaque.
    if (iconImage && !mask && !useAlpha) {
        return {};
    }
    QImage image(layout->width, layout->height, QImage::Format_ARGB32);
    for (int y = 0; y < layout->height; ++y) {
        // Bottom-up storage puts image row 0 last: with 32 rows, output y = 0 reads stored row 31.
        // The mask uses the same source row.
        const int sourceRow = layout->topDown ? y : layout->height - 1 - y;
        const BYTE* row = pixels->data() + stride * static_cast<std::size_t>(sourceRow);
        const BYTE* maskRow =
            mask ? mask->data() + maskStride * static_cast<std::size_t>(sourceRow) : nullptr;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < layout->width; ++x) {
            QRgb pixel = PixelAt(*layout, row, x);
            if (!useAlpha) {
                // Without usable alpha, every pixel is forced opaque. This includes 32-bit images
                // whose alpha bytes are all zero.
                pixel = qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
            }
            // A set mask bit, read high bit first, makes the pixel fully transparent. Example: x =
            // 10 reads byte 1, bit 5. The mask is ignored when the image carries its own alpha.
            if (maskRow != nullptr && !useAlpha && ((maskRow[x / 8] >> (7 - x % 8)) & 1) != 0) {
                pixel = qRgba(0, 0, 0, 0);
            }
            out[x] = pixel;
        }
    }
    return image;
}

}  // namespace

QImage AfxDecodeBitmap(std::span<const BYTE> bmpFile) {
    const ByteReader in(bmpFile);
    const auto magic = in.U16(0);
    const auto pixelOffset = in.U32(10);
    // The file header's pixel offset counts from the start of the file, so it must not point into
    // the 14-byte header itself.
    if (!magic || *magic != kBitmapFileType || !pixelOffset || *pixelOffset < kFileHeaderSize) {
        return {};
    }
    // Rebases the offset onto the info header. Example: 54 becomes 40, just after a 40-byte info
    // header with no colour table.
    return DecodeDib(bmpFile.subspan(kFileHeaderSize), false, *pixelOffset - kFileHeaderSize);
}

QIcon AfxDecodeIcon(std::span<const BYTE> icoFile) {
    const ByteReader in(icoFile);
    const auto reserved = in.U16(0);
    const auto type = in.U16(2);
    const auto count = in.U16(4);
    QIcon icon;
    if (!reserved || !type || !count || *reserved != 0 || *type != 1) {
        return icon;
    }
    // Entry i starts 6 + 16 * i bytes in: entry 2 holds its size at 46 and its offset at 50. Any
    // entry that cannot be read or decoded makes the whole result an empty icon, not a partial
    // one.
    for (std::size_t i = 0; i < *count; ++i) {
        const std::size_t entry = kIconHeaderSize + kIconEntrySize * i;
        const auto size = in.U32(entry + kIconEntrySizeField);
        const auto offset = in.U32(entry + kIconEntryOffsetField);
        if (!size || !offset) {
            return {};
        }
        const auto data = in.Bytes(*offset, *size);
        if (!data) {
            return {};
        }
        static constexpr BYTE kPngSignature[] = {0x89, 'P', 'N', 'G'};
        QImage image;
        // Data that starts with the PNG signature goes to Qt's PNG reader. Anything else is
        // decoded as a DIB whose height includes the mask.
        if (data->size() >= 4 &&
            std::equal(std::begin(kPngSignature), std::end(kPngSignature), data->begin())) {
            image = QImage::fromData(data->data(), static_cast<int>(data->size()), "PNG");
        } else {
            image = DecodeDib(*data, true, std::nullopt);
        }
        if (image.isNull()) {
            return {};
        }
        // Each decoded image becomes one pixmap of the icon.
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QImage AfxLoadSysColorBitmap(UINT nIDResource, const QPalette& palette) {
    // Matching below compares whole QRgb values, alpha included. So only fully opaque pixels of
    // exactly these four colours change.
    QImage image = AfxDecodeBitmap(AfxFindBitmap(nIDResource));
    if (image.isNull()) {
        return image;
    }
    const struct {
        QRgb from;
        QRgb to;
    } kMap[] = {
        {qRgb(0, 0, 0), palette.color(QPalette::Active, QPalette::ButtonText).rgb()},
        {qRgb(128, 128, 128), palette.color(QPalette::Active, QPalette::Dark).rgb()},
        {qRgb(192, 192, 192), palette.color(QPalette::Active, QPalette::Button).rgb()},
        {qRgb(255, 255, 255), palette.color(QPalette::Active, QPalette::Light).rgb()},
    };
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Each pixel is replaced at most once. Without the break, black mapped to a colour
            // equal to (192, 192, 192) would be mapped again to the button face colour.
            for (const auto& m : kMap) {
                if (line[x] == m.from) {
                    line[x] = m.to;
                    break;
                }
            }
        }
    }
    return image;
}

QIcon AfxLoadIcon(UINT nIDResource) {
    // Finds the resource bytes and decodes them as an icon file.
    return AfxDecodeIcon(AfxFindIcon(nIDResource));
}
