#include "screen/picture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "screen/presenter.h"
#include "screen/scheme.h"

namespace screen {
namespace {

// A small sixel decoder: DCS P1;P2;P3 q, raster attributes, colour
// definitions and selection, repeats, carriage returns and new lines.
// Pixels painted in any colour but 0 are set: colour 1 at the full level,
// colour n above it at level n - 1.
Bitmap DecodeSixel(std::string_view data, int width, int height) {
    Bitmap out{width, height,
               std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), 0)};
    std::size_t i = data.find('q');
    EXPECT_NE(i, std::string_view::npos);
    EXPECT_EQ(data.substr(0, 2), "\x1bP");
    ++i;
    int x = 0;
    int band = 0;
    int colour = 0;
    auto number = [&] {
        int n = 0;
        while (i < data.size() && data[i] >= '0' && data[i] <= '9') n = n * 10 + (data[i++] - '0');
        return n;
    };
    auto paint = [&](char c, int count) {
        const int bits = c - 0x3F;
        for (int k = 0; k < count; ++k, ++x) {
            for (int b = 0; b < 6; ++b) {
                const int y = band * 6 + b;
                if ((bits >> b & 1) == 0 || colour == 0) continue;
                EXPECT_LT(x, width);
                EXPECT_LT(y, height);
                if (x < width && y < height)
                    out.pixels[static_cast<std::size_t>(y * width + x)] =
                        static_cast<std::uint8_t>(colour == 1 ? Bitmap::kFullLevel : colour - 1);
            }
        }
    };
    while (i < data.size()) {
        const char c = data[i];
        if (c == '\x1b') break;  // ST
        if (c == '"') {
            ++i;
            for (int p = 0; p < 4; ++p) {
                number();
                if (i < data.size() && data[i] == ';') ++i;
            }
        } else if (c == '#') {
            ++i;
            const int n = number();
            if (i < data.size() && data[i] == ';') {  // a definition: #n;2;r;g;b
                for (int p = 0; p < 4; ++p) {
                    ++i;
                    number();
                }
            } else {
                colour = n;
            }
        } else if (c == '!') {
            ++i;
            const int count = number();
            paint(data[i++], count);
        } else if (c == '$') {
            x = 0;
            ++i;
        } else if (c == '-') {
            x = 0;
            ++band;
            ++i;
        } else if (c >= 0x3F && c <= 0x7E) {
            paint(c, 1);
            ++i;
        } else {
            ADD_FAILURE() << "unexpected byte " << static_cast<int>(c);
            ++i;
        }
    }
    return out;
}

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        raster.EnterGraphics();
        SchemeSpec scheme;
        scheme.type = NetworkType::Tt;
        scheme.head.earthLabels = true;
        scheme.head.rcdAtQ = true;
        scheme.consumers = {ConsumerSpec{ConsumerKind::Rcd, {17, 4}, {"Q1", "R1", "D1"}},
                            ConsumerSpec{ConsumerKind::RcdDashed, {28, 4}, {"Q2", "R2", ""}}};
        scheme.arrow = FaultArrowSpec{{27, 8}, {25.5, 6.5}, {25.5, 7.5}, {24, 6}};
        DrawScheme(raster, scheme);
    }
    Raster raster;
    TextScreen text{raster};
};

TEST_F(PictureTest, SixelAtScaleOneIsTheRasterPixelForPixel) {
    const PictureSetup setup{PictureKind::Sixel, 8, 16};
    const Bitmap bitmap = PictureOfRows(text, 0, 30, 0, 80, setup);
    ASSERT_EQ(bitmap.width, 640);
    ASSERT_EQ(bitmap.height, 480);
    const Bitmap decoded = DecodeSixel(EncodeSixel(bitmap), 640, 480);
    int differ = 0;
    int set = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            set += raster.Pixel(x, y) ? 1 : 0;
            differ += decoded.At(x, y) != raster.Pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(set, 2000);  // the scheme is there, labels included
}

