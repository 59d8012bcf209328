// Standard streams on POSIX: plain reads and writes on the descriptors.
#include "textio/standard_streams.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "standard_descriptors.h"

namespace textio {
namespace {

// True when the descriptor was closed and now stands on /dev/null.
bool ReopenIfClosed(int fd, int flags) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) return false;
    // open takes the lowest free number, which is often fd itself; then there is nothing to move
    // or close.
    const int opened = ::open("/dev/null", flags);
    if (opened >= 0 && opened != fd) {
        ::dup2(opened, fd);
        ::close(opened);
    }
    // True even if /dev/null could not be opened, since the descriptor was missing all the same.
    return true;
}

}  // namespace

DescriptorInput::int_type DescriptorInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    while (error_ == 0) {
        const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
        if (n > 0) {
            setg(buffer_, buffer_, buffer_ + n);
            return traits_type::to_int_type(*gptr());
        }
        // End of input is no error: error_ stays 0, so a later call reads again.
        if (n == 0) return traits_type::eof();
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // Input left non-blocking by someone else: wait for it.
            pollfd ready{fd_, POLLIN, 0};
            ::poll(&ready, 1, -1);
            continue;
        }
        // Sets error_, which ends this loop and keeps later calls from reading.
        Fail(errno);
    }
    return traits_type::eof();
}

bool DescriptorOutput::Flush() {
    const char* data = pbase();
    std::size_t left = static_cast<std::size_t>(pptr() - pbase());
    while (left > 0 && error_ == 0) {
        const ssize_t n = ::write(fd_, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, and retrying it could loop forever, so it counts
            // as EIO.
            error_ = n < 0 ? errno : EIO;
            break;
        }
        // A short write goes on with the rest: after 1000 of 4096 bytes, 3096 are left.
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    setp(buffer_, buffer_ + sizeof buffer_);  // what cannot be written is dropped
    return error_ == 0;
}

MissingDescriptors PrepareStandardDescriptors() {
    MissingDescriptors missing;
    // Going upwards from 0 lets each open land on the number being filled.
    missing.in = ReopenIfClosed(STDIN_FILENO, O_RDONLY);
    missing.out = ReopenIfClosed(STDOUT_FILENO, O_WRONLY);
    ReopenIfClosed(STDERR_FILENO, O_WRONLY);
    return missing;
}

ProgramArguments::ProgramArguments(int argc, char** argv) : text_(argv, argv + argc) {
    // The pointers lead into the strings of text_, so text_ must be complete before this loop and
    // unchanged after it.
    for (const auto& argument : text_) pointers_.push_back(argument.c_str());
}

}  // namespace textio
