// The simulator's window on a real X server: it scales with its size and the zoom
// keys, its wires stay continuous and its picture sharp at every scale, it fits the
// screen, its controls have accessible names, the contrast scheme, the help and the
// About box, and no stray conductor after a change of network.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "cmdline/cmdline.h"
#include "simcore/contrast.h"
#include "simcore/glyphs.h"
#include "simqt/simulator.h"
#include "x_server.h"

namespace {

class OnX : public XTest {
protected:
    void SetUp() override {
        XTest::SetUp();
        if (IsSkipped()) return;
        QSettings().clear();
        sim = std::make_unique<simqt::Simulator>(true);
        sim->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sim->Window()));
        // Keys reach the window's shortcuts while it is the active window.
        sim->Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sim->Window()));
    }
    // Waits up to three seconds for the condition (the X server answers in its time).
    static bool WaitFor(const std::function<bool()>& condition) {
        for (int i = 0; i < 300 && !condition(); ++i) QTest::qWait(10);
        return condition();
    }
    static std::string SizeText(QSize s) {
        return std::to_string(s.width()) + "x" + std::to_string(s.height());
    }
    void TearDown() override { sim.reset(); }

    template <class W>
    W* Get(const char* name) {
        W* w = sim->Window().findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void Click(const char* name) { QTest::mouseClick(Get<QPushButton>(name), Qt::LeftButton); }
    void Run(const char* list, const char* ok, const char* code) {
        Get<QComboBox>(list)->setEditText(code);
        Click(ok);
    }
    // Resizes the window and waits until the X server has it at that size.
    void ResizeTo(QSize size) {
        sim->Window().resize(size);
        ASSERT_TRUE(WaitFor([&] { return sim->Window().size() == size; }))
            << SizeText(sim->Window().size());
    }
    // The window as the screen shows it, in device pixels.
    QImage Seen() { return sim->Grab().convertToFormat(QImage::Format_RGB32); }
    // The device pixel of a client pixel's centre.
    QPoint Device(const QImage& seen, double x, double y) const {
        const double r = seen.devicePixelRatio() * sim->Window().Scale();
        const QPoint o = sim->Window().DeviceOrigin();
        return QPoint(o.x() + static_cast<int>(std::floor((x + 0.5) * r)),
                      o.y() + static_cast<int>(std::floor((y + 0.5) * r)));
    }
    // Along a client wire from (x1, y) to (x2, y), every device column of the band of
    // rows it maps to has a black pixel: the wire is continuous.
    ::testing::AssertionResult RowContinuous(const QImage& seen, int x1, int x2, int y) {
        const double r = seen.devicePixelRatio() * sim->Window().Scale();
        const QPoint o = sim->Window().DeviceOrigin();
        const int top = o.y() + static_cast<int>(std::floor(y * r)) - 1;
        const int bottom = o.y() + static_cast<int>(std::ceil((y + 1) * r)) + 1;
        for (int dx = o.x() + static_cast<int>(std::ceil(x1 * r));
             dx < o.x() + static_cast<int>(std::floor(x2 * r)); ++dx) {
            bool black = false;
            for (int dy = top; dy <= bottom && !black; ++dy)
                black = (seen.pixel(dx, dy) & 0xffffff) == 0;
            if (!black)
                return ::testing::AssertionFailure()
                       << "no black pixel at device column " << dx << " of row " << y << " (scale "
                       << sim->Window().Scale() << ")";
        }
        return ::testing::AssertionSuccess();
    }
    // The same for a client wire from (x, y1) to (x, y2).
    ::testing::AssertionResult ColumnContinuous(const QImage& seen, int x, int y1, int y2) {
        const double r = seen.devicePixelRatio() * sim->Window().Scale();
        const QPoint o = sim->Window().DeviceOrigin();
        const int left = o.x() + static_cast<int>(std::floor(x * r)) - 1;
        const int right = o.x() + static_cast<int>(std::ceil((x + 1) * r)) + 1;
        for (int dy = o.y() + static_cast<int>(std::ceil(y1 * r));
             dy < o.y() + static_cast<int>(std::floor(y2 * r)); ++dy) {
            bool black = false;
            for (int dx = left; dx <= right && !black; ++dx)
                black = (seen.pixel(dx, dy) & 0xffffff) == 0;
            if (!black)
                return ::testing::AssertionFailure()
                       << "no black pixel at device row " << dy << " of column " << x << " (scale "
                       << sim->Window().Scale() << ")";
        }
        return ::testing::AssertionSuccess();
    }
    // The colours in a part of the picture that no control covers.
    std::set<QRgb> Colours(const QImage& seen, int x1, int y1, int x2, int y2) {
        std::set<QRgb> colours;
        const QPoint a = Device(seen, x1, y1), b = Device(seen, x2, y2);
        for (int y = a.y(); y < b.y(); ++y)
            for (int x = a.x(); x < b.x(); ++x) colours.insert(seen.pixel(x, y) & 0xffffff);
        return colours;
    }

    std::unique_ptr<simqt::Simulator> sim;
};