TEST_F(PictureTest, TheFramesPictureIsTheRasterRowsInView) {
    Presenter presenter;
    presenter.SetPictures({PictureKind::Sixel, 8, 16});
    presenter.Enter();
    const std::string frame = presenter.Frame(text, {80, 30}, false);
    // Rows 2 to 13 hold the scheme: one image from row 3 (1-based).
    const std::size_t at = frame.find("\x1b[3;1H\x1bP");
    ASSERT_NE(at, std::string::npos) << frame.substr(0, 200);
    const std::string sixel = frame.substr(at + 6, frame.find("\x1b\\", at) + 2 - at - 6);
    EXPECT_NE(sixel.find("\"1;1;640;"), std::string::npos);
    const int rows = std::stoi(sixel.substr(sixel.find("640;") + 4)) / 16;
    EXPECT_EQ(rows, 12);
    const Bitmap decoded = DecodeSixel(sixel, 640, rows * 16);
    int differ = 0;
    for (int y = 0; y < rows * 16; ++y)
        for (int x = 0; x < 640; ++x) differ += decoded.At(x, y) != raster.Pixel(x, 32 + y) ? 1 : 0;
    EXPECT_EQ(differ, 0);
    // The scheme's rows carry no text and no braille.
    EXPECT_EQ(frame.find("\xe2\xa0"), std::string::npos);
}

TEST_F(PictureTest, AScrollMovesThePictureWithoutSendingItAgain) {
    Presenter presenter;
    presenter.SetPictures({PictureKind::Sixel, 8, 16});
    presenter.Enter();
    for (int i = 0; i < 29; ++i) text.EndLine();
    text.Write("> ");
    ASSERT_NE(presenter.Frame(text, {80, 30}, true).find("\x1bP"), std::string::npos);
    text.Write("1");
    EXPECT_EQ(presenter.Frame(text, {80, 30}, true), "\x1b[30;1H> 1\x1b[K\x1b[30;4H");
    text.EndLine();
    text.Write("verdict");
    text.EndLine();
    const std::string scrolled = presenter.Frame(text, {80, 30}, true);
    EXPECT_EQ(scrolled.find("\x1bP"), std::string::npos);
    EXPECT_EQ(scrolled, "\x1b[30;1H\n\n\x1b[29;1Hverdict\x1b[K\x1b[30;1H");
    // Page Up brings back the two rows that scrolled off: the terminal
    // moves the rest down, picture and all; the two rows hold none of it.
    presenter.Page(-1);
    const std::string paged = presenter.Frame(text, {80, 30}, true);
    EXPECT_EQ(paged, "\x1b[1;1H\x1bM\x1bM\x1b[?25l");
}

TEST_F(PictureTest, AScrollByHandSendsOnlyThePicturesNewRows) {
    // 23 rows above the notice; the cursor on row 29 of the screen, the
    // scheme on rows 2 to 13.
    for (PictureKind kind : {PictureKind::Sixel, PictureKind::Kitty}) {
        SCOPED_TRACE(kind == PictureKind::Sixel ? "sixel" : "kitty");
        Presenter presenter;
        presenter.SetPictures({kind, 8, 16});
        presenter.Enter();
        for (int i = 0; i < 29; ++i) text.EndLine();
        const TerminalSize size{80, 24};
        ASSERT_NE(
            presenter.Frame(text, size, true).find(kind == PictureKind::Sixel ? "\x1bP" : "\x1b_G"),
            std::string::npos);
        // Up by one: row 6 of the screen comes in at the top, with its row
        // of the picture, 16 pixels high; nothing is cleared.
        presenter.ScrollRows(-1);
        const std::string up = presenter.Frame(text, size, true);
        EXPECT_EQ(up.find("\x1b[1;23r\x1b[1;1H\x1bM\x1b[1;24r\x1b[1;1H"), 0u);
        EXPECT_EQ(up.find("\x1b[H\x1b[2J"), std::string::npos);
        if (kind == PictureKind::Sixel) {
            EXPECT_NE(up.find("\"1;1;640;16#"), std::string::npos);
            const std::size_t at = up.find("\x1bP");
            ASSERT_NE(at, std::string::npos);
            const Bitmap decoded =
                DecodeSixel(up.substr(at, up.find("\x1b\\", at) + 2 - at), 640, 16);
            int differ = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 640; ++x)
                    differ += decoded.At(x, y) != raster.Pixel(x, 6 * 16 + y) ? 1 : 0;
            EXPECT_EQ(differ, 0);
        } else {
            EXPECT_NE(up.find(",s=640,v=16,"), std::string::npos);
            EXPECT_EQ(up.find(kKittyDeleteAll), std::string::npos);
        }
        // Down again: the row that comes in at the bottom is blank.
        presenter.ScrollRows(1);
        const std::string down = presenter.Frame(text, size, true);
        EXPECT_EQ(down, "\x1b[1;23r\x1b[23;1H\n\x1b[1;24r\x1b[23;1H\x1b[?25h");
        text.Clear();
    }
}

