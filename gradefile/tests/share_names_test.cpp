// The names and the holder line of the share protocol, the same on every
// system: what one system makes, the other reads as the same kind of file.
#include "share_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace gradefile::share {
namespace {

TEST(ShareNamesTest, NamesAreMadeInTheirOwnShapes) {
    Text lock;
    LockName(lock, "Петров.DOC");
    EXPECT_STREQ(lock.Get(), ".Петров.DOC.lock");
    Text data;
    DataTemporaryName(data, "Петров.DOC", 4242, 0);
    EXPECT_STREQ(data.Get(), ".Петров.DOC.4242.0.tmp");
    Text lockTemporary;
    LockTemporaryName(lockTemporary, "Петров.DOC", 4294967295u, 77, 18446744073709551615u);
    EXPECT_STREQ(lockTemporary.Get(), ".Петров.DOC.lock.4294967295.77.18446744073709551615.tmp");
    Text line;
    HolderLine(line, "windows:PC7:1766650000 windows", 4242, 133793001234567890u, 3);
    EXPECT_STREQ(line.Get(), "windows:PC7:1766650000 windows 4242 133793001234567890-3\n");
}

TEST(ShareNamesTest, TooLongANameIsTold) {
    Text name;
    name.Add(std::string(600, 'a').c_str());
    EXPECT_TRUE(name.Overflow());
    EXPECT_EQ(name.Length(), 511u);
}

// Every entry of a folder is one kind only for a given grade file: a data
// temporary of a killed append (cleared by the next append), a lock's
// temporary (cleared only when stale) or neither.
TEST(ShareNamesTest, NamesParseAsTheirKindOnly) {
    struct Case {
        const char* entry;
        TemporaryKind kind;
        std::uint64_t machineTag, pid, n;
    };
    const Case cases[] = {
        {".x.DOC.4242.0.tmp", TemporaryKind::Data, 0, 4242, 0},
        {".x.DOC.1.18446744073709551615.tmp", TemporaryKind::Data, 0, 1, 18446744073709551615u},
        {".x.DOC.lock.3735928559.4242.7.tmp", TemporaryKind::Lock, 3735928559u, 4242, 7},
        {".x.DOC.lock.0.0.0.tmp", TemporaryKind::Lock, 0, 0, 0},
        // Neither: another file's, a part missing, too many, not digits, the
        // lock itself, no dot in front, other endings.
        {".y.DOC.4242.0.tmp", TemporaryKind::None, 0, 0, 0},
        {".x.DOCX.4242.0.tmp", TemporaryKind::None, 0, 0, 0},
        {".x.DOC.4242.tmp", TemporaryKind::None, 0, 0, 0},
        {".x.DOC.1.2.3.tmp", TemporaryKind::None, 0, 0, 0},
        {".x.DOC.lock.1.2.tmp", TemporaryKind::None, 0, 0, 0},
        {".x.DOC.lock.1.2.3.4.tmp", TemporaryKind::None, 0, 0, 0},
        {".x.DOC.lock.a.2.3.tmp", TemporaryKind::None, 0, 0, 0},
        {".x.DOC.lock..2.3.tmp", TemporaryKind::None, 0, 0, 0},
        {".x.DOC.a.0.tmp", TemporaryKind::None, 0, 0, 0},
        {".x.DOC.-1.0.tmp", TemporaryKind::None, 0, 0, 0},
        {".x.DOC.123456789012345678901.0.tmp", TemporaryKind::None, 0, 0, 0},
        {".x.DOC.18446744073709551616.0.tmp", TemporaryKind::None, 0, 0, 0},  // 2^64
        {".x.DOC.lock.1.2.99999999999999999999.tmp", TemporaryKind::None, 0, 0, 0},
        {".x.DOC.lock", TemporaryKind::None, 0, 0, 0},
        {".x.DOC.lock.tmp", TemporaryKind::None, 0, 0, 0},
        {"x.DOC.4242.0.tmp", TemporaryKind::None, 0, 0, 0},
        {".x.DOC.4242.0.tmp~", TemporaryKind::None, 0, 0, 0},
        {".x.DOC.4242.0.TMP", TemporaryKind::None, 0, 0, 0},
        {".x.DOC.4242.0", TemporaryKind::None, 0, 0, 0},
        {"x.DOC", TemporaryKind::None, 0, 0, 0},
        {"", TemporaryKind::None, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Temporary found = ParseTemporary(c.entry, "x.DOC");
        EXPECT_EQ(found.kind, c.kind) << c.entry;
        EXPECT_EQ(found.machineTag, c.machineTag) << c.entry;
        EXPECT_EQ(found.pid, c.pid) << c.entry;
        EXPECT_EQ(found.n, c.n) << c.entry;
    }
}

// The grade file "x.DOC.lock.1.DOC" cannot be made from a student's name (it
// would end in ".DOC" after the name), but a path may name it: its data
// temporaries are its own, not the lock temporaries of "x.DOC".
TEST(ShareNamesTest, OneEntryBelongsToOneFileOnly) {
    const char* entry = ".x.DOC.lock.1.DOC.5.6.tmp";
    EXPECT_EQ(ParseTemporary(entry, "x.DOC").kind, TemporaryKind::None);
    EXPECT_EQ(ParseTemporary(entry, "x.DOC.lock.1.DOC").kind, TemporaryKind::Data);
}

TEST(ShareNamesTest, WhatOneMakesTheOtherParsesAsTheSame) {
    Text data;
    DataTemporaryName(data, "Иванов.DOC", 9, 2);
    const Temporary parsedData = ParseTemporary(data.Get(), "Иванов.DOC");
    EXPECT_EQ(parsedData.kind, TemporaryKind::Data);
    EXPECT_EQ(parsedData.pid, 9u);
    EXPECT_EQ(parsedData.n, 2u);
    Text lock;
    LockTemporaryName(lock, "Иванов.DOC", MachineTag("boot ns"), 9, 2);
    const Temporary parsedLock = ParseTemporary(lock.Get(), "Иванов.DOC");
    EXPECT_EQ(parsedLock.kind, TemporaryKind::Lock);
    EXPECT_EQ(parsedLock.machineTag, MachineTag("boot ns"));
    EXPECT_EQ(parsedLock.pid, 9u);
    EXPECT_EQ(parsedLock.n, 2u);
}

// 32-bit FNV-1a: the published values of the empty text, "a" and "foobar".
TEST(ShareNamesTest, MachineTagIsFnv1a) {
    EXPECT_EQ(MachineTag(""), 2166136261u);
    EXPECT_EQ(MachineTag("a"), 0xE40C292Cu);
    EXPECT_EQ(MachineTag("foobar"), 0xBF9CF968u);
}

TEST(ShareNamesTest, HolderLinesAreReadForThisMachineOnly) {
    const char* machine = "b00t pid:[4026531836]";
    struct Case {
        const char* line;
        bool thisMachine, valid;
        std::uint64_t pid, start;
    };
    const Case cases[] = {
        {"b00t pid:[4026531836] 4242 123456-0\n", true, true, 4242, 123456},
        {"b00t pid:[4026531836] 4242 0-5\n", true, true, 4242, 0},
        {"b00t pid:[4026531836] 4242 17\n", true, true, 4242, 0},  // an older line: no start
        {"b00t pid:[4026531836] 0 1-0\n", true, false, 0, 0},
        {"b00t pid:[4026531836] x 1-0\n", true, false, 0, 0},
        {"b00t pid:[4026531836] 4242\n", true, false, 4242, 0},
        {"b00t pid:[4026531836]", false, false, 0, 0},
        {"b00t pid:[4026531837] 4242 1-0\n", false, false, 0, 0},
        {"b00t pid:[4026531836]4242 1-0\n", false, false, 0, 0},
        {"windows:PC7:1766650000 windows 4242 1-0\n", false, false, 0, 0},
        {"", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        const HolderOfLine holder = ReadHolderLine(c.line, machine);
        EXPECT_EQ(holder.thisMachine, c.thisMachine) << c.line;
        EXPECT_EQ(holder.valid, c.valid) << c.line;
        if (holder.valid) {
            EXPECT_EQ(holder.pid, c.pid) << c.line;
            EXPECT_EQ(holder.start, c.start) << c.line;
        }
    }
}

TEST(ShareNamesTest, HolderIsJudgedByItsProcessAndItsStart) {
    const char* machine = "m ns";
    // Process 10 runs since 500, process 11 is gone.
    const auto gone = [](std::uint64_t pid) { return pid == 11; };
    const auto startOf = [](std::uint64_t pid) -> std::uint64_t { return pid == 10 ? 500 : 0; };
    struct Case {
        const char* line;
        Holder holder;
    };
    const Case cases[] = {
        {"m ns 10 500-0\n", Holder::Alive},
        {"m ns 10 0-0\n", Holder::Alive},    // no start known: the process is taken as it
        {"m ns 10 499-0\n", Holder::Gone},   // the id went to a later process
        {"m ns 11 500-0\n", Holder::Gone},   // the process is gone
        {"m ns 12 700-0\n", Holder::Alive},  // its start cannot be read: alive
        {"other ns 11 500-0\n", Holder::Unknown},
        {"m ns x\n", Holder::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JudgeHolder(c.line, machine, gone, startOf), c.holder) << c.line;
}

}  // namespace
}  // namespace gradefile::share
