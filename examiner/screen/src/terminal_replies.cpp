#include "screen/terminal_replies.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>
#include <vector>

#include "screen/terminal_sequences.h"
#include "screen/text_screen.h"

namespace screen {
namespace {

// Numeric parameters separated by ";"; one that is not a number or too
// large for an int is 0.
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

bool Within(int value, int most) { return value > 0 && value <= most; }

// A cell size believed: both sides given and no larger than a real cell.
bool BelievedCell(int width, int height) {
    return Within(width, kMaxCellWidth) && Within(height, kMaxCellHeight);
}

// A window's pixels divided by its cells, when the window is believed and
// its cells are at least a pixel each way.
bool CellOfWindow(int pixelWidth, int pixelHeight, TerminalSize size, int& width, int& height) {
    if (!Within(pixelWidth, kMaxWindowPixels) || !Within(pixelHeight, kMaxWindowPixels) ||
        size.columns <= 0 || size.rows <= 0 || pixelWidth < size.columns || pixelHeight < size.rows)
        return false;
    width = pixelWidth / size.columns;
    height = pixelHeight / size.rows;
    return true;
}

// The introducers after ESC of the answers: APC and OSC strings, control
// sequences.
constexpr char kApcIntroducer = '_';
constexpr char kOscIntroducer = ']';
// Colour answers: "10;rgb:r/g/b" (foreground), "11;rgb:r/g/b" (background).
constexpr std::string_view kForegroundAnswer = "10;rgb:";
constexpr std::string_view kBackgroundAnswer = "11;rgb:";
constexpr char kBell = '\a';
constexpr char kCsiIntroducer = '[';
// Kitty's answer to the graphics query: "G<keys>;OK" when it shows images.
constexpr std::string_view kKittyAnswer = "G";
constexpr std::string_view kKittyOk = ";OK";
// Device attributes: CSI ? class ; features c, feature 4 being sixel.
constexpr char kAttributesFinal = 'c';
constexpr char kPrivateMarker = '?';
constexpr int kSixelFeature = 4;
// Window reports: CSI 6 ; height ; width t (a cell), CSI 4 ; height ; width t
// (the window), in pixels.
constexpr char kWindowReportFinal = 't';
constexpr int kCellSizeReport = 6;
constexpr int kWindowSizeReport = 4;

// An APC string's body as an answer, if it is one.
void ReadString(std::string_view body, TerminalReplies& replies) {
    if (body.rfind(kKittyAnswer, 0) == 0 && body.find(kKittyOk) != std::string_view::npos)
        replies.kitty = true;
}

// One channel of X11's rgb:r/g/b: 1 to 4 hex digits, scaled to 8 bits.
std::optional<int> Channel(std::string_view digits) {
    if (digits.empty() || digits.size() > 4) return std::nullopt;
    unsigned value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    const unsigned most = (1u << (4 * digits.size())) - 1;
    return static_cast<int>((value * 255 + most / 2) / most);
}

std::optional<Rgb> ParseRgb(std::string_view text) {
    const std::size_t first = text.find('/');
    const std::size_t second = first == std::string_view::npos ? first : text.find('/', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto r = Channel(text.substr(0, first));
    const auto g = Channel(text.substr(first + 1, second - first - 1));
    const auto b = Channel(text.substr(second + 1));
    if (!r || !g || !b) return std::nullopt;
    return Rgb{*r, *g, *b};
}

// An OSC string's body as an answer, if it is one.
void ReadOsc(std::string_view body, TerminalReplies& replies) {
    if (body.rfind(kForegroundAnswer, 0) == 0)
        replies.foreground = ParseRgb(body.substr(kForegroundAnswer.size()));
    if (body.rfind(kBackgroundAnswer, 0) == 0)
        replies.background = ParseRgb(body.substr(kBackgroundAnswer.size()));
}

// A control sequence's parameters and final byte as an answer; false when
// it is none (a key).
bool ReadControlSequence(std::string_view body, char final, TerminalReplies& replies) {
    if (final == kAttributesFinal && !body.empty() && body[0] == kPrivateMarker) {
        replies.attributes = true;
        const std::vector<int> p = Parameters(body.substr(1));
        // The first number is the terminal's class, the rest its features.
        replies.sixel = std::find(p.begin() + 1, p.end(), kSixelFeature) != p.end();
        return true;
    }
    if (final != kWindowReportFinal) return false;
    const std::vector<int> p = Parameters(body);
    if (p.size() != 3) return false;
    if (p[0] == kCellSizeReport) {
        replies.cellHeight = p[1];
        replies.cellWidth = p[2];
        return true;
    }
    if (p[0] == kWindowSizeReport) {
        replies.windowHeight = p[1];
        replies.windowWidth = p[2];
        return true;
    }
    return false;
}

}  // namespace

TerminalReplies ParseReplies(std::string_view bytes) {
    TerminalReplies replies;
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (bytes[i] != kEscape[0] || i + 1 >= bytes.size()) {
            replies.keys += bytes[i++];
            continue;
        }
        if (bytes[i + 1] == kApcIntroducer) {
            const std::size_t end = bytes.find(kStringTerminator, i + 2);
            if (end == std::string_view::npos) {
                // A string that does not end here is no answer: keys, and the
                // answers after it are still read.
                replies.keys += bytes.substr(i, 2);
                i += 2;
                continue;
            }
            ReadString(bytes.substr(i + 2, end - i - 2), replies);
            i = end + kStringTerminator.size();
            continue;
        }
        if (bytes[i + 1] == kOscIntroducer) {
            // Ended by ST or BEL, whichever comes first.
            const std::size_t st = bytes.find(kStringTerminator, i + 2);
            const std::size_t bell = bytes.find(kBell, i + 2);
            const std::size_t end = std::min(st, bell);
            if (end == std::string_view::npos) {
                replies.keys += bytes.substr(i, 2);
                i += 2;
                continue;
            }
            ReadOsc(bytes.substr(i + 2, end - i - 2), replies);
            i = end + (end == bell ? 1 : kStringTerminator.size());
            continue;
        }
        if (bytes[i + 1] == kCsiIntroducer) {
            std::size_t end = i + 2;
            while (end < bytes.size() && (static_cast<unsigned char>(bytes[end]) < 0x40 ||
                                          static_cast<unsigned char>(bytes[end]) > 0x7E))
                ++end;
            if (end == bytes.size()) {
                replies.keys += bytes.substr(i);
                break;
            }
            // Not an answer: a key (Page Up and the like) typed meanwhile.
            if (!ReadControlSequence(bytes.substr(i + 2, end - i - 2), bytes[end], replies))
                replies.keys += bytes.substr(i, end + 1 - i);
            i = end + 1;
            continue;
        }
        replies.keys += bytes[i++];
    }
    return replies;
}

bool RepliesComplete(std::string_view bytes) {
    return bytes.size() >= kMaxReplyBytes || ParseReplies(bytes).attributes;
}

PictureSetup ChoosePictures(const TerminalReplies& replies, TerminalSize size) {
    const PictureSetup braille;
    if (!replies.kitty && !replies.sixel) return braille;
    int width = replies.cellWidth;
    int height = replies.cellHeight;
    if (!BelievedCell(width, height) &&
        !CellOfWindow(size.pixelWidth, size.pixelHeight, size, width, height) &&
        !CellOfWindow(replies.windowWidth, replies.windowHeight, size, width, height))
        return braille;
    if (!BelievedCell(width, height)) return braille;
    PictureSetup setup{replies.kitty ? PictureKind::Kitty : PictureKind::Sixel, width, height};
    if (replies.foreground && replies.background) {
        setup.foreground = *replies.foreground;
        setup.background = *replies.background;
    }
    return setup;
}

}  // namespace screen
