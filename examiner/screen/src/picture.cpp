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

// Colour registers of sixel: the background, the foreground, then the
// levels between them (level n in register n + 1).
constexpr int kBackgroundRegister = 0;
constexpr int kForegroundRegister = 1;
int Register(int level) { return level == Bitmap::kFullLevel ? kForegroundRegister : level + 1; }

// The colour a pixel of the given level shows: the background and the
// foreground mixed.
Rgb Mix(const Bitmap& bitmap, int level) {
    auto channel = [level](int back, int fore) {
        return back + (fore - back) * level / Bitmap::kFullLevel;
    };
    const Rgb& b = bitmap.background;
    const Rgb& f = bitmap.foreground;
    return {channel(b.red, f.red), channel(b.green, f.green), channel(b.blue, f.blue)};
}

// Kitty: transmit and show (a=T) 24-bit RGB (f=24) packed with zlib (o=z),
// no answer (q=2), the cursor not moved (C=1); then the chunks, each saying
// whether more follow.
constexpr std::string_view kKittyShowRgb = "a=T,f=24,o=z,q=2,C=1,";
constexpr std::string_view kKittyMoreChunks = "m=1;";
constexpr std::string_view kKittyLastChunk = "m=0;";
// Pixel rows of one sixel band.
constexpr int kSixelBand = 6;

// Defines a colour register in RGB percentages (#n;2;r;g;b).
std::string SixelColour(int number, Rgb c) {
    auto percent = [](int channel) { return std::to_string((channel * 100 + 127) / 255); };
    return kSixelColour + std::to_string(number) + ";2;" + percent(c.red) + ";" + percent(c.green) +
           ";" + percent(c.blue);
}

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
    unsigned char colours[Bitmap::kFullLevel + 1][3];
    for (int level = 0; level <= Bitmap::kFullLevel; ++level) {
        const Rgb c = Mix(bitmap, level);
        colours[level][0] = static_cast<unsigned char>(c.red);
        colours[level][1] = static_cast<unsigned char>(c.green);
        colours[level][2] = static_cast<unsigned char>(c.blue);
    }
    std::vector<unsigned char> row(static_cast<std::size_t>(bitmap.width) * 3);
    bool ok = true;
    for (int y = 0; y < bitmap.height && ok; ++y) {
        for (int x = 0; x < bitmap.width; ++x)
            std::copy_n(colours[std::min<int>(bitmap.Level(x, y), Bitmap::kFullLevel)], 3,
                        row.begin() + 3 * x);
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

// One axis with smoothing: output pixel i of a cell of targetCell pixels
// covers source pixels [i * sourceCell / targetCell, (i + 1) * sourceCell /
// targetCell) of its cell; each part of it with the length it covers, in
// units of 1 / targetCell (sourceCell units in all).
struct Share {
    int source;
    int length;
};
std::vector<std::vector<Share>> ShareAxis(int cells, int sourceCell, int targetCell) {
    std::vector<std::vector<Share>> map;
    map.reserve(static_cast<std::size_t>(cells * targetCell));
    for (int cell = 0; cell < cells; ++cell) {
        const int base = cell * sourceCell;
        for (int i = 0; i < targetCell; ++i) {
            const int from = i * sourceCell;
            const int to = (i + 1) * sourceCell;
            std::vector<Share>& shares = map.emplace_back();
            for (int p = from / targetCell; p * targetCell < to; ++p) {
                const int length =
                    std::min(to, (p + 1) * targetCell) - std::max(from, p * targetCell);
                if (length > 0) shares.push_back({base + p, length});
            }
        }
    }
    return map;
}

}  // namespace

int PictureScale(const PictureSetup& setup) {
    return std::max(0, std::min(setup.cellWidth / TextScreen::kCellWidth,
                                setup.cellHeight / TextScreen::kCellHeight));
}

