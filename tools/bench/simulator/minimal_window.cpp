// Benchmark reference: the smallest Qt Widgets program, one empty window of the
// simulator's size shown for a second (--startup: until it is first painted;
// --label: with one line of text in it, which loads the fonts; --picture: painting a
// picture of its size kept at one byte a pixel, as a window that keeps its picture as a
// plain image would).
#include <memory>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "first_paint.h"

namespace {

class Window : public QWidget {
public:
    void ShowPicture() {
        picture_ = QImage(size(), QImage::Format_Indexed8);
        picture_.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 255),
                                qRgb(239, 239, 239)});
        picture_.fill(4);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (picture_.isNull()) return;
        QPainter p(this);
        p.drawImage(QPoint(0, 0), picture_);
    }

private:
    QImage picture_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const long long appReady = bench::WallNs();
    Window window;
    window.setFixedSize(755, 523);
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--label")
            (new QLabel("Выбор типа сети", &window))->move(144, 336);
        if (QByteArray(argv[i]) == "--picture") window.ShowPicture();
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
