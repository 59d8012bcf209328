#pragma once
// The names and the holder line of the share protocol (gradefile.h), written
// once for every system so that a Linux PC and a Windows PC on one folder
// make and read them alike. Nothing here allocates memory or calls the
// system: the POSIX append runs in signal handlers.
#include <cstddef>
#include <cstdint>

namespace gradefile::share {

// Fixed-size text built without a formatting library.
class Text {
public:
    Text& Add(const char* text);
    Text& Add(std::uint64_t value);
    const char* Get() const { return buffer_; }
    std::size_t Length() const { return length_; }
    // Whether some text did not fit: a name that must not be used.
    bool Overflow() const { return overflow_; }

private:
    char buffer_[512] = {};
    std::size_t length_ = 0;
    bool overflow_ = false;
};

// ".<fileName>.lock".
void LockName(Text& into, const char* fileName);

// A data temporary of an append to fileName, the new grade file before it
// gets its name: ".<fileName>.<pid>.<n>.tmp".
void DataTemporaryName(Text& into, const char* fileName, std::uint64_t pid, std::uint64_t n);

// A lock's temporary, the lock before it gets its name:
// ".<fileName>.lock.<machine tag>.<pid>.<n>.tmp".
void LockTemporaryName(Text& into, const char* fileName, std::uint64_t machineTag,
                       std::uint64_t pid, std::uint64_t n);

enum class TemporaryKind {
    None,  // no temporary of an append to that file name
    Data,
    Lock,
};

struct Temporary {
    TemporaryKind kind = TemporaryKind::None;
    std::uint64_t machineTag = 0;  // a lock's temporary only
    std::uint64_t pid = 0;
    std::uint64_t n = 0;
};

// What the folder entry `entry` is for an append to fileName: a data
// temporary, a lock's temporary, or neither. Each number is of decimal
// digits and fits in 64 bits.
Temporary ParseTemporary(const char* entry, const char* fileName);

// The short number of a machine line "<boot id> <pid namespace>" that the
// names of lock temporaries carry: its 32-bit FNV-1a.
std::uint32_t MachineTag(const char* machine);

// This machine's line "<boot id> <pid namespace>": written by each system's
// part of the grade file (posix_gradefile.cpp, gradefile_windows.cpp).
void ThisMachine(Text& into);

// The holder line of a lock: "<machine> <pid> <start>-<n>\n", <machine>
// being "<boot id> <pid namespace>".
void HolderLine(Text& into, const char* machine, std::uint64_t pid, std::uint64_t start,
                std::uint64_t n);

struct HolderOfLine {
    bool thisMachine = false;  // the line begins with this machine's line and a blank
    bool valid = false;        // and goes on with "<pid> " (pid not 0)
    std::uint64_t pid = 0;
    std::uint64_t start = 0;  // 0 when the line tells none
};

// Reads a lock's line as seen by a process of `machine`.
HolderOfLine ReadHolderLine(const char* line, const char* machine);

enum class Holder {
    Gone,     // a process of this machine that no longer runs
    Alive,    // one that still runs
    Unknown,  // of another machine, or a line this machine cannot judge
};

// Judges a lock's line: `gone(pid)` tells whether a process of this machine
// no longer runs, `startOf(pid)` when the one running under that id started
// (0 when unknown). A process whose start differs from the line's got the
// holder's id after the holder was gone.
template <typename Gone, typename StartOf>
Holder JudgeHolder(const char* line, const char* machine, Gone gone, StartOf startOf) {
    const HolderOfLine holder = ReadHolderLine(line, machine);
    if (!holder.thisMachine || !holder.valid) return Holder::Unknown;
    if (gone(holder.pid)) return Holder::Gone;
    const std::uint64_t now = startOf(holder.pid);
    if (holder.start != 0 && now != 0 && now != holder.start) return Holder::Gone;
    return Holder::Alive;
}

}  // namespace gradefile::share
