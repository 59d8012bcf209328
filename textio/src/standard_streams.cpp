// The parts of the standard streams that are the same on every system; the
// reading, the writing and the preparing of the descriptors are in
// standard_streams_posix.cpp and standard_streams_windows.cpp.
#include "textio/standard_streams.h"

#include <cerrno>
#include <iostream>

#include "standard_descriptors.h"

namespace textio {

void DescriptorInput::Fail(int errnoValue) {
    if (error_ != 0) return;
    error_ = errnoValue;
    if (report_) report_(errnoValue);
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
    if (!Flush()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

StandardStreams::StandardStreams(DescriptorInput::Report readError)
    : in_(0, std::move(readError)), out_(1), err_(2) {
    const MissingDescriptors missing = PrepareStandardDescriptors();
    previousIn_ = std::cin.rdbuf(&in_);
    previousOut_ = std::cout.rdbuf(&out_);
    std::cerr.flush();
    previousErr_ = std::cerr.rdbuf(&err_);
    if (missing.in) in_.Fail(EBADF);
    if (missing.out) out_.Fail(EBADF);
}

StandardStreams::~StandardStreams() {
    std::cout.flush();
    std::cerr.flush();
    std::cin.rdbuf(previousIn_);
    std::cout.rdbuf(previousOut_);
    std::cerr.rdbuf(previousErr_);
}

int StandardStreams::OutputError() {
    std::cout.flush();
    return out_.Error();
}

}  // namespace textio
