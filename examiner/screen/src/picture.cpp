#include "screen/picture.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace screen {
namespace {

// Where output pixel i of a run of cells comes from: source pixel first, or,
// in the part of a cell left over after scaling, pixels first and second on
// both sides of the cell's edge (set only where both are).
struct Source {
    int first;
    int second;  // -1: a pixel copied as it is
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

// Numeric parameters separated by ";".
std::vector<int> Parameters(std::string_view text) {
    std::vector<int> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        int value = 0;
        std::from_chars(text.data() + start, text.data() + end, value);
        out.push_back(value);
        start = end + 1;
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
    const int scale = std::max(1, PictureScale(setup));
    const int cellWidth = std::max(setup.cellWidth, TextScreen::kCellWidth);
    const int cellHeight = std::max(setup.cellHeight, TextScreen::kCellHeight);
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
    for (std::size_t j = 0; j < ys.size(); ++j) {
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const Source& sx = xs[i];
            const Source& sy = ys[j];
            bool on = pixel(x0 + sx.first, sy.first);
            if (on && sx.second >= 0) on = pixel(x0 + sx.second, sy.first);
            if (on && sy.second >= 0) {
                on = pixel(x0 + sx.first, sy.second) &&
                     (sx.second < 0 || pixel(x0 + sx.second, sy.second));
            }
            bitmap.pixels[j * xs.size() + i] = on ? 1 : 0;
        }
    }
    return bitmap;
}

std::string EncodeSixel(const Bitmap& bitmap) {
    // Colour 0 black under the whole image (the old screen was white on
    // black, whatever the terminal's own colours), colour 1 white on top.
    std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(bitmap.width) + ";" +
                      std::to_string(bitmap.height) + "#0;2;0;0;0#1;2;100;100;100";
    for (int band = 0; band * 6 < bitmap.height; ++band) {
        if (band > 0) out += '-';
        const int bandRows = std::min(6, bitmap.height - band * 6);
        out += "#0!" + std::to_string(bitmap.width) +
               static_cast<char>(0x3F + (1 << bandRows) - 1) + "$#1";
        std::string line;
        char run = 0;
        int count = 0;
        auto flush = [&] {
            if (count == 0) return;
            if (count >= 4) {
                line += '!';
                line += std::to_string(count);
                line += run;
            } else {
                line.append(static_cast<std::size_t>(count), run);
            }
        };
        for (int x = 0; x < bitmap.width; ++x) {
            int bits = 0;
            for (int k = 0; k < bandRows; ++k) {
                if (bitmap.At(x, band * 6 + k)) bits |= 1 << k;
            }
            const char c = static_cast<char>(0x3F + bits);
            if (c == run) {
                ++count;
            } else {
                flush();
                run = c;
                count = 1;
            }
        }
        if (run != 0x3F) flush();  // a band ends with its last set column
        out += line;
    }
    out += "\x1b\\";
    return out;
}

std::string EncodeKitty(const Bitmap& bitmap) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(bitmap.width) * bitmap.height * 3, 0);
    for (std::size_t i = 0; i < bitmap.pixels.size(); ++i) {
        if (bitmap.pixels[i] != 0)
            std::fill_n(rgb.begin() + static_cast<std::ptrdiff_t>(i * 3), 3, 0xFF);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(rgb.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rgb.data(), static_cast<uLong>(rgb.size()), 9) !=
        Z_OK) {
        return {};
    }
    const std::string data = Base64(packed.data(), packedSize);
    constexpr std::size_t kChunk = 4096;
    std::string out;
    for (std::size_t at = 0; at < data.size() || at == 0; at += kChunk) {
        const bool more = at + kChunk < data.size();
        out += "\x1b_G";
        if (at == 0) {
            out += "a=T,f=24,o=z,q=2,C=1,s=" + std::to_string(bitmap.width) +
                   ",v=" + std::to_string(bitmap.height) + ",";
        }
        out += more ? "m=1;" : "m=0;";
        out += data.substr(at, kChunk);
        out += "\x1b\\";
        if (data.empty()) break;
    }
    return out;
}

TerminalReplies ParseReplies(std::string_view bytes) {
    TerminalReplies replies;
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (bytes[i] != '\x1b' || i + 1 >= bytes.size()) {
            replies.keys += bytes[i++];
            continue;
        }
        if (bytes[i + 1] == '_') {
            const std::size_t end = bytes.find("\x1b\\", i + 2);
            if (end == std::string_view::npos) {
                replies.keys += bytes.substr(i);
                break;
            }
            const std::string_view body = bytes.substr(i + 2, end - i - 2);
            if (body.rfind("G", 0) == 0 && body.find(";OK") != std::string_view::npos)
                replies.kitty = true;
            i = end + 2;
            continue;
        }
        if (bytes[i + 1] == '[') {
            std::size_t end = i + 2;
            while (end < bytes.size() && (static_cast<unsigned char>(bytes[end]) < 0x40 ||
                                          static_cast<unsigned char>(bytes[end]) > 0x7E))
                ++end;
            if (end == bytes.size()) {
                replies.keys += bytes.substr(i);
                break;
            }
            const std::string_view body = bytes.substr(i + 2, end - i - 2);
            const char final = bytes[end];
            if (final == 'c' && !body.empty() && body[0] == '?') {
                replies.attributes = true;
                const std::vector<int> p = Parameters(body.substr(1));
                // The first number is the terminal's class, the rest its features.
                replies.sixel = std::find(p.begin() + 1, p.end(), 4) != p.end();
                i = end + 1;
                continue;
            }
            if (final == 't') {
                const std::vector<int> p = Parameters(body);
                if (p.size() == 3 && p[0] == 6) {
                    replies.cellHeight = p[1];
                    replies.cellWidth = p[2];
                    i = end + 1;
                    continue;
                }
                if (p.size() == 3 && p[0] == 4) {
                    replies.windowHeight = p[1];
                    replies.windowWidth = p[2];
                    i = end + 1;
                    continue;
                }
            }
            // Not an answer: a key (Page Up and the like) typed meanwhile.
            replies.keys += bytes.substr(i, end + 1 - i);
            i = end + 1;
            continue;
        }
        replies.keys += bytes[i++];
    }
    return replies;
}

bool RepliesComplete(std::string_view bytes) { return ParseReplies(bytes).attributes; }

PictureSetup ChoosePictures(const TerminalReplies& replies, TerminalSize size) {
    PictureSetup setup;
    if (!replies.kitty && !replies.sixel) return setup;
    int width = replies.cellWidth;
    int height = replies.cellHeight;
    if ((width <= 0 || height <= 0) && size.pixelWidth > 0 && size.pixelHeight > 0 &&
        size.columns > 0 && size.rows > 0) {
        width = size.pixelWidth / size.columns;
        height = size.pixelHeight / size.rows;
    }
    if ((width <= 0 || height <= 0) && replies.windowWidth > 0 && replies.windowHeight > 0 &&
        size.columns > 0 && size.rows > 0) {
        width = replies.windowWidth / size.columns;
        height = replies.windowHeight / size.rows;
    }
    PictureSetup chosen{replies.kitty ? PictureKind::Kitty : PictureKind::Sixel, width, height};
    if (PictureScale(chosen) < 1) return setup;
    return chosen;
}

}  // namespace screen