// A run of more than 30 rows with pixels (a tall window showing what
// scrolled off) is sent as pictures of at most 30 rows each, so that one
// picture of the largest cells stays bounded.
TEST(PictureRunsTest, AreCutAfterThirtyRows) {
    Raster raster;
    raster.EnterGraphics();
    TextScreen text(raster);
    raster.Line(4, 0, 4, 479);                    // every row has pixels
    for (int i = 0; i < 39; ++i) text.EndLine();  // ten rows scroll off with their pixels
    raster.Line(4, 320, 4, 479);                  // the ten new rows at the bottom
    ASSERT_EQ(text.DocumentRows(), 40);
    Presenter presenter;
    presenter.SetPictures({PictureKind::Sixel, 8, 16});
    presenter.Enter();
    const std::string frame = presenter.Frame(text, {80, 50}, false);
    std::vector<std::string> pictures;
    for (std::size_t at = frame.find("\x1bP"); at != std::string::npos;
         at = frame.find("\x1bP", at + 1))
        pictures.push_back(frame.substr(at, frame.find("#0;", at) - at));
    ASSERT_EQ(pictures.size(), 2u) << frame.substr(0, 300);
    EXPECT_EQ(pictures[0], "\x1bP0;1;0q\"1;1;640;480");
    EXPECT_EQ(pictures[1], "\x1bP0;1;0q\"1;1;640;160");
    EXPECT_NE(frame.find("\x1b[31;1H\x1bP"), std::string::npos);
}

TEST_F(PictureTest, KittyPicturesAreRemovedOnRedrawAndLeave) {
    Presenter presenter;
    presenter.SetPictures({PictureKind::Kitty, 9, 18});
    presenter.Enter();
    const std::string first = presenter.Frame(text, {80, 30}, false);
    EXPECT_EQ(first.find(kKittyDeleteAll), std::string::npos);  // the screen is new
    EXPECT_NE(first.find("\x1b[3;1H\x1b_Ga=T,f=24,o=z,q=2,C=1,s=720,v=216,"), std::string::npos);
    presenter.Invalidate();
    EXPECT_EQ(
        presenter.Frame(text, {80, 30}, false).find(std::string(kKittyDeleteAll) + "\x1b[H\x1b[2J"),
        0u);
    EXPECT_EQ(presenter.Leave().find(kKittyDeleteAll), 0u);
}

TEST(PictureScaleTest, ScalesByAWholeNumberAndPadsEachCell) {
    Raster raster;
    raster.EnterGraphics();
    TextScreen text(raster);
    raster.Line(3, 0, 3, 31);    // vertical, through rows 0 and 1, column 0
    raster.Line(0, 15, 15, 15);  // horizontal along the bottom of row 0
    raster.Plot(20, 4);          // a lone pixel in row 0, column 2
    // Cells of 10x20 pixels: scale 1, 2 columns and 4 rows left over.
    const PictureSetup setup{PictureKind::Sixel, 10, 20};
    EXPECT_EQ(PictureScale(setup), 1);
    const Bitmap b = PictureOfRows(text, 0, 2, 0, 3, setup);
    ASSERT_EQ(b.width, 30);
    ASSERT_EQ(b.height, 40);
    // The vertical line goes on through the padding rows 16-19.
    for (int y = 0; y < 36; ++y) EXPECT_TRUE(b.At(3, y)) << y;
    EXPECT_FALSE(b.At(3, 36));
    // The horizontal line is not doubled, and crosses the column padding
    // between cells 0 and 1 (x 8, 9 there) into cell 1 (x 10..17).
    EXPECT_TRUE(b.At(7, 15));
    EXPECT_TRUE(b.At(8, 15));
    EXPECT_TRUE(b.At(10, 15));
    EXPECT_TRUE(b.At(17, 15));
    EXPECT_FALSE(b.At(18, 15));
    EXPECT_FALSE(b.At(7, 16));
    // The lone pixel lands in the top-left part of its own cell (x 20+4).
    EXPECT_TRUE(b.At(24, 4));
    EXPECT_FALSE(b.At(20, 4));
    // Cells of 16x32: scale 2, no padding.
    const Bitmap twice = PictureOfRows(text, 0, 1, 2, 1, {PictureKind::Kitty, 16, 32});
    ASSERT_EQ(twice.width, 16);
    EXPECT_TRUE(twice.At(8, 8) && twice.At(9, 9) && twice.At(8, 9) && twice.At(9, 8));
    EXPECT_FALSE(twice.At(10, 8));
    EXPECT_EQ(PictureScale({PictureKind::Sixel, 6, 13}), 0);
}