TEST_F(OnX, ResizingScalesThePictureAndTheControlsTogetherWithContinuousWires) {
    for (const QSize size : {QSize(755, 523), QSize(944, 654), QSize(1132, 784), QSize(1000, 900),
                             QSize(1280, 1000), QSize(1511, 1047)}) {
        ResizeTo(size);
        const double s = sim->Window().Scale();
        EXPECT_NEAR(s, std::min(size.width() / 755.0, size.height() / 523.0), 0.002)
            << size.width() << "x" << size.height();
        const QImage seen = Seen();
        // The phase rows behind the breaker and the PE, with their nodes in the way
        // left out.
        for (int y : {40, 70, 100}) EXPECT_TRUE(RowContinuous(seen, 193, 345, y));
        EXPECT_TRUE(RowContinuous(seen, 123, 285, 160));
        // The neutral's earthing and ЭП1's phase A branch below its breaker.
        EXPECT_TRUE(ColumnContinuous(seen, 120, 73, 128));
        EXPECT_TRUE(ColumnContinuous(seen, 410, 193, 274));
        // Sharp: the transformer's part of the picture holds the picture's own colours
        // only, no blend of them.
        const std::set<QRgb> colours = Colours(seen, 22, 28, 160, 112);
        for (QRgb c : colours)
            EXPECT_TRUE(c == 0x000000u || c == 0xefefefu) << std::hex << c << " at scale " << s;
        // A control keeps its place on the picture: the Ok button at (224, 360).
        const QPushButton* ok = Get<QPushButton>("Ok1");
        const QPoint client = sim->Window().ToClient(ok->geometry().topLeft());
        EXPECT_NEAR(client.x(), 224, 1);
        EXPECT_NEAR(client.y(), 360, 1);
        EXPECT_NEAR(ok->width(), 33 * s, 1.5);
        EXPECT_NEAR(ok->font().pixelSize(), 11 * s, 0.51);
    }
}

