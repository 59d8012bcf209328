#pragma once
// Number conversions of the window with the regional settings' decimal separator.
// Group separators are neither written nor accepted, so "1778" never becomes
// "1 778" and "1,5" never reads as fifteen.
#include <optional>
#include <string>

#include <QLocale>

namespace simqt {

// General format with up to 15 significant digits: 1778 -> "1778",
// 97.32772 / 2 -> "48.66386" ("48,66386" where the separator is a comma).
std::string NumberToText(double value, const QLocale& locale);

// The number the whole text reads as (blanks around it allowed). Not-a-number,
// infinity and values beyond the range of a double are refused.
std::optional<double> TextToNumber(const std::string& text, const QLocale& locale);

}  // namespace simqt
