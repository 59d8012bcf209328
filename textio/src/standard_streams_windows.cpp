// Standard streams on Windows. A pipe or a file carries the UTF-8 bytes as
// they are (no line-end translation, the same bytes as on Linux); a console
// is read with ReadConsoleW and written with WriteConsoleW, so Russian text
// shows and is typed correctly whatever code page the console has.
// windows.h first: the other Windows headers need its types.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "standard_descriptors.h"

#include "textio/standard_streams.h"
#include "textio/utf8.h"

namespace textio {
namespace {

HANDLE HandleOf(int fd) {
    const intptr_t handle = ::_get_osfhandle(fd);
    return handle == -1 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(handle);
}

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && ::GetConsoleMode(handle, &mode);
}

// The errno value nearest to a Windows error of reading or writing.
int ErrnoFromWindows(DWORD error) {
    switch (error) {
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA: return EPIPE;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        case ERROR_ACCESS_DENIED: return EACCES;
        case ERROR_INVALID_HANDLE: return EBADF;
        case ERROR_DIRECTORY: return EISDIR;
        default: return EIO;
    }
}

// Length of the start of text that ends on a whole UTF-8 character, keeping
// back at most three bytes of a character that the next write completes.
std::size_t WholeCharacters(const char* text, std::size_t length) {
    std::size_t start = length;
    for (std::size_t back = 0; back < 3 && start > 0; ++back) {
        const auto byte = static_cast<unsigned char>(text[start - 1]);
        if ((byte & 0xC0) != 0x80) {
            // The lead byte of the last character: complete or not?
            const std::size_t need = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            return length - (start - 1) >= need ? length : start - 1;
        }
        --start;
    }
    return length;
}

// Reads a console line's worth of UTF-16 as UTF-8 into buffer; returns the
// number of bytes, 0 at end of input (Ctrl+Z typed at the start of a read),
// or -1 with the error in `error`.
long ReadConsoleUtf8(HANDLE console, char* buffer, std::size_t capacity, DWORD& error) {
    // At most 4 bytes of UTF-8 per unit pair: a fourth of the buffer's size.
    wchar_t units[1024];
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(capacity / 4, 1024));
    for (;;) {
        DWORD got = 0;
        const bool read = ::ReadConsoleW(console, units, wanted - 1, &got, nullptr) != 0;
        if (!read && ::GetLastError() != ERROR_OPERATION_ABORTED) {
            error = ::GetLastError();
            return -1;
        }
        if (got == 0) {
            // Ctrl+C or Ctrl+Break broke off the read: its handler ends the
            // program; the read is not the end of input.
            ::Sleep(10);
            continue;
        }
        if (units[got - 1] >= 0xD800 && units[got - 1] <= 0xDBFF) {
            DWORD more = 0;
            if (::ReadConsoleW(console, units + got, 1, &more, nullptr)) got += more;
        }
        if (units[0] == 0x1A) return 0;  // Ctrl+Z: end of input, as the console means it
        const std::string text =
            Utf8FromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(units), got));
        text.copy(buffer, text.size());
        return static_cast<long>(text.size());
    }
}

bool WriteConsoleUtf8(HANDLE console, const char* data, std::size_t length) {
    const std::u16string units = Utf16FromUtf8(std::string_view(data, length));
    std::size_t done = 0;
    while (done < units.size()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(units.size() - done, 8192));
        if (!::WriteConsoleW(console, reinterpret_cast<const wchar_t*>(units.data()) + done, chunk,
                             &written, nullptr) ||
            written == 0)
            return false;
        done += written;
    }
    return true;
}

// The C runtime's rules for the command line: blanks part the arguments
// outside quotes; 2n backslashes before a quote are n backslashes and the
// quote opens or closes, 2n+1 are n and a quote; "" inside quotes is a quote;
// the program's name ends at its closing quote or first blank. (Not
// CommandLineToArgvW: shell32 brings user32 along, and a console program
// with user32 is no longer told of logoff and shutdown.)
std::vector<std::u16string> SplitCommandLine(const wchar_t* line) {
    std::vector<std::u16string> arguments;
    const auto* c = reinterpret_cast<const char16_t*>(line);
    std::u16string current;
    // The program's name: no backslash rules.
    bool quoted = false;
    while (*c != 0 && (quoted || (*c != u' ' && *c != u'\t'))) {
        if (*c == u'"') {
            quoted = !quoted;
        } else {
            current += *c;
        }
        ++c;
    }
    arguments.push_back(current);
    for (;;) {
        while (*c == u' ' || *c == u'\t') ++c;
        if (*c == 0) break;
        current.clear();
        quoted = false;
        while (*c != 0 && (quoted || (*c != u' ' && *c != u'\t'))) {
            std::size_t backslashes = 0;
            while (*c == u'\\') {
                ++backslashes;
                ++c;
            }
            if (*c == u'"') {
                current.append(backslashes / 2, u'\\');
                if (backslashes % 2 == 1) {
                    current += u'"';
                } else if (quoted && c[1] == u'"') {
                    current += u'"';
                    ++c;
                } else {
                    quoted = !quoted;
                }
                ++c;
            } else {
                current.append(backslashes, u'\\');
                if (*c != 0 && (quoted || (*c != u' ' && *c != u'\t'))) current += *c++;
            }
        }
        arguments.push_back(current);
    }
    return arguments;
}

}  // namespace

