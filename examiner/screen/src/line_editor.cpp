#include "screen/line_editor.h"

#include "textio/utf8.h"

namespace screen {
namespace {

// Length of the UTF-8 sequence that a lead byte announces (1 for a byte that
// cannot lead one: it is taken alone and becomes U+FFFD).
std::size_t ExpectedLength(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

struct KeySequence {
    std::string_view sequence;  // after ESC
    LineEditor::Result result;
};
constexpr KeySequence kViewKeys[] = {
    {"[5~", LineEditor::Result::PageUp}, {"[6~", LineEditor::Result::PageDown},
    {"[A", LineEditor::Result::RowUp},   {"[B", LineEditor::Result::RowDown},
    {"OA", LineEditor::Result::RowUp},   {"OB", LineEditor::Result::RowDown},
    {"[<64", LineEditor::Result::RowUp}, {"[<65", LineEditor::Result::RowDown},
};

// The most bytes of an escape sequence kept.
constexpr std::size_t kMaxSequence = 64;

// The bytes after ESC that begin a terminal string: DCS, SOS, OSC, PM, APC.
bool IntroducesString(unsigned char byte) {
    return byte == 'P' || byte == 'X' || byte == ']' || byte == '^' || byte == '_';
}

// The primary device attributes answer, "[?...c".
bool IsAttributesAnswer(std::string_view s) {
    return s.size() >= 3 && s.substr(0, 2) == "[?" && s.back() == 'c';
}

}  // namespace

LineEditor::Result LineEditor::EndSequence() {
    escape_ = Escape::None;
    if (answerAwaited_ && IsAttributesAnswer(sequence_)) {
        answerAwaited_ = false;
        return Result::QueryAnswered;
    }
    std::string_view s = sequence_;
    // A mouse report "[<button;x;yM": only the button counts.
    if (s.rfind("[<", 0) == 0) s = s.substr(0, s.find(';'));
    for (const KeySequence& key : kViewKeys) {
        if (s == key.sequence) return key.result;
    }
    return Result::Pending;
}

LineEditor::Result LineEditor::Feed(unsigned char byte) {
    switch (escape_) {
        case Escape::Start:
            sequence_ = static_cast<char>(byte);
            if (byte == '[' || byte == 'O') {
                escape_ = Escape::Sequence;
                return Result::Pending;
            }
            escape_ = Escape::None;
            return answerAwaited_ && IntroducesString(byte) ? Result::StringBegins
                                                            : Result::Pending;
        case Escape::Sequence:
            // ESC O takes one more byte; ESC [ runs up to its final byte. Of a
            // sequence that goes on and on only the start and the final byte
            // are kept: no key is that long.
            if (sequence_.size() < kMaxSequence || (byte >= 0x40 && byte <= 0x7E))
                sequence_ += static_cast<char>(byte);
            if (sequence_[0] == 'O' || (byte >= 0x40 && byte <= 0x7E)) return EndSequence();
            return Result::Pending;
        case Escape::None: break;
    }
    if (byte == 0x1B) {
        pending_.clear();
        escape_ = Escape::Start;
        return Result::Pending;
    }
    if (byte == '\r' || byte == '\n') return Result::Done;
    if (byte == 0x04) return line_.empty() ? Result::EndOfInput : Result::Pending;
    if (byte == 0x0C) return Result::Redraw;
    if (byte == 0x7F || byte == 0x08) {
        if (line_.empty()) return Result::Pending;
        RubOut();
        return Result::Changed;
    }
    if (byte == 0x15) {
        if (line_.empty()) return Result::Pending;
        while (!line_.empty()) RubOut();
        return Result::Changed;
    }
    if (byte < 0x20) return Result::Pending;

    pending_ += static_cast<char>(byte);
    const std::size_t need = ExpectedLength(static_cast<unsigned char>(pending_[0]));
    if (pending_.size() < need) return Result::Pending;
    const std::u32string codes = textio::Decode(pending_);
    pending_.clear();
    Result result = Result::Pending;
    for (char32_t c : codes) {
        if (line_.size() >= kMaxChars) break;
        if (textio::IsControlOrBidi(c))
            continue;  // C1 and bidi controls must not reach the terminal
        line_ += c;
        text_.Put(c);
        result = Result::Changed;
    }
    return result;
}

void LineEditor::RubOut() {
    const char32_t last = line_.back();
    line_.pop_back();
    text_.Backspace(last);
}

std::string LineEditor::Line() const { return textio::Encode(line_); }

}  // namespace screen
