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

}  // namespace

LineEditor::Result LineEditor::Feed(unsigned char byte) {
    if (escape_ == Escape::Start) {
        // ESC [ and ESC O start a sequence; any other byte ends a short one.
        escape_ = (byte == '[' || byte == 'O') ? Escape::Sequence : Escape::None;
        return Result::Pending;
    }
    if (escape_ == Escape::Sequence) {
        if (byte >= 0x40 && byte <= 0x7E) escape_ = Escape::None;
        return Result::Pending;
    }
    if (byte == 0x1B) {
        pending_.clear();
        escape_ = Escape::Start;
        return Result::Pending;
    }
    if (byte == '\r' || byte == '\n') return Result::Done;
    if (byte == 0x04) return line_.empty() ? Result::EndOfInput : Result::Pending;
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
        line_ += c;
        text_.Put(c);
        result = Result::Changed;
    }
    return result;
}

void LineEditor::RubOut() {
    line_.pop_back();
    text_.Backspace();
}

std::string LineEditor::Line() const { return textio::Encode(line_); }

}  // namespace screen
