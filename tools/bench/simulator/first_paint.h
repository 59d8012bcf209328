#pragma once
// Benchmark helper: with --startup, a program prints the wall clock (CLOCK_REALTIME,
// nanoseconds) once its window has been painted for the first time, and its peak
// resident memory until then, and quits. The script subtracts the time it started
// the program at. Marks on the way ("app_ns": the QApplication exists) tell where the
// time goes.
#include <sys/resource.h>
#include <time.h>

#include <cstdio>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace bench {

// The wall clock in nanoseconds.
inline long long WallNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// One line "<key> <wall clock in nanoseconds>" on standard output.
inline void PrintMark(const char* key, long long ns = WallNs()) {
    std::printf("%s %lld\n", key, ns);
    std::fflush(stdout);
}

class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget& window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Right after this paint has been handled.
            QTimer::singleShot(0, [] {
                PrintMark("first_paint_ns");
                rusage u{};
                getrusage(RUSAGE_SELF, &u);
                std::printf("first_paint_peak_kib %ld\n", u.ru_maxrss);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

inline bool StartupOnly(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--startup") return true;
    }
    return false;
}

}  // namespace bench