std::vector<unsigned char> FromBase64(std::string_view s) {
    std::vector<unsigned char> out;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : s) {
        int v = -1;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        if (c >= '0' && c <= '9') v = c - '0' + 52;
        if (c == '+') v = 62;
        if (c == '/') v = 63;
        if (v < 0) continue;
        buffer = buffer << 6 | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>(buffer >> bits & 0xFF));
        }
    }
    return out;
}

TEST_F(PictureTest, KittyImageIsTheRasterInRgb) {
    const Bitmap bitmap = PictureOfRows(text, 2, 12, 0, 80, {PictureKind::Kitty, 8, 16});
    const std::string sent = EncodeKitty(bitmap);
    EXPECT_EQ(sent.rfind("\x1b_Ga=T,f=24,o=z,q=2,C=1,s=640,v=192,m=", 0), 0u) << sent.substr(0, 60);
    // Chunks of at most 4096 characters, the last with m=0.
    std::string data;
    for (std::size_t at = 0; at < sent.size();) {
        const std::size_t semicolon = sent.find(';', at);
        const std::size_t end = sent.find("\x1b\\", at);
        ASSERT_NE(end, std::string::npos);
        EXPECT_LE(end - semicolon - 1, 4096u);
        data += sent.substr(semicolon + 1, end - semicolon - 1);
        at = end + 2;
    }
    EXPECT_NE(sent.find("m=0;"), std::string::npos);
    const std::vector<unsigned char> packed = FromBase64(data);
    std::vector<unsigned char> rgb(640 * 192 * 3);
    uLongf size = static_cast<uLongf>(rgb.size());  // zlib's long is 32 bits on Windows
    ASSERT_EQ(uncompress(rgb.data(), &size, packed.data(), static_cast<uLong>(packed.size())),
              Z_OK);
    ASSERT_EQ(size, rgb.size());
    int differ = 0;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 640; ++x)
            differ +=
                (rgb[static_cast<std::size_t>((y * 640 + x) * 3)] != 0) != raster.Pixel(x, 32 + y)
                    ? 1
                    : 0;
    EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace screen

namespace screen {
namespace {

TEST_F(PictureTest, PanningSendsThePictureOfTheColumnsInView) {
    Presenter presenter;
    presenter.SetPictures({PictureKind::Sixel, 8, 16});
    presenter.Enter();
    for (int i = 0; i < 20; ++i) text.EndLine();
    const TerminalSize size{60, 40};
    ASSERT_NE(presenter.Frame(text, size, true).find("\x1b[3;1H\x1bP"), std::string::npos);
    text.Write(std::string(70, 'x'));  // the cursor in column 71: 11 columns panned
    const std::string panned = presenter.Frame(text, size, true);
    EXPECT_EQ(panned.find("\x1b[H\x1b[2J"), 0u);
    const std::size_t at = panned.find("\x1b[3;1H\x1bP");
    ASSERT_NE(at, std::string::npos);
    const std::string sixel = panned.substr(at + 6, panned.find("\x1b\\", at) + 2 - at - 6);
    const Bitmap decoded = DecodeSixel(sixel, 480, 12 * 16);
    int differ = 0;
    for (int y = 0; y < 12 * 16; ++y)
        for (int x = 0; x < 480; ++x)
            differ += decoded.At(x, y) != raster.Pixel(88 + x, 32 + y) ? 1 : 0;
    EXPECT_EQ(differ, 0);
    EXPECT_NE(panned.find("\x1b[21;1H" + std::string(59, 'x') + "\x1b[K"), std::string::npos);
}

}  // namespace
}  // namespace screen

