// The simulator through the real Qt binding on the off-screen platform: the window,
// its widgets, real clicks and typing, a run, the grabbed picture, and the pause
// that holds the student's clicks until the next pump point.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "qt_print.h"
#include "simqt/simulator.h"
#include "window_fixture.h"

namespace {

using simqt::Simulator;

class WindowTest : public SimWindowTest {
protected:
    // Replaces the text of an edit box or a list's edit part by typing.
    void Type(const char* name, const QString& text) {
        QWidget* w = Get<QWidget>(name);
        QLineEdit* edit = qobject_cast<QLineEdit*>(w);
        if (edit == nullptr) edit = qobject_cast<QComboBox*>(w)->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    QRgb Pixel(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xffffff; }
    // Clicks a button whose handler shows a message box; the text of the box, which is
    // closed with OK (empty when none came).
    QString ClickAndCloseMessageBox(const char* name) {
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr) {
                shown = box->text();
                box->accept();
            }
        });
        Click(name);
        return shown;
    }
};

constexpr QRgb kBlack = 0x000000, kFace = 0xefefef;

TEST_F(WindowTest, WindowHasItsSizeCaptionAndControlsAtTheirPlaces) {
    QWidget& w = sim.Window();
    EXPECT_EQ(w.size(), QSize(755, 523));
    // At 100 % by default, and it can be resized (the picture and controls scale).
    EXPECT_LT(w.minimumSize().width(), w.maximumSize().width());
    // Centred on the screen by the program itself (no window manager here).
    const QRect screen = w.screen()->availableGeometry();
    EXPECT_LE((w.frameGeometry().center() - screen.center()).manhattanLength(), 1)
        << w.frameGeometry().x() << "," << w.frameGeometry().y();
    EXPECT_EQ(w.windowTitle(),
              QString::fromUtf8(
                  "ЗОВЕЛУ, каф ВЛМ,   \"Режимы нейтрали в эл. сетях напряжением ниже 1000 в.\""));

    QComboBox* tys = Get<QComboBox>("TyS");
    EXPECT_EQ(tys->geometry(), QRect(168, 360, 57, 21));
    EXPECT_TRUE(tys->isEditable());
    EXPECT_EQ(tys->currentText(), "TNS");
    ASSERT_EQ(tys->count(), 4);
    EXPECT_EQ(tys->itemText(3), "IT");
    EXPECT_TRUE(tys->isVisible());

    QPushButton* ok1 = Get<QPushButton>("Ok1");
    EXPECT_EQ(ok1->geometry(), QRect(224, 360, 33, 25));
    EXPECT_EQ(ok1->text(), "OK");
    EXPECT_EQ(ok1->font().pixelSize(), 11);

    QComboBox* isp = Get<QComboBox>("IspTNS");
    EXPECT_EQ(isp->geometry(), QRect(24, 368, 433, 21));
    EXPECT_FALSE(isp->isVisible());
    EXPECT_EQ(isp->currentText(),
              QString::fromUtf8(
                  "1) Однофазное к.з. металлическое, защита - МТЗ (автоматич. выключатель)."));
    EXPECT_EQ(isp->itemText(0),
              QString::fromUtf8(
                  "1) Однофазное металлическое к.з., защита - МТЗ (автоматич. выключатель)."));

    EXPECT_EQ(Get<QLineEdit>("U1")->geometry(), QRect(696, 24, 25, 21));
    EXPECT_EQ(Text("U1"), "0");
    EXPECT_EQ(Get<QLineEdit>("Lka")->geometry(), QRect(208, 288, 33, 21));
    EXPECT_FALSE(Get<QLineEdit>("Lka")->isVisible());

    QLabel* vyb = Get<QLabel>("VybSeti");
    EXPECT_EQ(vyb->pos(), QPoint(144, 336));
    EXPECT_EQ(vyb->text(), QString::fromUtf8("Выбор типа сети"));
    EXPECT_EQ(vyb->font().pixelSize(), 13);
    EXPECT_EQ(Get<QLabel>("TNS")->font().pixelSize(), 16);
    EXPECT_EQ(Get<QLabel>("Uki")->geometry(), QRect(103, 170, 26, 13));
}

