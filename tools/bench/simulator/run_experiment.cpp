// Benchmark helper: the real simulator window with real pauses runs one experiment
// once (TN-S experiment 1 unless told otherwise), started through its buttons, and
// reports the run's wall and CPU time.
//   simulator_bench_run [--network TNS|TNC|TT|IT] [--experiment N] [--close-after MS]
//                       [--journal] [--startup]
// With --close-after the window is closed that long into the run, and the times from
// the close to the end of the run and to the end of the event loop are reported.
// With --journal the measurement journal's window is open during the run. With
// --startup nothing runs: the window is shown as the program shows it (at the zoom
// its settings keep, with the journal it kept), the program ends once the window is first painted,
// and tells when it was done with each step on the way.
#include <sys/resource.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

#include "first_paint.h"
#include "simqt/simulator.h"
#include "simqt/window_font.h"

namespace {
// Resident memory now, in KiB.
long RssKib() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (f == nullptr) return 0;
    char line[256];
    long rss = 0;
    while (std::fgets(line, sizeof line, f) != nullptr) std::sscanf(line, "VmRSS: %ld", &rss);
    std::fclose(f);
    return rss;
}

// Resident memory lines of this process (peak, anonymous, file-backed).
void PrintMemory() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (f == nullptr) return;
    char line[256];
    while (std::fgets(line, sizeof line, f) != nullptr) {
        if (std::strncmp(line, "VmHWM", 5) == 0 || std::strncmp(line, "RssAnon", 7) == 0 ||
            std::strncmp(line, "RssFile", 7) == 0) {
            std::fputs(line, stdout);
        }
    }
    std::fclose(f);
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("maxrss_kib %ld\n", u.ru_maxrss);
}

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}
using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const long long appReady = bench::WallNs();
    // The figures are read by the script: with the point, whatever the system's locale
    // (Qt sets the C library's locale from it).
    std::setlocale(LC_NUMERIC, "C");
    int closeAfter = -1;
    QString network = "TNS";
    int experiment = 1;
    bool journal = false, startup = false;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        const bool value = i + 1 < args.size();
        if (args[i] == "--close-after" && value) {
            closeAfter = args[++i].toInt();
        } else if (args[i] == "--network" && value) {
            network = args[++i];
        } else if (args[i] == "--experiment" && value) {
            experiment = args[++i].toInt();
        } else if (args[i] == "--journal") {
            journal = true;
        } else if (args[i] == "--startup") {
            startup = true;
        } else {
            std::fprintf(
                stderr,
                "usage: simulator_bench_run [--network T] [--experiment N] [--close-after MS] [--journal] "
                "[--startup]\n");
            return 2;
        }
    }
    const QString list = "Isp" + network, button = "Ok" + network;

    simqt::SetUpApplication();
    if (startup) {
        // Where the start-up goes: the application, the window's font (registered as the
        // application's font, and its first size loaded, as the window's first label
        // would), the window and its widgets, the first paint.
        bench::PrintMark("app_ns", appReady);
        QFontMetrics(simqt::WindowFont(11)).horizontalAdvance(QString::fromUtf8("Выбор типа сети"));
        bench::PrintMark("font_ns");
        simqt::Simulator sim;
        bench::PrintMark("window_ns");
        bench::FirstPaint firstPaint(sim.Window());
        // As the program starts: with its settings read and its kept journal looked for.
        sim.ShowAsLastTime();
        sim.Bench().KeepJournal(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                                "/journal.tsv");
        return app.exec();
    }
    simqt::Simulator sim;
    sim.Show();
    if (journal) sim.Bench().OpenJournal();
    Clock::time_point closedAt{};
    QTimer::singleShot(200, [&] {
        sim.Window().findChild<QComboBox*>("TyS")->setEditText(network);
        sim.Window().findChild<QPushButton*>("Ok1")->click();  // confirms the network type
        sim.Window().findChild<QComboBox*>(list)->setCurrentIndex(experiment - 1);
        if (closeAfter >= 0) {
            QTimer::singleShot(closeAfter, [&] {
                closedAt = Clock::now();
                sim.Window().close();
            });
        }
        const long rssBefore = RssKib();
        if (std::getenv("BENCH_VERBOSE") != nullptr) PrintMemory();
        const double cpu0 = CpuSeconds();
        const Clock::time_point t0 = Clock::now();
        sim.Window().findChild<QPushButton*>(button)->click();  // returns when the run ends
        const double wall = Since(t0), cpu = CpuSeconds() - cpu0;
        if (closeAfter >= 0) {
            // The program must now end by itself, as the real one does when its last
            // window is closed.
            std::printf("close_to_end_ms %.1f\n", Since(closedAt) * 1000);
            std::fflush(stdout);
            return;
        } else {
            std::printf("run_wall_s %.4f\nrun_cpu_s %.4f\npaused_ms %lld\n", wall, cpu,
                        sim.Platform().PausedMilliseconds());
            std::printf("rss_before_run_kib %ld\n", rssBefore);
            PrintMemory();
        }
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    const int rc = app.exec();
    if (std::getenv("BENCH_VERBOSE") != nullptr) PrintMemory();
    if (closeAfter >= 0) std::printf("close_to_exit_ms %.1f\n", Since(closedAt) * 1000);
    return rc;
}
