/*
 * Runs programs with fork and execve and gathers what they print, either in one call or step by
 * step through Child. Both ways start in Spawn, which hands back the pid and the parent's pipe
 * ends. Run then feeds the input and drains both outputs in one poll loop, while Child keeps the
 * descriptors open and reads when WaitForOutput or Wait asks. The wait status is turned into an
 * exit code or a signal in one place. A child must be reaped exactly once, so Child forgets its
 * pid after Wait. The temporary folder and the impostor files for tests are made here too.
 */
#include "testsupport/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "run.h"

extern char** environ;

namespace testsupport {

namespace {

// The test's environment with `extraEnvironment` ("NAME=value") in place of
// the variables of the same names: a second entry would be shadowed by the
// first, which getenv finds.
std::vector<std::string> Environment(const std::vector<std::string>& extraEnvironment) {
    // The name keeps its "=": "PATH=/bin" gives "PATH=". An entry without "=" gives an empty name,
    // because npos + 1 wraps to 0.
    const auto nameOf = [](std::string_view entry) { return entry.substr(0, entry.find('=') + 1); };
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string_view entry(*e);
        const bool replaced =
            std::any_of(extraEnvironment.begin(), extraEnvironment.end(),
                        [&](const std::string& extra) { return nameOf(extra) == nameOf(entry); });
        if (!replaced) environment.emplace_back(entry);
    }
    for (const auto& e : extraEnvironment) environment.push_back(e);
    return environment;
}

// In the child: no core files in the test folders.
void NoCoreFiles() {
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
}

// Exactly one of the two fields is set: a normal exit leaves signal at 0, a killing signal leaves
// exitCode at -1.
void Collected(ProcessResult& result, int status) {
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
}

// The child's ends of its three pipes are in place, its streams and limits
// as the setup says; the parent keeps the other ends.
struct Spawned {
    pid_t pid = -1;
    int in = -1, out = -1, err = -1;
};

Spawned Spawn(const std::string& program, const std::string& folder, const ProcessSetup& setup,
              const std::vector<std::string>& extraEnvironment) {
    int inPipe[2], outPipe[2], errPipe[2];
    // O_CLOEXEC closes the original descriptors at execve, while the copies dup2 makes stay open.
    // Without it the child would hold the writing end of its own input and never see that input
    // end.
    if (::pipe2(inPipe, O_CLOEXEC) != 0 || ::pipe2(outPipe, O_CLOEXEC) != 0 ||
        ::pipe2(errPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    // The strings and pointer arrays are built before the fork, so the child needs no memory
    // allocation between fork and execve. The strings must outlive the pointers taken from them.
    std::vector<std::string> environment = Environment(extraEnvironment);
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : setup.arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        NoCoreFiles();
        ::dup2(inPipe[0], 0);
        ::dup2(outPipe[1], 1);
        ::dup2(errPipe[1], 2);
        // From here on relative paths, those of the program and the output file included, are
        // resolved in the test folder. A setup step that fails ends the child with 126, and a
        // failed execve with 127, so the parent sees these as exit codes.
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        if (setup.inputKind == ProcessSetup::Input::Closed) ::close(0);
        // Reading from a directory fails with EISDIR, so the program meets a read error instead of
        // an end of input.
        if (setup.inputKind == ProcessSetup::Input::Directory) {
            const int dir = ::open(".", O_RDONLY | O_DIRECTORY);
            if (dir < 0 || ::dup2(dir, 0) != 0) ::_exit(126);
            ::close(dir);
        }
        // This replaces the pipe on stdout, so the parent sees the pipe end at once and result.out
        // stays empty.
        if (!setup.outputFile.empty()) {
            const int out = ::open(setup.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            if (out < 0 || ::dup2(out, 1) != 1) ::_exit(126);
            ::close(out);
        }
        // This pipe is made without O_CLOEXEC, so both of its original descriptors are closed by
        // hand. Once the reading end is gone, a write to stdout meets a broken pipe.
        if (setup.outputReaderGone) {
            int gone[2];
            if (::pipe(gone) != 0 || ::dup2(gone[1], 1) != 1) ::_exit(126);
            ::close(gone[0]);
            ::close(gone[1]);
        }
        if (setup.addressSpaceLimit != 0) {
            const rlimit space{setup.addressSpaceLimit, setup.addressSpaceLimit};
            ::setrlimit(RLIMIT_AS, &space);
        }
        // The limit concerns files, not pipes, so the child's output on pipes still arrives. It is
        // set after the output file has been opened and truncated.
        if (setup.zeroFileSizeLimit) {
            const rlimit zero{0, 0};
            ::setrlimit(RLIMIT_FSIZE, &zero);
        }
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(inPipe[0]);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    ::signal(SIGPIPE, SIG_IGN);
    // The caller now owns these three descriptors and the duty to reap the pid.
    return {pid, inPipe[1], outPipe[0], errPipe[0]};
}

}  // namespace

ProcessResult Run(const std::string& program, const std::string& folder, const ProcessSetup& setup,
                  const std::vector<std::string>& extraEnvironment) {
    const std::string& input = setup.input;
    const std::chrono::milliseconds limit = setup.limit;
    const Spawned child = Spawn(program, folder, setup, extraEnvironment);
    const pid_t pid = child.pid;

    ProcessResult result;
    std::size_t written = 0;
    int inFd = child.in;
    // With nothing to write, closing the pipe right away gives the child an immediate end of
    // input. Otherwise the pipe is made non-blocking: a child that fills its output before reading
    // its input would else block both sides for good.
    if (input.empty() || setup.inputKind != ProcessSetup::Input::Pipe) {
        ::close(inFd);
        inFd = -1;
    } else {
        ::fcntl(inFd, F_SETFL, O_NONBLOCK);
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool outOpen = true, errOpen = true;
    char buffer[65536];
    while (outOpen || errOpen) {
        // The time left is worked out anew in each round, so a child that keeps printing cannot
        // stretch the limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            // The output read so far is kept; the SIGKILL then shows up as result.signal, with
            // exitCode still -1.
            result.timedOut = true;
            ::kill(pid, SIGKILL);
            break;
        }
        // poll skips negative descriptors, so a stream that is finished needs no other bookkeeping
        // here.
        pollfd fds[3] = {{outOpen ? child.out : -1, POLLIN, 0},
                         {errOpen ? child.err : -1, POLLIN, 0},
                         {inFd, POLLOUT, 0}};
        if (::poll(fds, 3, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
        if (inFd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = ::write(inFd, input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            // A failed write other than EAGAIN, such as EPIPE from a child that stopped reading,
            // counts as done: the rest of the input is dropped and the output is still collected.
            if (n < 0 && errno != EAGAIN) written = input.size();
            if (written >= input.size()) {
                ::close(inFd);
                inFd = -1;
            }
        }
        for (int i = 0; i < 2; ++i) {
            // POLLHUP alone does not end a stream, since data may still wait in the pipe; the end
            // is a read that returns 0.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                (i == 0 ? outOpen : errOpen) = false;
            }
        }
    }
    if (inFd >= 0) ::close(inFd);
    ::close(child.out);
    ::close(child.err);
    int status = 0;
    ::waitpid(pid, &status, 0);
    Collected(result, status);
    return result;
}

Child::Child(const std::string& program, const std::string& folder,
             const std::vector<std::string>& extraEnvironment) {
    const Spawned child = Spawn(program, folder, ProcessSetup{}, extraEnvironment);
    pid_ = child.pid;
    in_ = child.in;
    out_ = child.out;
    err_ = child.err;
}

Child::~Child() {
    // After Wait the pid is -1 and there is nothing to kill. Otherwise the child is killed and
    // reaped here, so that no test leaves a running process or a zombie behind.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    for (int fd : {in_, out_, err_})
        if (fd >= 0) ::close(fd);
}

void Child::Write(const std::string& text) {
    std::size_t written = 0;
    // The pipe is blocking here, so a short write goes on with the rest. Any error but EINTR drops
    // the remaining text silently, as does an input already closed.
    while (in_ >= 0 && written < text.size()) {
        const ssize_t n = ::write(in_, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
}

void Child::CloseInput() {
    if (in_ >= 0) ::close(in_);
    // The -1 makes a second call harmless and keeps the destructor from closing the number again.
    in_ = -1;
}

// Reads at most one chunk from each stream that is ready. The return value says whether a stream
// is still open, not whether anything arrived.
bool Child::Collect(int timeoutMs) {
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    if (::poll(fds, 2, timeoutMs) <= 0) return out_ >= 0 || err_ >= 0;
    char buffer[65536];
    for (int i = 0; i < 2; ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        int& fd = i == 0 ? out_ : err_;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            (i == 0 ? result_.out : result_.err).append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            ::close(fd);
            fd = -1;
        }
    }
    return out_ >= 0 || err_ >= 0;
}

bool Child::WaitForOutput(const std::string& text, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // The search comes before the checks for time and end, so text that came with the last
        // chunk is still found. With "ready\nready\n" collected, a first wait for "ready" sets
        // consumed_ to 5 and a second finds the next one at 6 and sets it to 11.
        const std::size_t at = result_.out.find(text, consumed_);
        if (at != std::string::npos) {
            consumed_ = at + text.size();
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || out_ < 0) return false;
        Collect(static_cast<int>(left.count()));
    }
}

void Child::Signal(int signal) {
    if (pid_ > 0) ::kill(pid_, signal);
}

ProcessResult Child::Wait(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Standard input is left as it is, so a child that reads to the end of its input needs
    // CloseInput first, or it runs into the limit.
    while (out_ >= 0 || err_ >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result_.timedOut = true;
            ::kill(pid_, SIGKILL);
            break;
        }
        Collect(static_cast<int>(left.count()));
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // The system may give a reaped pid to another process, so Signal and the destructor must no
    // longer use it.
    pid_ = -1;
    Collected(result_, status);
    // Holds the output from the start, including what WaitForOutput has consumed, because
    // consumed_ moves a position and removes nothing.
    return result_;
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lab-test-XXXXXX").string();
    // mkdtemp replaces the six X in place and creates the folder in the same step, so two tests
    // running at once get different folders.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

const std::vector<Impostor>& GradeFileImpostors() {
    namespace fs = std::filesystem;
    static const std::vector<Impostor> impostors = {
        {"symbolic link to a file",
         [](const TempFolder& f, const std::string& name) {
             // The link gets a real target in the same folder, so a test can check afterwards
             // whether "abc" was changed through the link.
             f.Write("target", "abc");
             fs::create_symlink(f.File("target"), f.File(name));
         }},
        {"dangling symbolic link",
         [](const TempFolder& f, const std::string& name) {
             fs::create_symlink(f.File("target"), f.File(name));
         }},
        {"FIFO",
         [](const TempFolder& f, const std::string& name) {
             if (::mkfifo(f.File(name).c_str(), 0666) != 0)
                 throw std::runtime_error("mkfifo failed");
         }},
        {"directory",
         [](const TempFolder& f, const std::string& name) { fs::create_directory(f.File(name)); }},
    };
    return impostors;
}

}  // namespace testsupport
