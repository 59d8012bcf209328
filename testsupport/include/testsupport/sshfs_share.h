#pragma once
// A folder shared by two PCs, as a lab has it, on one machine: a local
// OpenSSH server on a free port of 127.0.0.1, with its own configuration and
// keys in a temporary folder, and the folder mounted twice with sshfs (two
// clients with caches of their own). Everything is removed again by the
// destructor.
#include <string>

namespace testsupport {

class SshfsShare {
public:
    SshfsShare();
    ~SshfsShare();
    SshfsShare(const SshfsShare&) = delete;
    SshfsShare& operator=(const SshfsShare&) = delete;

    // Empty when the share is mounted; otherwise why it could not be (no
    // FUSE, no sshfs or OpenSSH server installed, a mount refused).
    const std::string& Unavailable() const { return unavailable_; }
    // The folder as the server has it (a local folder).
    const std::string& ServerFolder() const { return server_; }
    // The folder as PC 0 or PC 1 sees it through its own mount.
    const std::string& Mount(int pc) const { return pc == 0 ? mountA_ : mountB_; }

private:
    bool Start();
    std::string root_, server_, mountA_, mountB_;
    std::string unavailable_;
    int sshdPid_ = -1;
    int mounted_ = 0;
};

}  // namespace testsupport
