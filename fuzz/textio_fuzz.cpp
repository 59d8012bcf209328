// The UTF-8 helpers and the line reader against small reference models:
// decoding after the well-formed byte sequences of Unicode (table 3-7), and
// lines as the bytes up to each LF with only a CR right before it dropped,
// cut to their first characters.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "textio/console.h"
#include "textio/utf8.h"

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

// Length of the well-formed sequence at pos (0 when there is none), after
// the ranges of the second byte that each lead byte allows.
std::size_t WellFormedLength(const std::string& s, std::size_t pos, char32_t& cp) {
    // Read as unsigned, since plain char may be signed and a byte such as 0xC2 would then compare
    // as negative.
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[pos + i]); };
    const std::size_t left = s.size() - pos;
    const unsigned lead = b(0);
    struct Form {
        unsigned leadLow, leadHigh, secondLow, secondHigh;
        std::size_t length;
    };
    // The narrowed second bytes after E0 and F0 rule out overlong forms, those after ED the
    // surrogates, and those after F4 values above 0x10FFFF. Leads 80 to C1 and F5 to FF are in no
    // row, so they start no sequence.
    static const Form forms[] = {
        {0x00, 0x7F, 0, 0, 1},       {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3},
        {0xE1, 0xEC, 0x80, 0xBF, 3}, {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3},
        {0xF0, 0xF0, 0x90, 0xBF, 4}, {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
    };
    for (const Form& f : forms) {
        if (lead < f.leadLow || lead > f.leadHigh) continue;
        if (f.length == 1) {
            cp = lead;
            return 1;
        }
        // The lead ranges do not overlap, so a mismatch here is final. The length test stands
        // first to keep b(1) inside the string.
        if (left < f.length || b(1) < f.secondLow || b(1) > f.secondHigh) return 0;
        for (std::size_t i = 2; i < f.length; ++i)
            if (b(i) < 0x80 || b(i) > 0xBF) return 0;
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For
        // E2 82 AC the value goes from 2 to 0x82 to 0x20AC.
        char32_t value = lead & (0xFFu >> (f.length + 1));
        for (std::size_t i = 1; i < f.length; ++i) value = (value << 6) | (b(i) & 0x3Fu);
        cp = value;
        return f.length;
    }
    return 0;
}

std::u32string ModelDecode(const std::string& s) {
    std::u32string out;
    for (std::size_t pos = 0; pos < s.size();) {
        char32_t cp = 0;
        const std::size_t n = WellFormedLength(s, pos, cp);
        // A bad byte becomes one U+FFFD and decoding resumes at the very next byte, so E2 82 41
        // gives two U+FFFD and then A.
        out.push_back(n == 0 ? char32_t{0xFFFD} : cp);
        pos += n == 0 ? 1 : n;
    }
    return out;
}

bool ModelControlOrBidi(char32_t c) {
    static const char32_t bidi[] = {0x061C, 0x200E, 0x200F, 0x202A, 0x202B, 0x202C,
                                    0x202D, 0x202E, 0x2066, 0x2067, 0x2068, 0x2069};
    if (c <= 0x1F || c == 0x7F || (c >= 0x80 && c <= 0x9F)) return true;
    for (char32_t b : bidi)
        if (c == b) return true;
    return false;
}

// The invisible characters, written out from the Unicode tables one group
// at a time: format characters (Cf), default-ignorable code points, Zl, Zp.
bool ModelInvisible(char32_t c) {
    const bool format = c == 0xAD || (c >= 0x600 && c <= 0x605) || c == 0x61C || c == 0x6DD ||
                        c == 0x70F || c == 0x890 || c == 0x891 || c == 0x8E2 || c == 0x180E ||
                        (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
                        (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x206F) ||
                        c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB) || c == 0x110BD ||
                        c == 0x110CD || (c >= 0x13430 && c <= 0x1343F) ||
                        (c >= 0x1BCA0 && c <= 0x1BCA3) || (c >= 0x1D173 && c <= 0x1D17A) ||
                        c == 0xE0001 || (c >= 0xE0020 && c <= 0xE007F);
    const bool ignorable = c == 0x34F || c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5 ||
                           (c >= 0x180B && c <= 0x180F) || c == 0x2065 || c == 0x3164 ||
                           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFFA0 ||
                           (c >= 0xFFF0 && c <= 0xFFF8) || (c >= 0xE0000 && c <= 0xE0FFF);
    const bool separator = c == 0x2028 || c == 0x2029;
    // The groups overlap, as at 0xE0001, which does no harm in an OR and lets each be compared
    // with its own table.
    return format || ignorable || separator;
}

