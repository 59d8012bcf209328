#include "testsupport/sshfs_share.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace testsupport {
namespace {

namespace fs = std::filesystem;

// Runs a shell command with its output going to `log`; true on exit code 0.
bool Run(const std::string& command, const std::string& log) {
    const std::string line = command + " >>'" + log + "' 2>&1";
    return std::system(line.c_str()) == 0;
}

// Single quotes keep blanks and $ literal for the shell; the text must hold no single quote
// itself.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// A port of 127.0.0.1 that nobody listens on at this moment.
int FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return -1;
    // sin_port stays 0, which asks the kernel to choose a free port; getsockname then tells which.
    // The result is -1 when a call fails.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = -1;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(s);
    return port;
}

bool Executable(const char* path) { return ::access(path, X_OK) == 0; }

// What a failed step wrote, for the reason of the skip.
std::string Said(const std::string& log) {
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // The end of the log holds the newest message: of 1000 bytes, "..." and the last 400 are kept.
    return text.size() > 400 ? "..." + text.substr(text.size() - 400) : text;
}

}  // namespace

SshfsShare::SshfsShare() {
    // The process id keeps processes apart, the serial keeps shares within one process apart:
    // process 1234 uses lab-share-1234-1, then lab-share-1234-2.
    static int serial = 0;
    root_ = (fs::temp_directory_path() /
             ("lab-share-" + std::to_string(::getpid()) + "-" + std::to_string(++serial)))
                .string();
    server_ = root_ + "/server";
    mountA_ = root_ + "/pc-a";
    mountB_ = root_ + "/pc-b";
    if (!Start() && unavailable_.empty()) unavailable_ = "the share could not be set up";
}

