// Benchmark reference: the smallest Qt Widgets program, one empty window of the
// simulator's size shown for a second (--startup: until it is first painted;
// --label: with one line of text in it, which loads the fonts).
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "first_paint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const long long appReady = bench::WallNs();
  QWidget window;
  window.setFixedSize(755, 523);
  for (int i = 1; i < argc; ++i) {
    if (QByteArray(argv[i]) == "--label") (new QLabel("Выбор типа сети", &window))->move(144, 336);
  }
  std::unique_ptr<bench::FirstPaint> firstPaint;
  if (bench::StartupOnly(argc, argv)) {
    bench::PrintMark("app_ns", appReady);
    firstPaint = std::make_unique<bench::FirstPaint>(window);
  } else {
    QTimer::singleShot(1000, &app, &QCoreApplication::quit);
  }
  window.show();
  return app.exec();
}