Bitmap PictureOfRows(const TextScreen& text, int first, int rows, int left, int columns,
                     const PictureSetup& setup) {
    const int cellWidth = std::clamp(setup.cellWidth, 1, kMaxCellWidth);
    const int cellHeight = std::clamp(setup.cellHeight, 1, kMaxCellHeight);
    // The rows asked for and the one below them (for the last edge).
    std::vector<ScreenRow> source;
    for (int d = first; d <= first + rows && d < text.DocumentRows(); ++d)
        source.push_back(text.Row(d));
    auto pixel = [&](int x, int y) {
        const int row = y / TextScreen::kCellHeight;
        if (x < 0 || x >= Raster::kWidth || row >= static_cast<int>(source.size())) return false;
        return source[static_cast<std::size_t>(row)].Pixel(x, y % TextScreen::kCellHeight);
    };
    Bitmap bitmap;
    bitmap.foreground = setup.foreground;
    bitmap.background = setup.background;
    const int x0 = left * TextScreen::kCellWidth;
    if (cellWidth < TextScreen::kCellWidth || cellHeight < TextScreen::kCellHeight) {
        const auto xs = ShareAxis(columns, TextScreen::kCellWidth, cellWidth);
        const auto ys = ShareAxis(rows, TextScreen::kCellHeight, cellHeight);
        bitmap.width = static_cast<int>(xs.size());
        bitmap.height = static_cast<int>(ys.size());
        bitmap.pixels.assign(xs.size() * ys.size(), 0);
        // The whole of an output pixel, in the units of the shares.
        const long whole = static_cast<long>(TextScreen::kCellWidth) * TextScreen::kCellHeight;
        for (std::size_t j = 0; j < ys.size(); ++j) {
            for (std::size_t i = 0; i < xs.size(); ++i) {
                long covered = 0;
                for (const Share& sy : ys[j])
                    for (const Share& sx : xs[i])
                        if (pixel(x0 + sx.source, sy.source)) covered += sx.length * sy.length;
                if (covered == 0) continue;
                const long level = (2 * Bitmap::kFullLevel * covered + whole / 2) / whole;
                bitmap.pixels[j * xs.size() + i] =
                    static_cast<std::uint8_t>(std::clamp<long>(level, 1, Bitmap::kFullLevel));
            }
        }
        return bitmap;
    }
    const int scale = std::max(1, PictureScale({setup.kind, cellWidth, cellHeight}));
    const auto xs = MapAxis(columns, TextScreen::kCellWidth, cellWidth, scale);
    const auto ys = MapAxis(rows, TextScreen::kCellHeight, cellHeight, scale);
    bitmap.width = static_cast<int>(xs.size());
    bitmap.height = static_cast<int>(ys.size());
    bitmap.pixels.assign(xs.size() * ys.size(), 0);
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
            bitmap.pixels[j * width + i] = on ? Bitmap::kFullLevel : 0;
        }
    }
    return bitmap;
}

std::string EncodeSixel(const Bitmap& bitmap) {
    // Colour 0 under the whole image (the background), colour 1 (the
    // foreground) and the levels between on top.
    const bool greys = std::any_of(bitmap.pixels.begin(), bitmap.pixels.end(),
                                   [](std::uint8_t p) { return p != 0 && p < Bitmap::kFullLevel; });
    std::string out = std::string(kSixelStart) + kSixelRasterAttributes + "1;1;" +
                      std::to_string(bitmap.width) + ";" + std::to_string(bitmap.height) +
                      SixelColour(kBackgroundRegister, bitmap.background) +
                      SixelColour(kForegroundRegister, bitmap.foreground);
    if (greys) {
        for (int level = 1; level < Bitmap::kFullLevel; ++level)
            out += SixelColour(Register(level), Mix(bitmap, level));
    }
    for (int band = 0; band * kSixelBand < bitmap.height; ++band) {
        if (band > 0) out += kSixelNextBand;
        const int bandRows = std::min(kSixelBand, bitmap.height - band * kSixelBand);
        // The band's columns of one level, as sixel characters run-length
        // coded; a band ends with its last column of that level.
        auto line = [&](int level) {
            std::string text;
            char run = 0;
            int count = 0;
            auto flush = [&] {
                if (count == 0) return;
                if (count >= 4) {
                    text += kSixelRepeat;
                    text += std::to_string(count);
                    text += run;
                } else {
                    text.append(static_cast<std::size_t>(count), run);
                }
            };
            for (int x = 0; x < bitmap.width; ++x) {
                int bits = 0;
                for (int k = 0; k < bandRows; ++k) {
                    if (bitmap.Level(x, band * kSixelBand + k) == level) bits |= 1 << k;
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
            if (run != kSixelNoDots) flush();
            return text;
        };
        // The band's rows painted in the background colour first, then the
        // fully set pixels over them, then each level between.
        out += kSixelColour + std::to_string(kBackgroundRegister) + kSixelRepeat +
               std::to_string(bitmap.width) +
               static_cast<char>(kSixelNoDots + (1 << bandRows) - 1) + kSixelCarriageReturn +
               kSixelColour + std::to_string(kForegroundRegister) + line(Bitmap::kFullLevel);
        if (!greys) continue;
        for (int level = 1; level < Bitmap::kFullLevel; ++level) {
            const std::string more = line(level);
            if (more.empty()) continue;
            out += kSixelCarriageReturn;
            out += kSixelColour + std::to_string(Register(level)) + more;
        }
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
