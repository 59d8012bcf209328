// The standard streams' buffers on POSIX descriptors.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <vector>

#include "textio/console.h"
#include "textio/standard_streams.h"

namespace textio {
namespace {

TEST(DescriptorStreamsTest, ReadErrorEndsTheInputAndIsReportedOnce) {
    // A directory can be opened for reading, but read() on it fails with EISDIR, which gives a
    // real read error without special setup.
    const int directory = ::open("/", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(directory, 0);
    std::vector<int> reports;
    DescriptorInput buffer(directory, [&](int error) { reports.push_back(error); });
    std::istream in(&buffer);
    std::ostringstream out;
    StreamConsole console(in, out);
    EXPECT_EQ(console.ReadLine(8), std::nullopt);
    EXPECT_EQ(console.ReadLine(8), std::nullopt);
    // Two reads were tried, yet the error must reach the callback once.
    EXPECT_EQ(reports, std::vector<int>{EISDIR});
    ::close(directory);
}

TEST(DescriptorStreamsTest, ReadsLinesFromAPipe) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const std::string text = "Иванов\r\nвторая\n";
    // These 27 bytes fit in the pipe's own buffer, so the write does not block although nobody is
    // reading yet.
    ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fds[1]);
    // The writer is closed by now, so the read after the last line sees the end of input instead
    // of waiting; that end must not count as an error.
    int reports = 0;
    DescriptorInput buffer(fds[0], [&](int) { ++reports; });
    std::istream in(&buffer);
    EXPECT_EQ(ReadLimitedLine(in, 8), "Иванов");
    EXPECT_EQ(ReadLimitedLine(in, 8), "вторая");
    EXPECT_EQ(ReadLimitedLine(in, 8), std::nullopt);
    EXPECT_EQ(reports, 0);
    ::close(fds[0]);
}

TEST(DescriptorStreamsTest, WriteErrorIsKept) {
    // On Linux each write to this device fails with ENOSPC, as on a full disk; systems without it
    // skip the test.
    const int full = ::open("/dev/full", O_WRONLY);
    if (full < 0) GTEST_SKIP() << "no /dev/full";
    DescriptorOutput buffer(full);
    std::ostream out(&buffer);
    out << "Nombre de notes=3\n";
    // The short text still waits in the buffer, so the descriptor has not been touched and no
    // error can be known.
    EXPECT_EQ(buffer.Error(), 0) << "nothing written before the flush";
    out.flush();
    EXPECT_EQ(buffer.Error(), ENOSPC);
    out << "more\n";
    out.flush();
    EXPECT_EQ(buffer.Error(), ENOSPC) << "the first error is kept";
    ::close(full);
}

}  // namespace
}  // namespace textio
