// Test main under a real X server: starts Xvfb with a screen of X_SCREEN (default
// 1280x1024x24) on a free display, runs the tests on Qt's xcb platform, in the C
// locale, with settings kept in a folder of their own, and stops the server.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "simqt/simulator.h"
#include "x_server.h"

namespace {

std::string problem;

// Starts Xvfb; its pid, or -1 with `problem` set. Xvfb writes the number of the
// display it took to the descriptor given with -displayfd once it accepts clients.
pid_t StartXvfb(const std::string& screen, std::string& display) {
    int fds[2];
    if (pipe(fds) != 0) {
        problem = "no pipe for Xvfb";
        return -1;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        problem = "cannot fork for Xvfb";
        return -1;
    }
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        problem =
            "Xvfb could not start (is the package xvfb installed?): the tests under a "
            "real X server are skipped";
        return -1;
    }
    display = ":" + number;
    return pid;
}

}  // namespace

const std::string& XServerProblem() { return problem; }

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const char* screen = std::getenv("X_SCREEN");
    std::string display;
    const pid_t xvfb = StartXvfb(screen != nullptr ? screen : "1280x1024x24", display);
    if (xvfb > 0) {
        qputenv("DISPLAY", display.c_str());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        std::printf("%s\n", problem.c_str());
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qunsetenv("WAYLAND_DISPLAY");
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
    // Settings that a test changes (zoom, contrast, the report's student) and the data
    // folder (the kept journal) are kept apart from the user's.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.filePath("config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", settings.filePath("data").toLocal8Bit());
    int status = 0;
    {
        QApplication app(argc, argv);
        simqt::SetUpApplication();
        status = RUN_ALL_TESTS();
    }
    if (xvfb > 0) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }
    return status;
}
