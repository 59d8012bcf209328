/*
 * Converts text between UTF-8, UTF-32 and UTF-16, counts and cuts it by code point, and escapes
 * characters that would act on a display or stay unseen. All reading of UTF-8 goes through
 * DecodeAt, so counting, cutting, decoding and escaping agree on where a character ends. Malformed
 * input does not stop a conversion: a bad byte or an unpaired surrogate becomes U+FFFD and the
 * scan goes on, while EscapeControls writes the bad byte as hex. The UTF-16 functions go by way of
 * UTF-32 and reuse Decode and Encode.
 */
#include "textio/utf8.h"

namespace textio {
namespace {

// Bytes 0x80 to 0xBF, whose top two bits are 10, can only continue a sequence.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes the sequence at pos; returns its length and stores the code point.
std::size_t DecodeAt(std::string_view text, std::size_t pos, char32_t& cp) {
    // The caller keeps pos below text.size(). The cast matters where char is signed, since bytes
    // from 0x80 up would compare as negative.
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // 0xC0 and 0xC1 are left out because they could only start overlong forms of values below
        // 0x80.
        length = 2;
        value = lead & 0x1Fu;
        // The smallest value that needs this length; anything lower is an overlong form and is
        // refused after the loop.
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        minimum = 0x10000;
    } else {
        // Stray continuation bytes, 0xC0, 0xC1 and 0xF5 to 0xFF start no character.
        cp = 0xFFFD;
        return 1;
    }
    // A sequence cut by the end of the text must be caught here, or the loop below would read past
    // the end.
    if (pos + length > text.size()) {
        cp = 0xFFFD;
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(byte)) {
            // Only the lead byte is consumed, so a good character after a broken one survives: E2
            // 41 gives U+FFFD, then 'A'.
            cp = 0xFFFD;
            return 1;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (byte & 0x3Fu);
    }
    // Refuses well-shaped sequences with forbidden values: E0 80 AF is an overlong 0x2F, F4 90 80
    // 80 gives 0x110000, and ED A0 80 gives the surrogate 0xD800.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        cp = 0xFFFD;
        return 1;
    }
    cp = value;
    return length;
}

}  // namespace

// The result is at least 1 even for malformed bytes, which is what ends the loops that step by it;
// pos must lie inside the text.
std::size_t SequenceLength(std::string_view text, std::size_t pos) {
    char32_t cp = 0;
    return DecodeAt(text, pos, cp);
}

std::size_t CharCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += SequenceLength(text, pos)) ++count;
    return count;
}

// The result is a view into the caller's bytes and lives no longer than they do. A text shorter
// than maxChars comes back whole.
std::string_view TakeChars(std::string_view text, std::size_t maxChars) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < maxChars && pos < text.size(); ++n)
        pos += SequenceLength(text, pos);
    return text.substr(0, pos);
}

std::u32string Decode(std::string_view text) {
    std::u32string result;
    // Each code point uses up at least one byte, so the byte count is an upper bound.
    result.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        pos += DecodeAt(text, pos, cp);
        result.push_back(cp);
    }
    return result;
}

std::string Encode(std::u32string_view text) {
    std::string result;
    // Two bytes per code point is only a first guess; the string grows when the text needs more.
    result.reserve(text.size() * 2);
    for (char32_t cp : text) {
        if (cp < 0x80) {
            result.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            // The lead byte marks the length and takes the top bits: U+0416 becomes D0 96.
            result.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            result.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            result.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            result.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            result.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            result.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return result;
}

std::u16string Utf16FromUtf8(std::string_view text) {
    std::u16string result;
    result.reserve(text.size());
    for (const char32_t cp : Decode(text)) {
        if (cp < 0x10000) {
            result.push_back(static_cast<char16_t>(cp));
        } else {
            // The 20 bits above 0x10000 are split in halves: U+1F600 leaves 0xF600, which gives
            // D83D and DE00.
            result.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
    }
    return result;
}

std::string Utf8FromUtf16(std::u16string_view text) {
    std::u32string points;
    points.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        // The bounds test must come before text[i + 1] is read; a high half at the very end falls
        // to the next branch.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            points.push_back(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00u));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            // Only the unpaired half is replaced; the unit after it is judged on its own.
            points.push_back(0xFFFD);
        } else {
            points.push_back(unit);
        }
    }
    return Encode(points);
}

bool IsControlOrBidi(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool IsInvisible(char32_t c) {
    // Unicode 15: the union of general category Cf, Default_Ignorable_Code_Point
    // and the separators Zl and Zp, as ranges in order.
    static constexpr struct {
        char32_t first, last;
    } kRanges[] = {
        {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},   {0x061C, 0x061C},
        {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},
        {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x200B, 0x200F},
        {0x2028, 0x202E},   {0x2060, 0x206F},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},
        {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},   {0x110BD, 0x110BD},
        {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
        {0xE0000, 0xE0FFF},
    };
    for (const auto& range : kRanges) {
        // Leaving early relies on the ranges being in ascending order; a new one must go in its
        // place, or it may not be found.
        if (c < range.first) return false;
        if (c <= range.last) return true;
    }
    return false;
}

std::string EscapeControls(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        const std::size_t length = DecodeAt(text, pos, cp);
        // A genuine U+FFFD in the text takes three bytes, so length 1 tells a decoding failure
        // from it.
        const bool malformed =
            cp == 0xFFFD && length == 1 && static_cast<unsigned char>(text[pos]) >= 0x80;
        if (malformed || cp < 0x80) {
            const auto byte = static_cast<unsigned char>(text[pos]);
            if (malformed || IsControlOrBidi(cp)) {
                result += "\\x";
                result += kHex[byte >> 4];
                result += kHex[byte & 0xF];
            } else {
                result += static_cast<char>(byte);
            }
        } else if (IsControlOrBidi(cp) || IsInvisible(cp)) {
            // "\u200B", or "\U000E0041" beyond the first plane.
            const bool wide = cp > 0xFFFF;
            result += wide ? "\\U" : "\\u";
            // Eight hex digits start at shift 28, four at shift 12.
            for (int shift = wide ? 28 : 12; shift >= 0; shift -= 4)
                result += kHex[(cp >> shift) & 0xF];
        } else {
            result.append(text, pos, length);
        }
        pos += length;
    }
    return result;
}

}  // namespace textio
