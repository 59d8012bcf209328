#include "screen/picture.h"

#include <zlib.h>

#include <algorithm>

namespace screen {
namespace {

// Where output pixel i of a run of cells comes from: source pixel first, or,
// in the part of a cell left over after scaling, pixels first and second on
// both sides of the cell's edge (set only where both are).
struct Source {
    int first;
    int second;  // -1: a pixel copied as it is
    friend bool operator==(const Source&, const Source&) = default;
};

// One axis: cells of sourceCell pixels scaled by scale into cells of
// targetCell pixels.
std::vector<Source> MapAxis(int cells, int sourceCell, int targetCell, int scale) {
    std::vector<Source> map;
    map.reserve(static_cast<std::size_t>(cells * targetCell));
    for (int cell = 0; cell < cells; ++cell) {
        const int base = cell * sourceCell;
        for (int i = 0; i < targetCell; ++i) {
            if (i < sourceCell * scale) {
                map.push_back({base + i / scale, -1});
            } else {
                map.push_back({base + sourceCell - 1, base + sourceCell});
            }
        }
    }
    return map;
}

// The picture's two colours, as the old screen showed them: white on
// black whatever the terminal's own colours.
struct Colour {
    int red, green, blue;  // 0..100 (sixel's percentages)
};
constexpr Colour kBackground{0, 0, 0};
constexpr Colour kForeground{100, 100, 100};
constexpr int kBackgroundRegister = 0;
constexpr int kForegroundRegister = 1;
// Kitty: transmit and show (a=T) 24-bit RGB (f=24) packed with zlib (o=z),
// no answer (q=2), the cursor not moved (C=1); then the chunks, each saying
// whether more follow.
constexpr std::string_view kKittyShowRgb = "a=T,f=24,o=z,q=2,C=1,";
constexpr std::string_view kKittyMoreChunks = "m=1;";
constexpr std::string_view kKittyLastChunk = "m=0;";
// Pixel rows of one sixel band.
constexpr int kSixelBand = 6;

// Defines a colour register in RGB percentages (#n;2;r;g;b).
std::string SixelColour(int number, Colour c) {
    return kSixelColour + std::to_string(number) + ";2;" + std::to_string(c.red) + ";" +
           std::to_string(c.green) + ";" + std::to_string(c.blue);
}

// A colour's 0..100 as a byte of RGB.
unsigned char RgbByte(int percent) { return static_cast<unsigned char>(percent * 255 / 100); }

// The bitmap as zlib-compressed RGB (best compression), packed a row at a
// time so that the picture is never whole in RGB; empty on failure.
std::vector<unsigned char> PackedRgb(const Bitmap& bitmap) {
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK) return {};
    std::vector<unsigned char> packed;
    unsigned char buffer[16384];
    auto pack = [&](int flush) {
        int status = Z_OK;
        do {
            stream.next_out = buffer;
            stream.avail_out = sizeof buffer;
            status = deflate(&stream, flush);
            if (status == Z_STREAM_ERROR) return false;
            packed.insert(packed.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
        return true;
    };
    const unsigned char on[3] = {RgbByte(kForeground.red), RgbByte(kForeground.green),
                                 RgbByte(kForeground.blue)};
    const unsigned char off[3] = {RgbByte(kBackground.red), RgbByte(kBackground.green),
                                  RgbByte(kBackground.blue)};
    std::vector<unsigned char> row(static_cast<std::size_t>(bitmap.width) * 3);
    bool ok = true;
    for (int y = 0; y < bitmap.height && ok; ++y) {
        for (int x = 0; x < bitmap.width; ++x)
            std::copy_n(bitmap.At(x, y) ? on : off, 3, row.begin() + 3 * x);
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(row.size());
        ok = pack(Z_NO_FLUSH);
    }
    ok = ok && pack(Z_FINISH);
    deflateEnd(&stream);
    if (!ok) return {};
    return packed;
}

std::string Base64(const unsigned char* data, std::size_t size) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    for (std::size_t i = 0; i < size; i += 3) {
        const unsigned a = data[i];
        const unsigned b = i + 1 < size ? data[i + 1] : 0;
        const unsigned c = i + 2 < size ? data[i + 2] : 0;
        const unsigned triple = (a << 16) | (b << 8) | c;
        out += kDigits[(triple >> 18) & 63];
        out += kDigits[(triple >> 12) & 63];
        out += i + 1 < size ? kDigits[(triple >> 6) & 63] : '=';
        out += i + 2 < size ? kDigits[triple & 63] : '=';
    }
    return out;
}

}  // namespace

int PictureScale(const PictureSetup& setup) {
    return std::max(0, std::min(setup.cellWidth / TextScreen::kCellWidth,
                                setup.cellHeight / TextScreen::kCellHeight));
}

Bitmap PictureOfRows(const TextScreen& text, int first, int rows, int left, int columns,
                     const PictureSetup& setup) {
    const PictureSetup bounded{
        setup.kind, std::clamp(setup.cellWidth, TextScreen::kCellWidth, kMaxCellWidth),
        std::clamp(setup.cellHeight, TextScreen::kCellHeight, kMaxCellHeight)};
    const int scale = std::max(1, PictureScale(bounded));
    const int cellWidth = bounded.cellWidth;
    const int cellHeight = bounded.cellHeight;
    // The rows asked for and the one below them (for the last edge).
    std::vector<ScreenRow> source;
    for (int d = first; d <= first + rows && d < text.DocumentRows(); ++d)
        source.push_back(text.Row(d));
    auto pixel = [&](int x, int y) {
        const int row = y / TextScreen::kCellHeight;
        if (x < 0 || x >= Raster::kWidth || row >= static_cast<int>(source.size())) return false;
        return source[static_cast<std::size_t>(row)].Pixel(x, y % TextScreen::kCellHeight);
    };
    const auto xs = MapAxis(columns, TextScreen::kCellWidth, cellWidth, scale);
    const auto ys = MapAxis(rows, TextScreen::kCellHeight, cellHeight, scale);
    Bitmap bitmap;
    bitmap.width = static_cast<int>(xs.size());
    bitmap.height = static_cast<int>(ys.size());
    bitmap.pixels.assign(xs.size() * ys.size(), 0);
    const int x0 = left * TextScreen::kCellWidth;
    const std::size_t width = xs.size();
    for (std::size_t j = 0; j < ys.size(); ++j) {
        if (j > 0 && ys[j] == ys[j - 1]) {
            // A row scaled up, or padding: the same as the row above.
            std::copy_n(bitmap.pixels.begin() + static_cast<std::ptrdiff_t>((j - 1) * width), width,
                        bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(j * width));
            continue;
        }
        for (std::size_t i = 0; i < width; ++i) {
            const Source& sx = xs[i];
            const Source& sy = ys[j];
            bool on = pixel(x0 + sx.first, sy.first);
            if (on && sx.second >= 0) on = pixel(x0 + sx.second, sy.first);
            if (on && sy.second >= 0) {
                on = pixel(x0 + sx.first, sy.second) &&
                     (sx.second < 0 || pixel(x0 + sx.second, sy.second));
            }
            bitmap.pixels[j * width + i] = on ? 1 : 0;
        }
    }
    return bitmap;
}

std::string EncodeSixel(const Bitmap& bitmap) {
    // Colour 0 black under the whole image (the old screen was white on
    // black, whatever the terminal's own colours), colour 1 white on top.
    std::string out = std::string(kSixelStart) + kSixelRasterAttributes + "1;1;" +
                      std::to_string(bitmap.width) + ";" + std::to_string(bitmap.height) +
                      SixelColour(kBackgroundRegister, kBackground) +
                      SixelColour(kForegroundRegister, kForeground);
    for (int band = 0; band * kSixelBand < bitmap.height; ++band) {
        if (band > 0) out += kSixelNextBand;
        const int bandRows = std::min(kSixelBand, bitmap.height - band * kSixelBand);
        // The band's rows painted in the background colour first, then its
        // set pixels over them in the foreground colour.
        out += kSixelColour + std::to_string(kBackgroundRegister) + kSixelRepeat +
               std::to_string(bitmap.width) +
               static_cast<char>(kSixelNoDots + (1 << bandRows) - 1) + kSixelCarriageReturn +
               kSixelColour + std::to_string(kForegroundRegister);
        std::string line;
        char run = 0;
        int count = 0;
        auto flush = [&] {
            if (count == 0) return;
            if (count >= 4) {
                line += kSixelRepeat;
                line += std::to_string(count);
                line += run;
            } else {
                line.append(static_cast<std::size_t>(count), run);
            }
        };
        for (int x = 0; x < bitmap.width; ++x) {
            int bits = 0;
            for (int k = 0; k < bandRows; ++k) {
                if (bitmap.At(x, band * kSixelBand + k)) bits |= 1 << k;
            }
            const char c = static_cast<char>(kSixelNoDots + bits);
            if (c == run) {
                ++count;
            } else {
                flush();
                run = c;
                count = 1;
            }
        }
        if (run != kSixelNoDots) flush();  // a band ends with its last set column
        out += line;
    }
    out += kStringTerminator;
    return out;
}

std::string EncodeKitty(const Bitmap& bitmap) {
    const std::vector<unsigned char> packed = PackedRgb(bitmap);
    if (packed.empty()) return {};
    const std::size_t packedSize = packed.size();
    const std::string data = Base64(packed.data(), packedSize);
    constexpr std::size_t kChunk = 4096;
    std::string out;
    for (std::size_t at = 0; at < data.size() || at == 0; at += kChunk) {
        const bool more = at + kChunk < data.size();
        out += kKittyStart;
        if (at == 0) {
            out += std::string(kKittyShowRgb) + "s=" + std::to_string(bitmap.width) +
                   ",v=" + std::to_string(bitmap.height) + ",";
        }
        out += more ? kKittyMoreChunks : kKittyLastChunk;
        out += data.substr(at, kChunk);
        out += kStringTerminator;
        if (data.empty()) break;
    }
    return out;
}

}  // namespace screen
