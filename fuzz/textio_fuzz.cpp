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
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[pos + i]); };
    const std::size_t left = s.size() - pos;
    const unsigned lead = b(0);
    struct Form {
        unsigned leadLow, leadHigh, secondLow, secondHigh;
        std::size_t length;
    };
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
        if (left < f.length || b(1) < f.secondLow || b(1) > f.secondHigh) return 0;
        for (std::size_t i = 2; i < f.length; ++i)
            if (b(i) < 0x80 || b(i) > 0xBF) return 0;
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

// The first n characters, counted by the model.
std::string ModelTake(const std::string& s, std::size_t n) {
    std::size_t pos = 0;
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
    if (wellFormed)
        Require(textio::Encode(decoded) == text, "well-formed text survives Decode and Encode");
    bool unsafe = !wellFormed;
    for (const char32_t c : decoded) {
        Require(textio::IsControlOrBidi(c) == ModelControlOrBidi(c),
                "IsControlOrBidi follows the list");
        unsafe = unsafe || ModelControlOrBidi(c);
    }
    const std::string escaped = textio::EscapeControls(text);
    Require((escaped == text) == !unsafe, "escaping changes exactly the unsafe texts");
    for (std::size_t pos = 0; pos < escaped.size();) {
        char32_t cp = 0;
        const std::size_t n = WellFormedLength(escaped, pos, cp);
        Require(n != 0, "escaped text is well-formed");
        Require(!ModelControlOrBidi(cp), "escaped text has no control character");
        pos += n;
    }

    // Lines, against the model.
    std::vector<std::string> expected;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string line =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (end != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
        expected.push_back(ModelTake(line, maxChars));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    std::istringstream in(text);
    std::vector<std::string> got;
    while (auto line = textio::ReadLimitedLine(in, maxChars)) got.push_back(*line);
    Require(got == expected, "ReadLimitedLine follows the model");
    return 0;
}
