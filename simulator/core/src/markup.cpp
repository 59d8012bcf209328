/*
 * Escapes ampersands, angle brackets and double quotes for markup text, reading each input
 * character once, so its own entities aren't escaped again.
 */
#include "simcore/markup.h"

namespace simcore {

std::string MarkupEscaped(std::string_view text) {
    std::string out;
    for (char ch : text) {
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += ch;
        }
    }
    return out;
}

}  // namespace simcore
