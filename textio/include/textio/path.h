#pragma once
// File system paths made from UTF-8 text and turned back into it, the same on
// every system. A path made from a narrow string would be read in the
// system's ANSI code page on Windows, where "Петров.DOC" then names another
// file or none.
#include <filesystem>
#include <string>
#include <string_view>

namespace textio {

// The path of UTF-8 text. On POSIX the bytes are kept as they are (a file name
// need not be UTF-8 there); elsewhere a malformed byte stands for U+FFFD.
std::filesystem::path PathFromUtf8(std::string_view text);

// The UTF-8 text of a path; where the system's name cannot be UTF-8 (an
// unpaired surrogate on Windows) that character becomes U+FFFD.
std::string Utf8FromPath(const std::filesystem::path& path);

// folder / name, with name in UTF-8, as UTF-8 text.
std::string JoinUtf8(const std::filesystem::path& folder, std::string_view name);

}  // namespace textio
