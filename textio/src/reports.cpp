/*
 * Turns errno values into a line on an error stream and into an exit code.
 */
#include <cstring>

#include "textio/standard_streams.h"

namespace textio {

void ReportErrno(std::ostream& errors, std::string_view label, int errnoValue) {
    errors << label << std::strerror(errnoValue) << '\n';
    errors.flush();
}

int ExitCodeAfterOutput(std::ostream& errors, std::string_view label, int outputErrno, int code,
                        int failureCode) {
    if (outputErrno == 0) return code;
    ReportErrno(errors, label, outputErrno);
    // An earlier failure wins: with failureCode 2, code 3 stays 3 and code 0 becomes 2.
    return code != 0 ? code : failureCode;
}

}  // namespace textio