namespace screen {

// A picture setup as its kind and cell size, in test names and messages.
void PrintTo(const PictureSetup& s, std::ostream* out) {
    *out << (s.kind == PictureKind::Kitty ? "kitty" : "sixel") << " cells of " << s.cellWidth << "x"
         << s.cellHeight;
}

namespace {

// Cells smaller than the raster's: the picture scaled down with smoothing.
// Every pixel of line art still shows in a pixel over it at a quarter of
// the foreground or more (a line at more than half), and where the raster has nothing the picture
// has nothing either.
class SmallCellTest : public PictureTest, public ::testing::WithParamInterface<PictureSetup> {};

TEST_P(SmallCellTest, KeepsEveryLineVisible) {
    const PictureSetup setup = GetParam();
    const int w = setup.cellWidth;
    const int h = setup.cellHeight;
    const int rows = 12;  // the scheme's rows 2 to 13
    const Bitmap bitmap = PictureOfRows(text, 2, rows, 0, 80, setup);
    ASSERT_EQ(bitmap.width, 80 * w);
    ASSERT_EQ(bitmap.height, rows * h);
    const Bitmap decoded = DecodeSixel(EncodeSixel(bitmap), bitmap.width, bitmap.height);
    EXPECT_EQ(decoded.pixels, bitmap.pixels);
    // The output pixels over source pixel p of an axis with cells of s
    // source and t output pixels.
    auto over = [](int p, int s, int t) {
        const int base = p / s * t;
        const int local = p % s;
        return std::pair{base + local * t / s, base + ((local + 1) * t + s - 1) / s - 1};
    };
    int lost = 0;
    int faint = 0;  // pixels of a line shown below half the foreground
    int lines = 0;
    for (int y = 0; y < rows * 16; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (!raster.ArtPixel(x, 32 + y)) continue;
            ++lines;
            const auto [x0, x1] = over(x, 8, w);
            const auto [y0, y1] = over(y, 16, h);
            int best = 0;
            for (int v = y0; v <= y1; ++v)
                for (int u = x0; u <= x1; ++u) best = std::max(best, decoded.Level(u, v));
            lost += 4 * best < Bitmap::kFullLevel ? 1 : 0;
            const bool inLine = raster.ArtPixel(x - 1, 32 + y) || raster.ArtPixel(x + 1, 32 + y) ||
                                raster.ArtPixel(x, 31 + y) || raster.ArtPixel(x, 33 + y);
            faint += inLine && 2 * best < Bitmap::kFullLevel ? 1 : 0;
        }
    }
    EXPECT_GT(lines, 1000);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(faint, 0);
    // Output pixels over no set source pixel are the background.
    int smeared = 0;
    for (int v = 0; v < bitmap.height; ++v) {
        for (int u = 0; u < bitmap.width; ++u) {
            if (!bitmap.At(u, v)) continue;
            const int cx = u / w * 8;
            const int cy = v / h * 16;
            bool any = false;
            for (int y = cy + (v % h) * 16 / h; y < cy + ((v % h + 1) * 16 + h - 1) / h; ++y)
                for (int x = cx + (u % w) * 8 / w; x < cx + ((u % w + 1) * 8 + w - 1) / w; ++x)
                    any = any || raster.Pixel(x, 32 + y);
            smeared += any ? 0 : 1;
        }
    }
    EXPECT_EQ(smeared, 0);
    // Grey levels: both full pixels and levels between.
    EXPECT_NE(std::count(bitmap.pixels.begin(), bitmap.pixels.end(), Bitmap::kFullLevel), 0);
    EXPECT_NE(std::count(bitmap.pixels.begin(), bitmap.pixels.end(), 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Cells, SmallCellTest,
                         ::testing::Values(PictureSetup{PictureKind::Sixel, 6, 13},
                                           PictureSetup{PictureKind::Sixel, 7, 14},
                                           PictureSetup{PictureKind::Sixel, 5, 10},
                                           PictureSetup{PictureKind::Sixel, 6, 18},
                                           PictureSetup{PictureKind::Sixel, 10, 12}),
                         [](const ::testing::TestParamInfo<PictureSetup>& p) {
                             return std::to_string(p.param.cellWidth) + "x" +
                                    std::to_string(p.param.cellHeight);
                         });

TEST_F(PictureTest, AtLeastEightBySixteenEveryPixelIsOnOrOff) {
    const Bitmap bitmap = PictureOfRows(text, 0, 30, 0, 80, {PictureKind::Sixel, 10, 20});
    for (std::uint8_t p : bitmap.pixels) ASSERT_TRUE(p == 0 || p == Bitmap::kFullLevel);
    // No grey colour registers are defined.
    EXPECT_EQ(EncodeSixel(bitmap).find("#2;"), std::string::npos);
}

// A terminal that told its colours: its foreground on its background.
TEST_F(PictureTest, PicturesTakeTheTerminalsColours) {
    PictureSetup light{PictureKind::Sixel, 8, 16};
    light.foreground = {0, 0, 0};
    light.background = {255, 255, 255};
    const Bitmap bitmap = PictureOfRows(text, 2, 12, 0, 80, light);
    const std::string sixel = EncodeSixel(bitmap);
    EXPECT_EQ(sixel.find("\"1;1;640;192#0;2;100;100;100#1;2;0;0;0#0!640~$#1"), 8u)
        << sixel.substr(0, 80);
    // Kitty: every pixel the background's or the foreground's RGB.
    light.kind = PictureKind::Kitty;
    light.foreground = {32, 64, 128};
    light.background = {250, 240, 230};
    const std::string sent = EncodeKitty(PictureOfRows(text, 2, 1, 0, 80, light));
    std::string data;
    for (std::size_t at = 0; at < sent.size();) {
        const std::size_t semicolon = sent.find(';', at);
        const std::size_t end = sent.find("\x1b\\", at);
        data += sent.substr(semicolon + 1, end - semicolon - 1);
        at = end + 2;
    }
    const std::vector<unsigned char> packed = FromBase64(data);
    std::vector<unsigned char> rgb(640 * 16 * 3);
    uLongf size = static_cast<uLongf>(rgb.size());
    ASSERT_EQ(uncompress(rgb.data(), &size, packed.data(), static_cast<uLong>(packed.size())),
              Z_OK);
    ASSERT_EQ(size, rgb.size());
    int foreground = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 640; ++x) {
            const unsigned char* p = &rgb[static_cast<std::size_t>((y * 640 + x) * 3)];
            const bool set = raster.Pixel(x, 32 + y);
            const Rgb want = set ? light.foreground : light.background;
            ASSERT_EQ(p[0], want.red) << x << "," << y;
            ASSERT_EQ(p[1], want.green);
            ASSERT_EQ(p[2], want.blue);
            foreground += set ? 1 : 0;
        }
    }
    EXPECT_GT(foreground, 50);
}

}  // namespace
}  // namespace screen

