#pragma once
// What the standard streams ask of the system-specific part
// (standard_streams_posix.cpp or standard_streams_windows.cpp).

namespace textio {

// Descriptors the program was started without.
struct MissingDescriptors {
    bool in = false;   // descriptor 0
    bool out = false;  // descriptor 1
};

// Readies descriptors 0, 1 and 2 for the streams and tells which of 0 and 1
// were missing at start.
MissingDescriptors PrepareStandardDescriptors();

}  // namespace textio
