// Decimal conversions in integer arithmetic: a double is m * 2^e exactly, so its
// decimal digits are those of a (large) integer, and the double nearest to a decimal
// text is found by dividing two integers. No C library conversion, locale or
// floating-point rounding takes part, so every build gives the same digits.
#include "simcore/numtext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace simcore {

namespace {

// A non-negative integer of any size: 32-bit limbs, the lowest first, no high zero limb.
class BigNumber {
public:
    explicit BigNumber(std::uint64_t value = 0) {
        while (value != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(value));
            value >>= 32;
        }
    }

    bool IsZero() const { return limbs_.empty(); }

    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend = 0) {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t v = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(v);
            carry = v >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
        Trim();
    }

    // Divides by divisor (not 0) and returns the remainder.
    std::uint32_t DivideBy(std::uint32_t divisor) {
        std::uint64_t rest = 0;
        for (std::size_t i = limbs_.size(); i-- > 0;) {
            const std::uint64_t v = (rest << 32) | limbs_[i];
            limbs_[i] = static_cast<std::uint32_t>(v / divisor);
            rest = v % divisor;
        }
        Trim();
        return static_cast<std::uint32_t>(rest);
    }

    void ShiftLeft(int bits) {
        if (IsZero() || bits <= 0) return;
        const std::size_t whole = static_cast<std::size_t>(bits / 32);
        const int part = bits % 32;
        limbs_.insert(limbs_.begin(), whole, 0);
        if (part != 0) {
            std::uint32_t carry = 0;
            for (std::size_t i = whole; i < limbs_.size(); ++i) {
                const std::uint32_t limb = limbs_[i];
                limbs_[i] = (limb << part) | carry;
                carry = limb >> (32 - part);
            }
            if (carry != 0) limbs_.push_back(carry);
        }
    }

    void ShiftRightOne() {
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << 31 : 0;
            limbs_[i] = (limbs_[i] >> 1) | high;
        }
        Trim();
    }

    // Subtracts other, which must not be larger.
    void Subtract(const BigNumber& other) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::int64_t v = std::int64_t{limbs_[i]} - borrow -
                             (i < other.limbs_.size() ? std::int64_t{other.limbs_[i]} : 0);
            borrow = v < 0 ? 1 : 0;
            if (v < 0) v += std::int64_t{1} << 32;
            limbs_[i] = static_cast<std::uint32_t>(v);
        }
        Trim();
    }

    int BitLength() const {
        if (IsZero()) return 0;
        int bits = static_cast<int>(32 * (limbs_.size() - 1));
        for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1) ++bits;
        return bits;
    }

    friend int Compare(const BigNumber& a, const BigNumber& b) {
        if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
        return 0;
    }

    // The decimal digits, without leading zeros ("0" for zero).
    std::string Decimal() const {
        if (IsZero()) return "0";
        BigNumber rest = *this;
        std::string reversed;
        while (!rest.IsZero()) {
            std::uint32_t chunk = rest.DivideBy(1000000000);
            for (int i = 0; i < 9; ++i, chunk /= 10)
                reversed.push_back(static_cast<char>('0' + chunk % 10));
        }
        while (reversed.size() > 1 && reversed.back() == '0') reversed.pop_back();
        return std::string(reversed.rbegin(), reversed.rend());
    }

private:
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }
    std::vector<std::uint32_t> limbs_;
};

// Multiplies n by base^count, base^chunkPower being the largest power of base in 32 bits.
void MultiplyByPower(BigNumber& n, std::uint32_t base, int count) {
    std::uint32_t chunk = 1;
    int chunkPower = 0;
    while (chunk <= UINT32_MAX / base) chunk *= base, ++chunkPower;
    for (; count >= chunkPower; count -= chunkPower) n.MultiplyAdd(chunk);
    for (; count > 0; --count) n.MultiplyAdd(base);
}

constexpr int kSignificantDigits = 15;

}  // namespace

SignificantDigits RoundToSignificant(double value, int count) {
    count = std::max(count, 1);
    const std::size_t wanted = static_cast<std::size_t>(count);
    if (value == 0 || !std::isfinite(value)) return {std::string(wanted, '0'), 0};

    // |value| = mantissa * 2^exponent exactly.
    const double magnitude = std::fabs(value);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    // digits * 10^(point - digits.size()): m * 2^e, or m * 5^-e / 10^-e.
    BigNumber n(mantissa);
    if (exponent >= 0)
        n.ShiftLeft(exponent);
    else
        MultiplyByPower(n, 5, -exponent);
    std::string digits = n.Decimal();
    int point = static_cast<int>(digits.size()) + std::min(exponent, 0);

    if (digits.size() > wanted) {
        const char next = digits[wanted];
        const bool beyond = digits.find_first_not_of('0', wanted + 1) != std::string::npos;
        const bool odd = (digits[wanted - 1] - '0') % 2 == 1;
        digits.resize(wanted);
        if (next > '5' || (next == '5' && (beyond || odd))) {
            std::size_t i = wanted;
            while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
            if (i == 0) {
                digits.insert(digits.begin(), '1');  // 999.. became 1000..
                digits.pop_back();
                ++point;
            } else {
                ++digits[i - 1];
            }
        }
    }
    digits.resize(wanted, '0');
    return {digits, point - 1};
}

