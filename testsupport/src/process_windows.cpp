// The end-to-end helpers on Windows: a child started with CreateProcessW, its
// standard streams on pipes (or a file, or a pipe without reader), collected
// by threads until it ends or its time is up.
#include <windows.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <thread>

#include "run.h"
#include "testsupport/process.h"
#include "textio/path.h"
#include "textio/utf8.h"

namespace testsupport {
namespace {

// wchar_t is 16 bits wide on Windows, so the UTF-16 units can be copied one by one and surrogate
// pairs stay whole.
std::wstring Wide(std::string_view text) {
    const std::u16string units = textio::Utf16FromUtf8(text);
    return std::wstring(units.begin(), units.end());
}

// One argument quoted the way CommandLineToArgvW reads it back.
std::wstring Quoted(const std::wstring& argument) {
    // An empty argument must be quoted too, or it would vanish from the command line and shift
    // those after it.
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos)
        return argument;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are special only before a quote. One backslash followed by a quote becomes
        // three backslashes and the quote; before any other character the backslashes are copied
        // unchanged.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    // The closing quote follows, so trailing backslashes are doubled: "C:\my dir\" ends in two
    // backslashes, and the quote still closes the argument.
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

// The parent's environment with the extra NAME=value entries, as a block.
std::wstring EnvironmentBlock(const std::vector<std::string>& extraEnvironment) {
    std::wstring block;
    wchar_t* current = ::GetEnvironmentStringsW();
    // Each entry ends with a null and an empty entry ends the list, hence the step of length plus
    // one.
    for (const wchar_t* e = current; *e != L'\0'; e += std::wcslen(e) + 1) {
        block += e;
        block += L'\0';
    }
    ::FreeEnvironmentStringsW(current);
    for (const auto& e : extraEnvironment) {
        block += Wide(e);
        block += L'\0';
    }
    // This second null in a row marks the end of the block.
    block += L'\0';
    return block;
}

// Owns one handle. Close resets it to null, so a handle closed early is not closed again by the
// destructor.
struct Handle {
    HANDLE h = nullptr;
    Handle() = default;
    explicit Handle(HANDLE handle) : h(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { Close(); }
    void Close() {
        if (h != nullptr && h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
        h = nullptr;
    }
};

// A pipe of which the child inherits one end.
void MakePipe(Handle& parentEnd, Handle& childEnd, bool childReads) {
    // Both ends start out inheritable, and the parent's end is then taken out of inheritance. If
    // the child inherited it, the child would hold the writing end of its own input and never see
    // that input end.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (!::CreatePipe(&read, &write, &inherit, 1 << 16)) throw std::runtime_error("pipe failed");
    parentEnd.h = childReads ? write : read;
    childEnd.h = childReads ? read : write;
    ::SetHandleInformation(parentEnd.h, HANDLE_FLAG_INHERIT, 0);
}

void ReadAll(HANDLE from, std::string& into) {
    char buffer[65536];
    DWORD got = 0;
    // ReadFile fails once the last writing end is closed and the pipe is empty, which is the
    // normal way out of this loop.
    while (::ReadFile(from, buffer, sizeof buffer, &got, nullptr) && got > 0)
        into.append(buffer, got);
}

}  // namespace

ProcessResult Run(const std::string& program, const std::string& folder, const ProcessSetup& setup,
                  const std::vector<std::string>& extraEnvironment) {
    const std::string& input = setup.input;
    const std::chrono::milliseconds limit = setup.limit;
    // CreateProcessW gets no separate program name and takes it from the first part of the command
    // line, so a path with spaces has to be quoted.
    std::wstring commandLine = Quoted(Wide(program));
    for (const auto& a : setup.arguments) commandLine += L" " + Quoted(Wide(a));

    Handle inParent, inChild, outParent, outChild, errParent, errChild;
    MakePipe(inParent, inChild, true);
    MakePipe(outParent, outChild, false);
    // For Closed the handle stays null and the child is given INVALID_HANDLE_VALUE as its input
    // further down.
    if (setup.inputKind != ProcessSetup::Input::Pipe) inChild.Close();
    if (setup.inputKind == ProcessSetup::Input::Directory) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        // FILE_FLAG_BACKUP_SEMANTICS is required to open a directory with CreateFileW.
        inChild.h =
            ::CreateFileW(Wide(folder).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          &inherit, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    }
    if (!setup.outputFile.empty()) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        // With the pipe's writing end closed, outReader finds the end of the pipe at once and
        // result.out stays empty.
        outChild.Close();
        outChild.h = ::CreateFileW(Wide(setup.outputFile).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                   &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    // Without a reader the child's writes to stdout fail; outReader checks for the null handle and
    // does nothing.
    if (setup.outputReaderGone) outParent.Close();
    MakePipe(errParent, errChild, false);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inChild.h != nullptr ? inChild.h : INVALID_HANDLE_VALUE;
    startup.hStdOutput = outChild.h;
    startup.hStdError = errChild.h;
    PROCESS_INFORMATION info{};
    std::wstring environment = EnvironmentBlock(extraEnvironment);
    const std::wstring where = Wide(folder);
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                          CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(),
                          where.c_str(), &startup, &info))
        throw std::runtime_error("CreateProcessW failed for " + program);
    Handle process(info.hProcess);
    Handle thread(info.hThread);
    // The parent must drop its copies of the child's ends: while it held a writing end, the
    // readers would never see their pipes end.
    inChild.Close();
    outChild.Close();
    errChild.Close();

