/*
 * Turns key-down events into UTF-8 bytes, holding a high surrogate until the next unit arrives.
 */
#include "screen/console_keys.h"

#include "textio/utf8.h"

namespace screen {

void ConsoleKeyDecoder::Key(const ConsoleKey& key, std::string& bytes) {
    // A key release between two surrogate halves leaves highHalf_ waiting.
    if (!key.down || key.unit == 0) return;
    if (key.unit >= 0xD800 && key.unit <= 0xDBFF) {
        highHalf_ = key.unit;
        return;
    }
    std::string typed;
    // Ctrl-Z becomes 0x04, which LineEditor::Feed reports as EndOfInput on an empty line.
    if (key.unit == 0x1A) {
        typed = "\x04";
    } else {
        std::u16string units;
        if (highHalf_ != 0 && key.unit >= 0xDC00 && key.unit <= 0xDFFF) units += highHalf_;
        units += key.unit;
        typed = textio::Utf8FromUtf16(units);
    }
    highHalf_ = 0;
    for (unsigned n = 0; n < (key.repeat == 0 ? 1 : key.repeat); ++n) bytes += typed;
}

}  // namespace screen
