// Number conversions through QLocale, without group separators.
#include "simqt/numbers.h"

#include <cmath>

#include <QString>

namespace simqt {

// Turns numbers into text and back under a given locale. Zero of either sign becomes "0", and 15
// significant digits hide binary rounding: 0.1 + 0.2 shows 3 tenths, without stray digits.
std::string NumberToText(double value, const QLocale& locale) {
    if (value == 0) return "0";  // no "-0"
    QLocale l(locale);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(value, 'g', 15).toStdString();
}

std::optional<double> TextToNumber(const std::string& text, const QLocale& locale) {
    QLocale l(locale);
    l.setNumberOptions(QLocale::RejectGroupSeparator);
    std::size_t begin = 0, end = text.size();
    while (begin < end && text[begin] == ' ') ++begin;
    while (end > begin && text[end - 1] == ' ') --end;
    const QString s = QString::fromStdString(text.substr(begin, end - begin));
    bool ok = false;
    const double value = l.toDouble(s, &ok);
    // Infinity and NaN are refused even if the parse succeeds, so a returned value is finite.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace simqt