DescriptorInput::int_type DescriptorInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (error_ != 0) return traits_type::eof();
    const HANDLE handle = HandleOf(fd_);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr) {
        Fail(EBADF);
        return traits_type::eof();
    }
    long n = 0;
    if (IsConsole(handle)) {
        DWORD error = 0;
        n = ReadConsoleUtf8(handle, buffer_, sizeof buffer_, error);
        if (n < 0) {
            Fail(ErrnoFromWindows(error));
            return traits_type::eof();
        }
    } else {
        DWORD got = 0;
        if (!::ReadFile(handle, buffer_, sizeof buffer_, &got, nullptr)) {
            const DWORD error = ::GetLastError();
            // The writing end closed: the end of input, as on a POSIX pipe.
            if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return traits_type::eof();
            BY_HANDLE_FILE_INFORMATION info{};
            const bool directory = ::GetFileInformationByHandle(handle, &info) &&
                                   (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            Fail(directory ? EISDIR : ErrnoFromWindows(error));
            return traits_type::eof();
        }
        n = static_cast<long>(got);
    }
    if (n == 0) return traits_type::eof();
    setg(buffer_, buffer_, buffer_ + n);
    return traits_type::to_int_type(*gptr());
}

bool DescriptorOutput::Flush() {
    const std::size_t length = static_cast<std::size_t>(pptr() - pbase());
    std::size_t kept = 0;  // bytes of an unfinished character, for the console
    if (length > 0 && error_ == 0) {
        const HANDLE handle = HandleOf(fd_);
        if (handle == INVALID_HANDLE_VALUE || handle == nullptr) {
            error_ = EBADF;
        } else if (IsConsole(handle)) {
            const std::size_t whole = WholeCharacters(pbase(), length);
            if (!WriteConsoleUtf8(handle, pbase(), whole))
                error_ = ErrnoFromWindows(::GetLastError());
            kept = length - whole;
        } else {
            const char* data = pbase();
            std::size_t left = length;
            while (left > 0) {
                DWORD written = 0;
                if (!::WriteFile(handle, data, static_cast<DWORD>(left), &written, nullptr)) {
                    error_ = ErrnoFromWindows(::GetLastError());
                    break;
                }
                if (written == 0) {
                    error_ = EIO;
                    break;
                }
                data += written;
                left -= written;
            }
        }
    }
    // What cannot be written is dropped; an unfinished character waits for its end.
    char tail[4];
    const std::size_t tailLength = error_ == 0 ? kept : 0;
    std::memcpy(tail, pptr() - tailLength, tailLength);
    setp(buffer_, buffer_ + sizeof buffer_);
    std::memcpy(pptr(), tail, tailLength);
    pbump(static_cast<int>(tailLength));
    return error_ == 0;
}

MissingDescriptors PrepareStandardDescriptors() {
    // No line-end translation by the C runtime either, for anyone who
    // writes past these streams.
    ::_setmode(0, _O_BINARY);
    ::_setmode(1, _O_BINARY);
    ::_setmode(2, _O_BINARY);
    const HANDLE in = HandleOf(0);
    const HANDLE out = HandleOf(1);
    MissingDescriptors missing;
    missing.in = in == INVALID_HANDLE_VALUE || in == nullptr;
    missing.out = out == INVALID_HANDLE_VALUE || out == nullptr;
    return missing;
}

ProgramArguments::ProgramArguments(int, char**) {
    for (const auto& argument : SplitCommandLine(::GetCommandLineW())) {
        text_.push_back(Utf8FromUtf16(argument));
    }
    for (const auto& argument : text_) pointers_.push_back(argument.c_str());
}

}  // namespace textio
