#pragma once
// What the reader of grade files asks of the system-specific part
// (posix_gradefile.cpp or gradefile_windows.cpp).
#include <cstdio>

namespace gradefile {

// The error number of a read that ended before the records the file
// announced: the system's own where the stream has one, else ErrorDiskRead.
int ShortReadError(std::FILE* file);

}  // namespace gradefile