// The first n characters, counted by the model.
std::string ModelTake(const std::string& s, std::size_t n) {
    std::size_t pos = 0;
    // A malformed byte counts as one character, as in ModelDecode, and a well-formed sequence is
    // not split. With n past the end the whole string comes back.
    for (std::size_t k = 0; k < n && pos < s.size(); ++k) {
        char32_t cp = 0;
        const std::size_t length = WellFormedLength(s, pos, cp);
        pos += length == 0 ? 1 : length;
    }
    return s.substr(0, pos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const std::size_t maxChars = data.ConsumeIntegralInRange<std::size_t>(0, 90);
    const std::string text = data.ConsumeRemainingBytesAsString();

    // UTF-8 helpers.
    const std::u32string decoded = textio::Decode(text);
    Require(decoded == ModelDecode(text), "Decode follows the model");
    Require(textio::CharCount(text) == decoded.size(), "CharCount counts the decoded characters");
    const std::string_view taken = textio::TakeChars(text, maxChars);
    Require(taken == ModelTake(text, maxChars), "TakeChars follows the model");
    bool wellFormed = true;
    for (std::size_t pos = 0; pos < text.size(); pos += textio::SequenceLength(text, pos)) {
        char32_t cp = 0;
        if (WellFormedLength(text, pos, cp) == 0) wellFormed = false;
    }
    // Malformed text is left out because it cannot come back: the byte FF decodes to U+FFFD, which
    // encodes as EF BF BD.
    if (wellFormed)
        Require(textio::Encode(decoded) == text, "well-formed text survives Decode and Encode");
    // Starts from the malformed case because U+FFFD, which replaces a bad byte, is in neither
    // model list, so the loop below would miss it.
    bool unsafe = !wellFormed;
    for (const char32_t c : decoded) {
        Require(textio::IsControlOrBidi(c) == ModelControlOrBidi(c),
                "IsControlOrBidi follows the list");
        Require(textio::IsInvisible(c) == ModelInvisible(c), "IsInvisible follows the tables");
        unsafe = unsafe || ModelControlOrBidi(c) || ModelInvisible(c);
    }
    const std::string escaped = textio::EscapeControls(text);
    // Compares two booleans, so it fails both when an unsafe text is left unchanged and when any
    // other text is altered.
    Require((escaped == text) == !unsafe, "escaping changes exactly the unsafe texts");
    for (std::size_t pos = 0; pos < escaped.size();) {
        char32_t cp = 0;
        const std::size_t n = WellFormedLength(escaped, pos, cp);
        // Must precede the advance: an n of 0 would leave pos in place and the loop would not end.
        Require(n != 0, "escaped text is well-formed");
        Require(!ModelControlOrBidi(cp) && !ModelInvisible(cp),
                "escaped text has no control or invisible character");
        pos += n;
    }

    // Lines, against the model.
    std::vector<std::string> expected;
    std::size_t start = 0;
    // A final LF opens no further line: "a" and LF give one line, a second LF adds an empty one,
    // and empty text gives none.
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string line =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Done before the cut, so that only a CR next to the LF goes. With a limit of 2, the line
        // a CR b keeps its CR; testing after the cut would drop it. A CR at the end of the text
        // with no LF stays.
        if (end != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
        expected.push_back(ModelTake(line, maxChars));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    std::istringstream in(text);
    std::vector<std::string> got;
    while (auto line = textio::ReadLimitedLine(in, maxChars)) got.push_back(*line);
    // Comparing the whole vectors also catches a missing or an extra line.
    Require(got == expected, "ReadLimitedLine follows the model");
    return 0;
}