std::string FormatGeneral15(double value, std::string_view decimalPoint) {
    if (value == 0) return "0";  // also for -0
    if (std::isnan(value)) return "nan";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "inf";

    SignificantDigits rounded = RoundToSignificant(value, kSignificantDigits);
    std::string& digits = rounded.digits;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    const int x = rounded.exponent;  // the decimal exponent of the first digit
    std::string text = sign;
    if (x >= -4 && x < kSignificantDigits) {
        if (x < 0) {
            text += "0";
            text += decimalPoint;
            text.append(static_cast<std::size_t>(-x - 1), '0');
            text += digits;
        } else {
            const std::size_t whole = static_cast<std::size_t>(x + 1);
            if (digits.size() <= whole) {
                text += digits;
                text.append(whole - digits.size(), '0');
            } else {
                text += digits.substr(0, whole);
                text += decimalPoint;
                text += digits.substr(whole);
            }
        }
        return text;
    }
    text += digits.substr(0, 1);
    if (digits.size() > 1) {
        text += decimalPoint;
        text += digits.substr(1);
    }
    text += x < 0 ? "e-" : "e+";
    const std::string power = std::to_string(x < 0 ? -x : x);
    if (power.size() < 2) text += "0";
    return text + power;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Significant digits kept from a long text; what lies beyond only counts as "more".
// A double halfway between two others has at most 767 significant digits, so this
// many decide every rounding.
constexpr std::size_t kKeptDigits = 800;

}  // namespace

std::optional<double> ParseDecimal(const std::string& text, std::string_view decimalPoint) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && text[begin] == ' ') ++begin;
    while (end > begin && text[end - 1] == ' ') --end;

    // The form: sign, digits, separator, digits, exponent.
    std::size_t i = begin;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::string digits;   // integer and fraction digits, leading zeros dropped
    long long scale = 0;  // value = digits * 10^scale
    std::size_t count = 0;
    bool dropped = false;  // a non-zero digit beyond kKeptDigits
    const auto take = [&](char c, bool fraction) {
        ++count;
        if (digits.empty() && c == '0') {
            if (fraction) --scale;
            return;
        }
        if (digits.size() < kKeptDigits) {
            digits.push_back(c);
            if (fraction) --scale;
        } else {
            if (!fraction) ++scale;
            dropped = dropped || c != '0';
        }
    };
    while (i < end && IsDigit(text[i])) take(text[i++], false);
    if (!decimalPoint.empty() && i + decimalPoint.size() <= end &&
        text.compare(i, decimalPoint.size(), decimalPoint) == 0) {
        i += decimalPoint.size();
        while (i < end && IsDigit(text[i])) take(text[i++], true);
    }
    if (count == 0) return std::nullopt;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        std::size_t exponentDigits = 0;
        long long exponent = 0;
        while (i < end && IsDigit(text[i])) {
            exponent = std::min(exponent * 10 + (text[i++] - '0'), 1000000000LL);
            ++exponentDigits;
        }
        if (exponentDigits == 0) return std::nullopt;
        scale += negativeExponent ? -exponent : exponent;
    }
    if (i != end) return std::nullopt;

    const double zero = negative ? -0.0 : 0.0;
    if (digits.empty()) return zero;
    if (dropped) {
        digits.push_back('1');  // more than the kept digits say, less than one more of the last
        --scale;
    }
    while (digits.back() == '0') {
        digits.pop_back();
        ++scale;
    }
    // The decimal exponent of the first digit, against the range of a double.
    const long long magnitude = scale + static_cast<long long>(digits.size()) - 1;
    if (magnitude > 309) return std::nullopt;
    if (magnitude < -330) return zero;

    // value = numerator / denominator.
    BigNumber numerator, denominator(1);
    for (std::size_t at = 0; at < digits.size(); at += 9) {
        const std::size_t length = std::min<std::size_t>(9, digits.size() - at);
        std::uint32_t chunk = 0, power = 1;
        for (std::size_t k = 0; k < length; ++k) {
            chunk = chunk * 10 + static_cast<std::uint32_t>(digits[at + k] - '0');
            power *= 10;
        }
        numerator.MultiplyAdd(power, chunk);
    }
    if (scale >= 0)
        MultiplyByPower(numerator, 10, static_cast<int>(scale));
    else
        MultiplyByPower(denominator, 10, static_cast<int>(-scale));

    // quotient = floor(value / 2^k) with 2^52 <= quotient < 2^53, or k = -1074 for
    // the smallest values; then rounded by its remainder.
    int k = numerator.BitLength() - denominator.BitLength() - 53;
    std::uint64_t quotient = 0;
    BigNumber rest, divisor;
    for (;;) {
        k = std::max(k, -1074);
        rest = numerator;
        divisor = denominator;
        rest.ShiftLeft(-k);
        divisor.ShiftLeft(k);
        BigNumber shifted = divisor;
        shifted.ShiftLeft(54);
        quotient = 0;
        for (int bit = 54; bit >= 0; --bit) {
            if (Compare(rest, shifted) >= 0) {
                rest.Subtract(shifted);
                quotient |= std::uint64_t{1} << bit;
            }
            shifted.ShiftRightOne();
        }
        if (quotient >= (std::uint64_t{1} << 53)) {
            ++k;
        } else if (quotient < (std::uint64_t{1} << 52) && k > -1074) {
            --k;
        } else {
            break;
        }
    }
    rest.ShiftLeft(1);
    const int half = Compare(rest, divisor);
    if (half > 0 || (half == 0 && quotient % 2 == 1)) ++quotient;

    const double value = std::ldexp(static_cast<double>(quotient), k);
    if (!std::isfinite(value)) return std::nullopt;  // too large for a double
    return negative ? -value : value;
}

}  // namespace simcore