    ProcessResult result;
    // Input, output and errors each have their own thread, because these pipe calls block: a child
    // waiting for room in one pipe must not stop the others from moving. A failed write means that
    // the child no longer reads, and the rest is dropped.
    std::thread writer([&] {
        std::size_t written = 0;
        while (written < input.size()) {
            DWORD n = 0;
            if (!::WriteFile(inParent.h, input.data() + written,
                             static_cast<DWORD>(input.size() - written), &n, nullptr))
                break;
            written += n;
        }
        // Closing the pipe is what tells the child that its input has ended.
        inParent.Close();
    });
    std::thread outReader([&] {
        if (outParent.h != nullptr) ReadAll(outParent.h, result.out);
    });
    std::thread errReader([&] { ReadAll(errParent.h, result.err); });
    if (::WaitForSingleObject(process.h, static_cast<DWORD>(limit.count())) != WAIT_OBJECT_0) {
        // TerminateProcess returns before the process is gone, so a second wait follows. exitCode
        // then holds the code given there, and signal stays 0.
        result.timedOut = true;
        ::TerminateProcess(process.h, 137);
        ::WaitForSingleObject(process.h, INFINITE);
    }
    // The threads write into result and use the local handles, so all three must finish before the
    // result is returned.
    writer.join();
    outReader.join();
    errReader.join();
    DWORD code = 0;
    ::GetExitCodeProcess(process.h, &code);
    result.exitCode = static_cast<int>(code);
    return result;
}

TempFolder::TempFolder() {
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            std::filesystem::temp_directory_path() /
            ("lab-test-" + std::to_string(::GetCurrentProcessId()) + "-" +
             std::to_string(random() % 1000000));
        std::error_code code;
        // create_directory returns false for a name that already exists, so a folder left by
        // another run is never taken over; another number is tried, up to 100 times.
        if (std::filesystem::create_directory(candidate, code)) {
            path_ = textio::Utf8FromPath(candidate);
            return;
        }
    }
    throw std::runtime_error("no temporary folder");
}

const std::vector<Impostor>& GradeFileImpostors() {
    namespace fs = std::filesystem;
    static const std::vector<Impostor> impostors = {
        {"directory",
         [](const TempFolder& f, const std::string& name) {
             fs::create_directory(textio::PathFromUtf8(f.File(name)));
         }},
    };
    return impostors;
}

}  // namespace testsupport