namespace screen {
namespace {

// No picture goes on the last row of the terminal (it would scroll the
// screen): the row's pixels are sent once a scroll has moved it up.
TEST_F(PictureTest, TheLastRowsPixelsAreSentOnceItMovesUp) {
    Presenter presenter;
    presenter.SetPictures({PictureKind::Sixel, 8, 16});
    presenter.Enter();
    raster.Line(0, 29 * 16 + 8, 639, 29 * 16 + 8);  // across row 29
    for (int i = 0; i < 29; ++i) text.EndLine();
    const std::string first = presenter.Frame(text, {80, 30}, false);
    EXPECT_NE(first.find("\x1b[3;1H\x1bP"), std::string::npos);
    EXPECT_EQ(first.find("\x1b[30;1H\x1bP"), std::string::npos);
    text.EndLine();  // the screen scrolls by one row
    const std::string scrolled = presenter.Frame(text, {80, 30}, false);
    EXPECT_EQ(scrolled.find("\x1b[30;1H\n"), 0u) << scrolled.substr(0, 40);
    EXPECT_EQ(scrolled.find("\x1b[H\x1b[2J"), std::string::npos);
    const std::size_t at = scrolled.find("\x1b[29;1H\x1bP");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(scrolled.find("\"1;1;640;16#", at), std::string::npos);
    EXPECT_EQ(scrolled.find("\x1bP", at + 8), std::string::npos);  // that row alone
    // Sent once: the next frame has nothing to send.
    EXPECT_EQ(presenter.Frame(text, {80, 30}, false), "");
}

}  // namespace
}  // namespace screen