TEST_F(OnX, TheZoomKeysGrowShrinkAndResetTheWindowAndTheZoomIsKept) {
    QWidget& w = sim->Window();
    QTest::keyClick(&w, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_TRUE(WaitFor([&] { return w.size() == QSize(830, 575); })) << SizeText(w.size());
    EXPECT_NEAR(QSettings().value("zoom").toDouble(), 1.1, 0.001);
    QTest::keyClick(&w, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_TRUE(WaitFor([&] { return w.size() == QSize(943, 653); })) << SizeText(w.size());
    EXPECT_TRUE(RowContinuous(Seen(), 193, 345, 70));
    EXPECT_TRUE(ColumnContinuous(Seen(), 410, 193, 274));
    QTest::keyClick(&w, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_TRUE(WaitFor([&] { return w.size() == QSize(830, 575); })) << SizeText(w.size());
    QTest::keyClick(&w, Qt::Key_0, Qt::ControlModifier);
    EXPECT_TRUE(WaitFor([&] { return w.size() == QSize(755, 523); })) << SizeText(w.size());
    EXPECT_NEAR(QSettings().value("zoom").toDouble(), 1.0, 0.001);
    // The next start comes up at the zoom kept.
    QSettings().setValue("zoom", 1.5);
    simqt::Simulator next(true);
    next.ShowAsLastTime();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&next.Window()));
    EXPECT_EQ(next.Window().size(), QSize(1132, 784));
}

TEST_F(OnX, TheWindowIsNeverMadeSmallerThanTheWholePictureAtOneDevicePixelEach) {
    sim->Window().resize(400, 300);
    QTest::qWait(100);
    EXPECT_EQ(sim->Window().size(), QSize(755, 523));
    EXPECT_EQ(sim->Window().Scale(), 1.0);
}

TEST_F(OnX, TheZoomNeverMakesTheWindowLargerThanTheScreen) {
    const QRect area = sim->Window().screen()->availableGeometry();
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(&sim->Window(), Qt::Key_Equal, Qt::ControlModifier);
    QTest::qWait(100);
    const QRect frame = sim->Window().frameGeometry();
    EXPECT_TRUE(area.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_NEAR(sim->Window().Scale(), std::min(area.width() / 755.0, area.height() / 523.0), 0.01);
}

TEST_F(OnX, F11ShowsTheWindowOnTheWholeScreenAndBack) {
    QWidget& w = sim->Window();
    QTest::keyClick(&w, Qt::Key_F11);
    EXPECT_TRUE(WaitFor([&] { return w.isFullScreen(); }));
    EXPECT_TRUE(WaitFor([&] { return w.size() == w.screen()->geometry().size(); }))
        << SizeText(w.size());
    EXPECT_NEAR(sim->Window().Scale(), std::min(1280 / 755.0, 1024 / 523.0), 0.01);
    EXPECT_TRUE(RowContinuous(Seen(), 193, 345, 40));
    QTest::keyClick(&w, Qt::Key_F11);
    EXPECT_TRUE(WaitFor([&] { return !w.isFullScreen(); }));
}

TEST_F(OnX, TheControlsAndThePictureHaveAccessibleNamesAndDescriptions) {
    const struct {
        const char* control;
        const char* name;
    } names[] = {{"Rn", "Rn, Ом"}, {"Raa", "Ra, Ом"}, {"U1", "Ua, В"},
                 {"U4", "Un, В"},  {"Ic", "Ic, А"},   {"Ib", "Ib, А"},
                 {"Ia", "Ia, А"},  {"Upri", "Uч, В"}, {"Lka", "Суммарная длина кабелей, м"}};
    for (const auto& n : names) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(Get<QWidget>(n.control));
        ASSERT_NE(a, nullptr) << n.control;
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(n.name)) << n.control;
    }
    QAccessibleInterface* picture =
        QAccessible::queryAccessibleInterface(Get<QWidget>("PaintBox1"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->text(QAccessible::Name), QString::fromUtf8("Схема сети"));
    EXPECT_TRUE(picture->text(QAccessible::Description)
                    .startsWith(QString::fromUtf8("Однолинейная схема сети TN-S")));
    Click("Ok1");
    Run("IspTNS", "OkTNS", "2");
    EXPECT_TRUE(picture->text(QAccessible::Description)
                    .contains(QString::fromUtf8("Режим: К.з. через переходное сопротивление.")))
        << picture->text(QAccessible::Description).toStdString();
}

TEST_F(OnX, TheContrastSchemeDrawsTheBlinkingInDarkAmberAndWiderAndIsKept) {
    simcore::Surface& canvas = sim->Form().Canvas;
    canvas.SetPenColour(simcore::Colour::Yellow);
    simcore::DrawEp2Rcd(canvas);  // the ring of ЭП2's residual-current device
    QTest::qWait(50);
    // On the ring's left end (522, 215) and two pixels further in, on the face.
    const QImage plain = Seen();
    EXPECT_EQ(plain.pixel(Device(plain, 522, 215)) & 0xffffff, 0xffff00u);
    EXPECT_EQ(plain.pixel(Device(plain, 523, 215)) & 0xffffff, 0xefefefu);
    const QAction* contrast = nullptr;
    for (const QAction* a : sim->Window().actions())
        if (a->text() == QString::fromUtf8("Контрастная схема")) contrast = a;
    ASSERT_NE(contrast, nullptr);
    const_cast<QAction*>(contrast)->trigger();
    QTest::qWait(50);
    const QImage seen = Seen();
    const QRgb amber = seen.pixel(Device(seen, 522, 215)) & 0xffffff;
    EXPECT_EQ(amber, 0xb06000u);
    EXPECT_GE(simcore::ContrastRatio(
                  {static_cast<std::uint8_t>(qRed(amber)), static_cast<std::uint8_t>(qGreen(amber)),
                   static_cast<std::uint8_t>(qBlue(amber))},
                  {239, 239, 239}),
              3.0);
    EXPECT_EQ(seen.pixel(Device(seen, 523, 215)) & 0xffffff, 0xb06000u);  // wider
    EXPECT_TRUE(QSettings().value("contrast").toBool());
    // The insulation monitor's blinking label too.
    simcore::WindowModel& f = sim->Form();
    f.Show(f.Uki);
    f.SetColour(f.Uki, simcore::Colour::Yellow);
    EXPECT_EQ(Get<QWidget>("Uki")->palette().color(QPalette::Window).rgb() & 0xffffff, 0xb06000u);
    const_cast<QAction*>(contrast)->trigger();  // off again
    EXPECT_EQ(Get<QWidget>("Uki")->palette().color(QPalette::Window).rgb() & 0xffffff, 0xffff00u);
    EXPECT_FALSE(QSettings().value("contrast").toBool());
    // What is drawn stays as it was: the picture still holds yellow.
    EXPECT_EQ(sim->Surface().Image().pixelIndex(522, 215),
              static_cast<int>(simcore::Colour::Yellow));
}

TEST_F(OnX, F1OpensTheHelpAndTheMenuTheAboutBoxWithTheVersionAndTheLicence) {
    QTest::keyClick(&sim->Window(), Qt::Key_F1);
    QTextBrowser* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "Help") help = qobject_cast<QTextBrowser*>(w);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(WaitFor([&] { return help->isVisible(); }));
    const QString text = help->toPlainText();
    for (const char* part : {"Сеть TN-C", "Мигающий жёлтый", "F11 — Во весь экран",
                             "Ctrl+J — Журнал измерений…", "F1 — Справка"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    help->close();
    const QString about = simqt::Workbench::AboutText();
    EXPECT_TRUE(
        about.contains(QString::fromUtf8("Версия ") +
                       QString::fromUtf8(cmdline::PackageVersion().data(),
                                         static_cast<qsizetype>(cmdline::PackageVersion().size()))))
        << about.toStdString();
    EXPECT_TRUE(about.contains("MIT (Expat)")) << about.toStdString();
    EXPECT_TRUE(about.contains("Permission is hereby granted, free of charge"))
        << about.toStdString();
}

TEST_F(OnX, ATncSchemeAfterATnsRunHasNoPieceOfTheOldPe) {
    Click("Ok1");
    Run("IspTNS", "OkTNS", "2");
    Run("IspTNS", "OkTNS", "6");
    Get<QComboBox>("TyS")->setEditText("TNC");
    Click("Ok1");
    QTest::qWait(50);
    const QImage seen = Seen();
    for (int x = 470; x < 495; ++x)
        EXPECT_EQ(seen.pixel(Device(seen, x, 160)) & 0xffffff, 0xefefefu) << x;
    EXPECT_EQ(seen.pixel(Device(seen, 480, 130)) & 0xffffff, 0x000000u);  // the PEN
}

// Run with QT_SCALE_FACTOR=2 on the 1280x1024 screen: 640x512 to the window.
class ScaleFactor2 : public OnX {};

TEST_F(ScaleFactor2, TheWindowShrinksToFitTheScreenAndIsNotPlacedOffIt) {
    ASSERT_EQ(qgetenv("QT_SCALE_FACTOR"), "2");
    const QRect area = sim->Window().screen()->availableGeometry();
    ASSERT_LT(area.width(), 755);
    const QRect frame = sim->Window().frameGeometry();
    EXPECT_TRUE(area.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    // The transformer and the boxes Ua to Un are on the screen.
    for (const char* box : {"U1", "U2", "U3", "U4"}) {
        QWidget* w = Get<QWidget>(box);
        EXPECT_TRUE(area.contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()))) << box;
    }
    const QImage seen = Seen();
    EXPECT_EQ(seen.devicePixelRatio(), 2.0);
    EXPECT_TRUE(RowContinuous(seen, 193, 345, 70));
    EXPECT_TRUE(RowContinuous(seen, 123, 285, 160));
    // Larger zoom stays on the screen as well.
    QTest::keyClick(&sim->Window(), Qt::Key_Equal, Qt::ControlModifier);
    QTest::qWait(100);
    EXPECT_TRUE(area.contains(sim->Window().frameGeometry()));
}

}  // namespace