TEST_F(WindowTest, StartShowsTheTnsSchemeInTheGrabbedPicture) {
    const QImage image = sim.Grab();
    ASSERT_EQ(image.size(), QSize(755, 523));
    EXPECT_EQ(Pixel(image, 300, 70), kBlack);     // row B behind the input breaker
    EXPECT_EQ(Pixel(image, 400, 130), kBlack);    // N
    EXPECT_EQ(Pixel(image, 400, 160), kBlack);    // PE
    EXPECT_EQ(Pixel(image, 120, 200), kBlack);    // the neutral's earthing wire
    EXPECT_EQ(Pixel(image, 300, 85), kFace);      // between rows B and C
    EXPECT_EQ(Pixel(image, 400, 145), kFace);     // between N and PE
    EXPECT_EQ(Pixel(image, 20, 40), kBlack);      // input lead of row A
    EXPECT_EQ(Pixel(image, 40, 40), kFace);       // the wire leaves out its end point
    EXPECT_EQ(Pixel(image, 440, 300), 0x0000ff);  // ЭП1's blue enclosure, right side
    EXPECT_EQ(Pixel(image, 753, 510), kFace);     // the free strips
}

TEST_F(WindowTest, ConfirmingTncByRealClicksRedrawsAndSwitchesTheControls) {
    Type("TyS", "TNC");
    EXPECT_EQ(sim.Form().TyS.text, "TNC");
    Click("Ok1");
    EXPECT_FALSE(Get<QComboBox>("TyS")->isVisible());
    EXPECT_FALSE(Get<QPushButton>("Ok1")->isVisible());
    EXPECT_FALSE(Get<QLabel>("VybSeti")->isVisible());
    EXPECT_TRUE(Get<QLabel>("VispTNS")->isVisible());
    EXPECT_TRUE(Get<QComboBox>("IspTNC")->isVisible());
    EXPECT_TRUE(Get<QPushButton>("OkTNC")->isVisible());
    EXPECT_FALSE(Get<QComboBox>("IspTNS")->isVisible());
    EXPECT_FALSE(Get<QLabel>("Fpe")->isVisible());
    EXPECT_EQ(Get<QLabel>("Fn")->text(), "PEN");
    EXPECT_EQ(Get<QLabel>("TNS")->text(), "TNC");

    const QImage image = sim.Grab();
    EXPECT_EQ(Pixel(image, 400, 160), kFace);   // no PE any more
    EXPECT_EQ(Pixel(image, 400, 130), kBlack);  // the PEN
    EXPECT_EQ(Pixel(image, 180, 130), kBlack);  // through the place of Q's removed N pole
}

TEST_F(WindowTest, EveryChangeOfTheModelReachesItsWidgetAtOnce) {
    simcore::WindowModel& form = sim.Form();
    form.SetColour(form.Uki, simcore::Colour::Red);
    form.Show(form.Uki);
    form.SetText(form.Uki, "Земля");
    QLabel* uki = Get<QLabel>("Uki");
    EXPECT_TRUE(uki->isVisible());
    EXPECT_EQ(uki->text(), QString::fromUtf8("Земля"));
    EXPECT_TRUE(uki->autoFillBackground());
    EXPECT_EQ(uki->palette().color(QPalette::Window), QColor(255, 0, 0));
    // A label of given size keeps its place and height and grows to show its text.
    EXPECT_EQ(uki->pos(), QPoint(103, 170));
    EXPECT_EQ(uki->height(), 13);
    EXPECT_GE(uki->width(), uki->fontMetrics().horizontalAdvance(QString::fromUtf8("Земля")));
    form.SetText(form.Uki, " УКИ");
    EXPECT_EQ(uki->geometry(), QRect(103, 170, 26, 13));

    form.SetText(form.U1, "247.445589999999");
    EXPECT_EQ(Text("U1"), "247.445589999999");
    EXPECT_EQ(Get<QLineEdit>("U1")->cursorPosition(), 0);  // the start of the number shows
    form.SetEnabled(form.Ok1, false);
    EXPECT_FALSE(Get<QPushButton>("Ok1")->isEnabled());
    form.SetText(form.Regi, "Режим к.з.");
    form.Show(form.Regi);
    QLabel* regi = Get<QLabel>("Regi");
    EXPECT_EQ(regi->pos(), QPoint(320, 16));
    EXPECT_EQ(regi->size(), regi->sizeHint());  // sized to its text
}

