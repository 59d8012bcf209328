/*
 * Converts between UTF-8 text and paths through the char8_t forms of std::filesystem::path, and
 * goes by way of UTF-16 when that conversion throws.
 */
#include "textio/path.h"

#include <system_error>

#include "textio/utf8.h"

namespace textio {
namespace {

std::u8string AsU8(std::string_view text) {
    return std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size());
}

}  // namespace

std::filesystem::path PathFromUtf8(std::string_view text) {
    try {
        return std::filesystem::path(AsU8(text));
    } catch (const std::system_error&) {
        // Malformed UTF-8 where paths are UTF-16: the same text made well-formed.
        return std::filesystem::path(Utf16FromUtf8(text));
    }
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    try {
        const std::u8string text = path.u8string();
        return std::string(reinterpret_cast<const char*>(text.data()), text.size());
    } catch (const std::system_error&) {
        // Where paths are UTF-16, u16string gives the units unconverted, so Utf8FromUtf16 can
        // replace the one u8string refused.
        return Utf8FromUtf16(path.u16string());
    }
}

std::string JoinUtf8(const std::filesystem::path& folder, std::string_view name) {
    // An absolute name replaces folder, as operator/ does.
    return Utf8FromPath(folder / PathFromUtf8(name));
}

}  // namespace textio
