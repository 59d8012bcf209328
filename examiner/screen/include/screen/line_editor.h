#pragma once
// Reads one answer line key by key on the graphics screen, echoing it into
// the text cells: printable characters are written at the cursor, Backspace
// rubs out the last one, Ctrl-U the whole line, Enter ends the line, Ctrl-D
// on an empty line is the end of input. Escape sequences of cursor and
// function keys are skipped.
#include <string>

#include "screen/text_screen.h"

namespace screen {

class LineEditor {
public:
    enum class Result { Pending, Changed, Done, EndOfInput };
    static constexpr std::size_t kMaxChars = 255;

    explicit LineEditor(TextScreen& text) : text_(text) {}
    Result Feed(unsigned char byte);
    // The line typed so far, UTF-8.
    std::string Line() const;

private:
    void RubOut();
    TextScreen& text_;
    std::u32string line_;
    std::string pending_;  // bytes of an incomplete UTF-8 sequence
    enum class Escape { None, Start, Sequence } escape_ = Escape::None;
};

}  // namespace screen