TEST_F(WindowTest, ChoosingAnItemFromTheDropDownSetsTheListText) {
    QComboBox* tys = Get<QComboBox>("TyS");
    tys->showPopup();
    QAbstractItemView* view = tys->view();
    ASSERT_TRUE(view->isVisible());
    const QModelIndex tt = view->model()->index(2, 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(tt).center());
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(tys->currentText(), "TT");
    EXPECT_EQ(sim.Form().TyS.text, "TT");
    Click("Ok1");
    EXPECT_TRUE(Get<QComboBox>("IspTT")->isVisible());
    EXPECT_TRUE(Get<QLabel>("Uz")->isVisible());
}

TEST_F(WindowTest, ListsBuildTheirDropDownOnlyWhenOpenedAndShowItInTheWindowFont) {
    // A drop-down list costs memory for its view and scroll bars; a hidden list of
    // experiments never needs one.
    for (const char* name : {"TyS", "IspTNS", "IspTNC", "IspTT", "IspIT"}) {
        EXPECT_EQ(Get<QComboBox>(name)->findChild<QAbstractItemView*>(), nullptr) << name;
    }
    QComboBox* tys = Get<QComboBox>("TyS");
    EXPECT_EQ(tys->font(), simqt::WindowFont(11));
    tys->showPopup();
    QAbstractItemView* view = tys->view();
    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(view->font(), simqt::WindowFont(11));
    tys->hidePopup();
}