bool SshfsShare::Start() {
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        unavailable_ = "no FUSE here (/dev/fuse missing or closed)";
        return false;
    }
    // The commands below name these same absolute paths, so a tool installed elsewhere in PATH
    // does not count.
    for (const char* program :
         {"/usr/bin/sshfs", "/usr/sbin/sshd", "/usr/bin/ssh-keygen", "/usr/bin/fusermount3"}) {
        if (!Executable(program)) {
            unavailable_ =
                std::string(program) + " is not installed (packages sshfs, openssh-server)";
            return false;
        }
    }
    std::error_code ignored;
    // Leftovers of an earlier process with the same id must go: ssh-keygen asks before it
    // overwrites a key, and copy_file fails on an existing target.
    fs::remove_all(root_, ignored);
    fs::create_directories(server_);
    fs::create_directories(mountA_);
    fs::create_directories(mountB_);
    const std::string log = root_ + "/log";
    const passwd* user = ::getpwuid(::geteuid());
    if (user == nullptr) {
        unavailable_ = "no name for this user";
        return false;
    }
    // The server run by root needs its privilege separation folder, which the
    // system's service would make.
    if (::geteuid() == 0 && !fs::exists("/run/sshd")) fs::create_directories("/run/sshd", ignored);
    if (!Run("/usr/bin/ssh-keygen -q -t ed25519 -N '' -f " + Quoted(root_ + "/host_key"), log) ||
        !Run("/usr/bin/ssh-keygen -q -t ed25519 -N '' -f " + Quoted(root_ + "/user_key"), log)) {
        unavailable_ = "ssh-keygen failed: " + Said(log);
        return false;
    }
    // Makes the new user key the one key the server accepts.
    fs::copy_file(root_ + "/user_key.pub", root_ + "/authorized_keys");
    {
        // The block closes the file, so its text is written out before sshfs reads it. BatchMode
        // makes ssh fail instead of waiting for an answer nobody types.
        std::ofstream client(root_ + "/ssh_config");
        client << "Host *\n  IdentityFile " << root_ << "/user_key\n  IdentitiesOnly yes\n"
               << "  UserKnownHostsFile /dev/null\n  StrictHostKeyChecking no\n"
               << "  BatchMode yes\n  LogLevel ERROR\n";
    }
    // Another test may take the port between the probe and the server's
    // start: a few tries.
    int port = -1;
    for (int attempt = 0; attempt < 5 && sshdPid_ < 0; ++attempt) {
        port = FreePort();
        {
            std::ofstream server(root_ + "/sshd_config");
            server << "Port " << port << "\nListenAddress 127.0.0.1\n"
                   << "HostKey " << root_ << "/host_key\n"
                   << "AuthorizedKeysFile " << root_ << "/authorized_keys\n"
                   << "PidFile " << root_ << "/sshd.pid\n"
                   << "StrictModes no\nUsePAM no\nPasswordAuthentication no\n"
                   << "KbdInteractiveAuthentication no\nPermitRootLogin prohibit-password\n"
                   << "Subsystem sftp internal-sftp\nLogLevel ERROR\n";
        }
        // sshd puts itself in the background, so success here does not yet mean that its pid file
        // is written; the loop below waits up to 100 * 20 ms = 2 s for it.
        if (!Run("/usr/sbin/sshd -f " + Quoted(root_ + "/sshd_config") + " -E " + Quoted(log), log))
            continue;
        for (int wait = 0; wait < 100 && sshdPid_ < 0; ++wait) {
            std::ifstream pid(root_ + "/sshd.pid");
            int value = -1;
            // Only a positive number is taken, because kill with 0 or a negative one addresses
            // more than a single process.
            if (pid >> value && value > 0) sshdPid_ = value;
            if (sshdPid_ < 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    if (sshdPid_ < 0) {
        unavailable_ = "the OpenSSH server did not start: " + Said(log);
        return false;
    }
    for (const std::string* mount : {&mountA_, &mountB_}) {
        const std::string command = "/usr/bin/sshfs -F " + Quoted(root_ + "/ssh_config") + " -p " +
                                    std::to_string(port) + " " +
                                    Quoted(std::string(user->pw_name) + "@127.0.0.1:" + server_) +
                                    " " + Quoted(*mount);
        if (!Run(command, log)) {
            unavailable_ = "sshfs could not mount the share: " + Said(log);
            return false;
        }
        // Counted after each success, so 1 means that only mountA_ is up; the destructor relies on
        // this order.
        ++mounted_;
    }
    return true;
}

namespace {

// True while path is still the root of another file system than its parent.
bool StillMounted(const std::string& path) {
    struct stat here {
    }, parent{};
    // A mount point carries the device number of the mounted file system, while ".." leads to the
    // one around it. A failing stat also gives false.
    return ::stat(path.c_str(), &here) == 0 && ::stat((path + "/..").c_str(), &parent) == 0 &&
           here.st_dev != parent.st_dev;
}

}  // namespace

SshfsShare::~SshfsShare() {
    const std::string log = root_ + "/log";
    // A mount that is still busy for a moment (a process of a test just
    // ended) is asked again, and lazily at last.
    for (int pc = mounted_ - 1; pc >= 0; --pc) {
        const std::string& mount = pc == 0 ? mountA_ : mountB_;
        // Up to 20 tries 100 ms apart, about 2 s for each mount.
        for (int attempt = 0; attempt < 20 && StillMounted(mount); ++attempt) {
            if (Run("/usr/bin/fusermount3 -u " + Quoted(mount), log)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // With -z the mount leaves the folder tree at once and is cleaned up when its last user is
        // gone.
        if (StillMounted(mount)) Run("/usr/bin/fusermount3 -u -z " + Quoted(mount), log);
        for (int wait = 0; wait < 50 && StillMounted(mount); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The server ends after the unmounting, since the mounts still talk to it until then.
    if (sshdPid_ > 0) ::kill(sshdPid_, SIGTERM);
    std::error_code ignored;
    // The stopping server may still touch its files in root_, so one removal may not be enough.
    // Nothing happens when root_ was never made.
    for (int attempt = 0; attempt < 10 && fs::exists(root_, ignored); ++attempt) {
        fs::remove_all(root_, ignored);
        if (fs::exists(root_, ignored)) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace testsupport
