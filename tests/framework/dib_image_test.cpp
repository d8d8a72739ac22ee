// Bitmaps and icons from their file bytes, and the button colours of toolbar bitmaps.
#include "frame/dib_image.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <cstdint>
#include <vector>

#include "layer/resources.h"

namespace {

using Bytes = std::vector<BYTE>;

// Put16 and Put32 write little-endian, low byte first, as the bitmap and icon headers store
// numbers.
void Put16(Bytes& out, unsigned v) {
    out.push_back(static_cast<BYTE>(v));
    out.push_back(static_cast<BYTE>(v >> 8));
}
void Put32(Bytes& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// An info header, a 16-colour table (black, dark grey, light grey, white, red, then
// black) and 4-bit rows as given (each already padded to four bytes).
Bytes Dib4(int width, int height, const Bytes& rows) {
    Bytes out;
    // The fields follow the info header's order. They are header size 40, width, height, one
    // plane, 4 bits per pixel, no compression and image size. Then come two zero resolutions, 16
    // colours used and 0 important.
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(rows.size()));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 16);
    Put32(out, 0);
    const BYTE table[][3] = {
        {0, 0, 0}, {128, 128, 128}, {192, 192, 192}, {255, 255, 255}, {255, 0, 0}};
    for (int i = 0; i < 16; ++i) {
        // Entries past the fifth repeat black, so the table always has 16 entries of 4 bytes.
        const BYTE* rgb = i < 5 ? table[i] : table[0];
        // Each table entry is stored as blue, green, red and a zero byte, so rgb is written
        // reversed.
        out.insert(out.end(), {rgb[2], rgb[1], rgb[0], 0});
    }
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

Bytes Bmp(const Bytes& dib) {
    // The 14-byte file header holds the BM magic, the whole file's size and a reserved zero. It
    // ends with the offset of the pixel rows, 14 + 40 + 64 = 118, past the file header, the info
    // header and 16 four-byte colours.
    Bytes out{'B', 'M'};
    Put32(out, static_cast<std::uint32_t>(14 + dib.size()));
    Put32(out, 0);
    Put32(out, 14 + 40 + 64);
    out.insert(out.end(), dib.begin(), dib.end());
    return out;
}

Bytes Ico(const std::vector<std::pair<int, Bytes>>& images) {
    Bytes out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(images.size()));
    // Image data starts after the 6-byte icon header and one 16-byte directory entry per image.
    // Each entry's offset then grows by the size of its image.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const auto& [size, dib] : images) {
        // Width and height are stored in single bytes by the cast, followed by the colour count 16
        // and a reserved zero.
        out.insert(out.end(), {static_cast<BYTE>(size), static_cast<BYTE>(size), 16, 0});
        Put16(out, 1);
        Put16(out, 4);
        Put32(out, static_cast<std::uint32_t>(dib.size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(dib.size());
    }
    for (const auto& image : images) {
        out.insert(out.end(), image.second.begin(), image.second.end());
    }
    return out;
}

// 3 x 2 pixels, bottom row first: light grey, white, red; then on top black, dark
// grey, black.
const Bytes kRows = {0x23, 0x40, 0, 0, 0x01, 0x00, 0, 0};

TEST(DibImage, BitmapRowsRunBottomUpThroughTheColourTable) {
    const QImage image = AfxDecodeBitmap(Bmp(Dib4(3, 2, kRows)));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(3, 2));
    // Image row 0 is the top, which is the second stored row: 0x01 0x00 gives black, dark grey,
    // black.
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(128, 128, 128));
    // Image row 1 comes from the first stored row, 0x23 0x40, that is, indices 2, 3 and 4.
    EXPECT_EQ(image.pixel(0, 1), qRgb(192, 192, 192));
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(2, 1), qRgb(255, 0, 0));
}

TEST(DibImage, IconMaskMakesPixelsTransparent) {
    Bytes dib = Dib4(3, 4, kRows);  // an icon image counts its mask rows in the height
    dib.insert(dib.end(), {0x40, 0, 0, 0, 0x80, 0, 0, 0});  // bottom middle, top left clear
    const QIcon icon = AfxDecodeIcon(Ico({{3, dib}}));
    ASSERT_FALSE(icon.isNull());
    // Converting to ARGB32 makes the alpha readable through qAlpha whatever format the pixmap had.
    const QImage image = icon.pixmap(3, 2).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(3, 2));
    // A set mask bit means transparent. 0x80 in the top mask row is the left pixel, and 0x40 in
    // the bottom row is the middle one.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(image.pixel(1, 0), qRgb(128, 128, 128));
    EXPECT_EQ(image.pixel(0, 1), qRgb(192, 192, 192));
    EXPECT_EQ(qAlpha(image.pixel(1, 1)), 0);
    EXPECT_EQ(image.pixel(2, 1), qRgb(255, 0, 0));
}

TEST(DibImage, MalformedBytesGiveNoPicture) {
    const Bytes good = Bmp(Dib4(3, 2, kRows));
    Bytes truncated(good.begin(), good.end() - 1);
    Bytes badMagic = good;
    badMagic[0] = 'X';
    Bytes huge = good;
    huge[14 + 4 + 2] = 0x10;  // width 0x100002
    Bytes tooManyColours = good;
    // Offset 32 in the info header is the colours-used count, and 17 is more than a 4-bit table
    // can index.
    tooManyColours[14 + 32] = 17;
    Bytes compressed = good;
    // Offset 16 in the info header is the compression field, here set to something other than
    // none.
    compressed[14 + 16] = 2;
    for (const Bytes& bytes : {truncated, badMagic, huge, tooManyColours, compressed, Bytes{}}) {
        EXPECT_TRUE(AfxDecodeBitmap(bytes).isNull());
    }
    const Bytes ico = Ico({{3, Dib4(3, 4, kRows)}});  // the mask is missing
    EXPECT_TRUE(AfxDecodeIcon(ico).isNull());
    // Ten bytes stop inside the first directory entry.
    EXPECT_TRUE(AfxDecodeIcon(Bytes(ico.begin(), ico.begin() + 10)).isNull());
}

TEST(DibImage, ButtonBitmapTakesThePalettesButtonColours) {
    static const Bytes bitmap = Bmp(Dib4(3, 2, kRows));
    static const BinaryResource bitmaps[] = {{7, bitmap}};
    static AfxResourceSet set;
    set.bitmaps = bitmaps;
    AfxSetResources(set);
    QPalette palette;
    palette.setColor(QPalette::ButtonText, QColor(1, 2, 3));
    palette.setColor(QPalette::Dark, QColor(4, 5, 6));
    palette.setColor(QPalette::Button, QColor(7, 8, 9));
    palette.setColor(QPalette::Light, QColor(10, 11, 12));
    const QImage image = AfxLoadSysColorBitmap(7, palette);
    // The table's four greys take the palette's roles: black becomes ButtonText, dark grey Dark,
    // light grey Button and white Light.
    EXPECT_EQ(image.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(image.pixel(1, 0), qRgb(4, 5, 6));
    EXPECT_EQ(image.pixel(0, 1), qRgb(7, 8, 9));
    EXPECT_EQ(image.pixel(1, 1), qRgb(10, 11, 12));
    EXPECT_EQ(image.pixel(2, 1), qRgb(255, 0, 0));  // other colours stay
    // No bitmap is registered under id 8, so the result is a null image.
    EXPECT_TRUE(AfxLoadSysColorBitmap(8, palette).isNull());
    static const AfxResourceSet none{};
    // Installing an empty set keeps this bitmap out of later tests.
    AfxSetResources(none);
}

}  // namespace
