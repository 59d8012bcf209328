// The names and the holder line of the share protocol, the same on every system.
#include "share_names.h"

#include <cstring>

namespace gradefile::share {
namespace {

constexpr int kMostDigits = 20;  // the longest 64-bit number

// Reads a number of 1 to kMostDigits digits at `at`; false when there is
// none or it is larger than 64 bits hold.
bool ReadNumber(const char*& at, std::uint64_t& value) {
    value = 0;
    int digits = 0;
    while (*at >= '0' && *at <= '9') {
        const auto digit = static_cast<std::uint64_t>(*at++ - '0');
        if (++digits > kMostDigits || value > (UINT64_MAX - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return digits > 0;
}

// Reads `count` numbers, each after a ".", then ".tmp" and the end.
bool ReadNumbersToEnd(const char* at, int count, std::uint64_t* values) {
    for (int part = 0; part < count; ++part) {
        if (*at++ != '.' || !ReadNumber(at, values[part])) return false;
    }
    return std::strcmp(at, ".tmp") == 0;
}

}  // namespace

Text& Text::Add(const char* text) {
    while (*text != '\0' && length_ + 1 < sizeof buffer_) buffer_[length_++] = *text++;
    if (*text != '\0') overflow_ = true;
    buffer_[length_] = '\0';
    return *this;
}

Text& Text::Add(std::uint64_t value) {
    char digits[kMostDigits + 1] = {};
    std::size_t n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    char reversed[kMostDigits + 1] = {};
    for (std::size_t i = 0; i < n; ++i) reversed[i] = digits[n - 1 - i];
    return Add(reversed);
}

void LockName(Text& into, const char* fileName) { into.Add(".").Add(fileName).Add(".lock"); }

void DataTemporaryName(Text& into, const char* fileName, std::uint64_t pid, std::uint64_t n) {
    into.Add(".").Add(fileName).Add(".").Add(pid).Add(".").Add(n).Add(".tmp");
}

void LockTemporaryName(Text& into, const char* fileName, std::uint64_t machineTag,
                       std::uint64_t pid, std::uint64_t n) {
    LockName(into, fileName);
    into.Add(".").Add(machineTag).Add(".").Add(pid).Add(".").Add(n).Add(".tmp");
}

Temporary ParseTemporary(const char* entry, const char* fileName) {
    Temporary found;
    if (entry[0] != '.') return found;
    const std::size_t length = std::strlen(fileName);
    if (std::strncmp(entry + 1, fileName, length) != 0) return found;
    const char* rest = entry + 1 + length;
    std::uint64_t values[3] = {};
    // ".lock." cannot begin a data temporary's numbers, nor a number a lock's.
    if (std::strncmp(rest, ".lock.", 6) == 0) {
        if (!ReadNumbersToEnd(rest + 5, 3, values)) return found;
        found.kind = TemporaryKind::Lock;
        found.machineTag = values[0];
        found.pid = values[1];
        found.n = values[2];
        return found;
    }
    if (!ReadNumbersToEnd(rest, 2, values)) return found;
    found.kind = TemporaryKind::Data;
    found.pid = values[0];
    found.n = values[1];
    return found;
}

std::uint32_t MachineTag(const char* machine) {
    std::uint32_t hash = 2166136261u;
    for (; *machine != '\0'; ++machine) {
        hash ^= static_cast<unsigned char>(*machine);
        hash *= 16777619u;
    }
    return hash;
}

void HolderLine(Text& into, const char* machine, std::uint64_t pid, std::uint64_t start,
                std::uint64_t n) {
    into.Add(machine).Add(" ").Add(pid).Add(" ").Add(start).Add("-").Add(n).Add("\n");
}

HolderOfLine ReadHolderLine(const char* line, const char* machine) {
    HolderOfLine holder;
    const std::size_t length = std::strlen(machine);
    if (std::strncmp(line, machine, length) != 0 || line[length] != ' ') return holder;
    holder.thisMachine = true;
    const char* at = line + length + 1;
    if (!ReadNumber(at, holder.pid) || *at++ != ' ' || holder.pid == 0) return holder;
    holder.valid = true;
    // A line without "<start>-" (an older program's) tells no start.
    if (!ReadNumber(at, holder.start) || *at != '-') holder.start = 0;
    return holder;
}

}  // namespace gradefile::share
