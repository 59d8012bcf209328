#include "textio/console.h"

#include "textio/utf8.h"

namespace textio {

std::optional<std::string> ReadLimitedLine(std::istream& in, std::size_t maxChars) {
    // Reads byte by byte through the stream buffer so that an endless line
    // never has to be held in memory: only the kept characters are stored.
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr || !in.good()) return std::nullopt;
    std::string line;
    bool sawAnything = false;
    bool full = false;
    bool carriageReturn = false;  // a CR held back: dropped only right before the LF
    auto keep = [&](char c) {
        if (full) return;
        line.push_back(c);
        // Stop keeping bytes once maxChars whole characters are held; bytes
        // of an unfinished last character are still collected first.
        if (line.size() > 4 * maxChars + 4) {
            line = std::string(TakeChars(line, maxChars));
            full = true;
        }
    };
    for (;;) {
        int c = std::char_traits<char>::eof();
        try {
            c = buffer->sbumpc();
        } catch (const std::exception&) {
            // A stream that cannot be read any more ends the input.
            in.setstate(std::ios::badbit);
        }
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            if (!sawAnything) {
                in.setstate(std::ios::failbit);
                return std::nullopt;
            }
            if (carriageReturn) keep('\r');
            break;
        }
        sawAnything = true;
        if (c == '\n') break;
        if (carriageReturn) keep('\r');
        carriageReturn = c == '\r';
        if (!carriageReturn) keep(static_cast<char>(c));
    }
    return std::string(TakeChars(line, maxChars));
}

void StreamConsole::Write(std::string_view text) {
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void StreamConsole::EndLine() { out_.put('\n'); }

std::optional<std::string> StreamConsole::ReadLine(std::size_t maxChars) {
    out_.flush();
    return ReadLimitedLine(in_, maxChars);
}

std::optional<std::string> ScriptedConsole::ReadLine(std::size_t maxChars) {
    if (next_ >= input_.size()) return std::nullopt;
    return std::string(TakeChars(input_[next_++], maxChars));
}

}  // namespace textio
