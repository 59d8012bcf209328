// The standard streams' buffers on Windows pipes: the bytes as they are, no
// line-end translation, the end of the writer is the end of input.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <string>

#include "textio/console.h"
#include "textio/standard_streams.h"

namespace textio {
namespace {

// A pipe as two C runtime descriptors.
struct Pipe {
    // -1 marks an end that is not open, and the close methods pass over it.
    int read = -1;
    int write = -1;
    Pipe() {
        HANDLE r = nullptr;
        HANDLE w = nullptr;
        // On failure both ends stay -1, which the tests catch by asserting on the read end.
        if (!::CreatePipe(&r, &w, nullptr, 1 << 16)) return;
        // The descriptor takes over the handle, so _close releases both and CloseHandle must not
        // be called as well. Binary mode keeps the runtime from translating line ends.
        read = ::_open_osfhandle(reinterpret_cast<intptr_t>(r), _O_RDONLY | _O_BINARY);
        write = ::_open_osfhandle(reinterpret_cast<intptr_t>(w), _O_WRONLY | _O_BINARY);
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    void CloseRead() {
        if (read >= 0) ::_close(read);
        // Resetting to -1 keeps the destructor from closing the same descriptor again after a test
        // has closed this end early.
        read = -1;
    }
    void CloseWrite() {
        if (write >= 0) ::_close(write);
        write = -1;
    }
};

TEST(DescriptorStreamsTest, ReadsLinesFromAPipe) {
    Pipe pipe;
    ASSERT_GE(pipe.read, 0);
    const std::string text = "Иванов\r\nвторая\n";
    ASSERT_EQ(::_write(pipe.write, text.data(), static_cast<unsigned>(text.size())),
              static_cast<int>(text.size()));
    // With the writer still open, the third read below would wait for more bytes instead of
    // finding the end.
    pipe.CloseWrite();
    int reports = 0;
    DescriptorInput buffer(pipe.read, [&](int) { ++reports; });
    std::istream in(&buffer);
    EXPECT_EQ(ReadLimitedLine(in, 8), "Иванов");
    EXPECT_EQ(ReadLimitedLine(in, 8), "вторая");
    EXPECT_EQ(ReadLimitedLine(in, 8), std::nullopt);
    EXPECT_EQ(reports, 0) << "the closed writer is the end of input, not an error";
}

TEST(DescriptorStreamsTest, WritesTheBytesAsTheyAre) {
    Pipe pipe;
    ASSERT_GE(pipe.read, 0);
    {
        // The buffer has its own block so that it is gone before its descriptor is closed.
        DescriptorOutput buffer(pipe.write);
        std::ostream out(&buffer);
        out << " Nombre de notes=2\n Петров\n";
        out.flush();
        EXPECT_EQ(buffer.Error(), 0);
    }
    pipe.CloseWrite();
    char bytes[64];
    // The expected text is 33 bytes, so it fits in the array; an LF turned into CRLF would show up
    // in the comparison.
    const int n = ::_read(pipe.read, bytes, sizeof bytes);
    // _read returns -1 on failure; max turns that into an empty string, so the test fails cleanly
    // instead of asking for a huge length.
    EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(std::max(n, 0))),
              " Nombre de notes=2\n Петров\n");
}

TEST(DescriptorStreamsTest, WriteToAPipeWithoutReaderIsKeptAsEpipe) {
    Pipe pipe;
    ASSERT_GE(pipe.read, 0);
    // With the only reader gone, the write at the flush has to fail.
    pipe.CloseRead();
    DescriptorOutput buffer(pipe.write);
    std::ostream out(&buffer);
    out << "Nombre de notes=3\n";
    out.flush();
    EXPECT_EQ(buffer.Error(), EPIPE);
    out << "more\n";
    out.flush();
    EXPECT_EQ(buffer.Error(), EPIPE) << "the first error is kept";
}

TEST(DescriptorStreamsTest, ClosedDescriptorFailsAtOnce) {
    std::vector<int> reports;
    // The test opens no descriptor 1000, so the first read fails with EBADF; the second read must
    // end the input again without another report.
    DescriptorInput buffer(1000, [&](int error) { reports.push_back(error); });
    std::istream in(&buffer);
    EXPECT_EQ(ReadLimitedLine(in, 8), std::nullopt);
    EXPECT_EQ(ReadLimitedLine(in, 8), std::nullopt);
    EXPECT_EQ(reports, std::vector<int>{EBADF});
}

}  // namespace
}  // namespace textio
