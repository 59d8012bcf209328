// Benchmark reference: the smallest Qt Widgets program, one empty window of the
// simulator's size shown for a second.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(755, 523);
  window.show();
  QTimer::singleShot(1000, &app, &QCoreApplication::quit);
  return app.exec();
}
