#pragma once
// Text put into HTML or SVG (the report, the plot's picture).
#include <string>
#include <string_view>

namespace simcore {

// The text with & < > " written as the markup's entities.
std::string MarkupEscaped(std::string_view text);

}  // namespace simcore