TEST_F(WindowTest, ClickOnTheFreeStripConfirmsAndOnThePictureDoesNothing) {
    QTest::mouseClick(&sim.Window(), Qt::LeftButton, {}, QPoint(300, 300));  // the picture
    QTest::mouseClick(&sim.Window(), Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_TRUE(Get<QComboBox>("TyS")->isVisible());
    Type("TyS", "IT");
    QTest::mouseClick(&sim.Window(), Qt::LeftButton, {}, QPoint(400, 510));  // strip below
    EXPECT_FALSE(Get<QComboBox>("TyS")->isVisible());
    EXPECT_TRUE(Get<QComboBox>("IspIT")->isVisible());
    EXPECT_TRUE(Get<QLineEdit>("Lka")->isVisible());
    EXPECT_TRUE(Get<QLabel>("Uki")->isVisible());
}

TEST_F(WindowTest, TnsExperimentOneRunsToTheTripAndLeavesTheBoxesAtNormal) {
    Click("Ok1");
    ASSERT_TRUE(Get<QComboBox>("IspTNS")->isVisible());
    Click("OkTNS");
    EXPECT_EQ(sim.Platform().PausedMilliseconds(), 13000);
    EXPECT_EQ(sim.Platform().Beeps(), 1);
    EXPECT_EQ(Get<QLabel>("Regi")->text(), QString::fromUtf8("Режим послеаварийный"));
    EXPECT_TRUE(Get<QLabel>("Regi")->isVisible());
    for (const char* box : {"U1", "U2", "U3"}) EXPECT_EQ(Text(box), "220") << box;
    for (const char* box : {"U4", "Ia", "Ib", "Ic", "Upri"}) EXPECT_EQ(Text(box), "0") << box;
    EXPECT_TRUE(Get<QPushButton>("OkTNS")->isEnabled());
    EXPECT_TRUE(Get<QLineEdit>("Upri")->isVisible());
}

TEST_F(WindowTest, TypedResistancesGiveTheResultsOfExperimentTwo) {
    Click("Ok1");
    Type("Raa", "10");
    Type("IspTNS", "2");
    EXPECT_EQ(sim.Form().IspTNS.text, "2");
    Click("OkTNS");
    EXPECT_EQ(Get<QLabel>("Regi")->text(),
              QString::fromUtf8("К.з. через переходное сопротивление"));
    EXPECT_EQ(Text("Ic"), "9");
    EXPECT_EQ(Text("U4"), "0.0782");
    EXPECT_EQ(Text("Upri"), "0.1955");
    EXPECT_EQ(Text("U1"), "220");
    EXPECT_EQ(Text("Ia"), "4");
    EXPECT_EQ(sim.Platform().PausedMilliseconds(), 0);
    // The resistive fault in red at ЭП2: the first stroke of its zigzag.
    const QImage image = sim.Grab();
    EXPECT_EQ(Pixel(image, 512, 283), 0xff0000);
}

TEST_F(WindowTest, InputThatIsNoNumberShowsTheConversionErrorAndTheButtonStaysUsable) {
    Click("Ok1");
    Type("Rn", "x4");
    EXPECT_EQ(ClickAndCloseMessageBox("OkTNS"), QString::fromUtf8("\"x4\" — не число"));
    EXPECT_TRUE(Get<QPushButton>("OkTNS")->isEnabled());
    EXPECT_EQ(sim.Platform().PausedMilliseconds(), 0);
}

TEST_F(WindowTest, UnderACommaLocaleTheBoxesAreReadAndWrittenWithTheComma) {
    sim.Platform().SetLocale(QLocale(QLocale::German, QLocale::Germany));
    Click("Ok1");
    Type("Raa", "10");
    Type("IspTNS", "2");
    Click("OkTNS");
    EXPECT_EQ(Text("U4"), "0,0782");
    EXPECT_EQ(Text("Upri"), "0,1955");
    EXPECT_EQ(Text("Ic"), "9");
    // The point is no decimal separator there.
    Type("Rn", "4.5");
    EXPECT_EQ(ClickAndCloseMessageBox("OkTNS"), QString::fromUtf8("\"4.5\" — не число"));
}

TEST(PrintToTest, QtValuesPrintAsTheirFields) {
    EXPECT_EQ(::testing::PrintToString(QRect(103, 170, 26, 13)), "QRect(103, 170, 26 x 13)");
    EXPECT_EQ(::testing::PrintToString(QPoint(320, 16)), "QPoint(320, 16)");
    EXPECT_EQ(::testing::PrintToString(QSize(755, 523)), "QSize(755 x 523)");
    EXPECT_EQ(::testing::PrintToString(QColor(255, 0, 0)), "QColor(255, 0, 0)");
    EXPECT_EQ(::testing::PrintToString(QColor(0, 0, 255, 128)), "QColor(0, 0, 255, alpha 128)");
    EXPECT_EQ(::testing::PrintToString(QColor()), "QColor(invalid)");
}

// A real pause: a click made during it is held, and handled at the next pump.
TEST(PauseTest, ClickDuringAPauseIsHeldUntilTheNextPump) {
    Simulator sim;
    sim.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sim.Window()));
    QWindow* window = sim.Window().windowHandle();
    QTimer::singleShot(0, [&] { QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(240, 372)); });
    sim.Platform().Pause(50);
    EXPECT_EQ(sim.Platform().HeldInputCount(), 2u);  // press and release
    EXPECT_TRUE(sim.Form().TyS.visible);             // Ok1 not handled yet
    sim.Platform().Pump();
    EXPECT_EQ(sim.Platform().HeldInputCount(), 0u);
    EXPECT_FALSE(sim.Form().TyS.visible);  // Ok1Click ran at the pump
    EXPECT_TRUE(sim.Form().IspTNS.visible);
}

TEST(PauseTest, ClosingTheWindowDuringAPauseAbortsTheRun) {
    Simulator sim;
    sim.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sim.Window()));
    QTimer::singleShot(0, [&] { sim.Window().close(); });
    EXPECT_THROW(sim.Platform().Pause(10000), simcore::RunAborted);
    EXPECT_TRUE(sim.Platform().Aborted());
    EXPECT_THROW(sim.Platform().Pump(), simcore::RunAborted);
    EXPECT_FALSE(sim.Window().isVisible());
}

}  // namespace
