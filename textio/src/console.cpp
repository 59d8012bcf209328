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
    for (;;) {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            if (!sawAnything) {
                in.setstate(std::ios::failbit);
                return std::nullopt;
            }
            break;
        }
        sawAnything = true;
        if (c == '\n') break;
        if (full) continue;
        line.push_back(static_cast<char>(c));
        // Stop keeping bytes once maxChars whole characters are held; bytes
        // of an unfinished last character are still collected first.
        if (line.size() > 4 * maxChars + 4) {
            line = std::string(TakeChars(line, maxChars));
            full = true;
        }
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return std::string(TakeChars(line, maxChars));
}

void StreamConsole::Write(std::string_view text) { out_.write(text.data(), static_cast<std::streamsize>(text.size())); }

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
