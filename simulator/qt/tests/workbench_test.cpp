// The window at the bench, through the real binding: input judged when it was made,
// the busy state, readable result boxes, the keyboard, the Russian error box, the
// measurement journal and the picture's context menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>

#include "simcore/plot.h"
#include "simqt/plot_window.h"
#include "simqt/simulator.h"
#include "window_fixture.h"

namespace {

using simqt::Simulator;

// Fixture for a shown, active simulator window whose controls are reached by object name. A Click
// on an experiment's Ok comes back after the whole run, so the tests read results right after it;
// whatever has to happen in the middle of a run goes through AtPause.
class BenchTest : public SimWindowTest {
protected:
    // The base SetUp goes first because the window of `sim` is used here. Activation matters for
    // the focus and keyboard tests: without an active window QApplication::focusWidget() gives
    // null and Focused() would return "". The ASSERT in SetUp keeps the test body from running
    // when activation fails.
    void SetUp() override {
        SimWindowTest::SetUp();
        QApplication::setActiveWindow(&sim.Window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sim.Window()));
    }
    void SetList(const char* name, const QString& text) { Get<QComboBox>(name)->setEditText(text); }
    // QLineEdit::setText emits textChanged but not textEdited, which Qt keeps for edits by the
    // user. The signal is therefore emitted by hand, so that what listens for typed input reacts
    // as it would to typing.
    void SetEdit(const char* name, const QString& text) {
        QLineEdit* edit = Get<QLineEdit>(name);
        edit->setText(text);
        emit edit->textEdited(text);
    }
    // The control whose widget has the focus ("" for the window itself).
    std::string Focused() {
        // Climbs from the focused widget to the direct child of the window, so focus on a part
        // nested inside a control still gives the control's name. With the focus on the window
        // itself, in another top-level window or nowhere, the climb ends at null and the result is
        // "".
        QWidget* w = QApplication::focusWidget();
        while (w != nullptr && w->parentWidget() != &sim.Window()) w = w->parentWidget();
        return w == nullptr ? "" : w->objectName().toStdString();
    }
    // Pixels of black text (its smoothed edges included), not of grey text or frames.
    static int BlackPixels(const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                // All three channels must lie below 64: (60, 60, 60) counts as black, (64, 64, 64)
                // does not, and neither does a saturated red.
                n += qRed(p) < 64 && qGreen(p) < 64 && qBlue(p) < 64 ? 1 : 0;
            }
        return n;
    }
    // Runs `during` at the start of the run's pause number `at` (from 1).
    void AtPause(int at, std::function<void()> during) {
        // The counter is on the heap because the hook outlives this call, and copies of the
        // std::function must share one count. It is not reset between runs: pauses of a later run
        // go on counting, and `during` runs once at most. A run with fewer than `at` pauses does
        // not call it, so tests give their captured variables start values that would fail the
        // checks.
        auto count = std::make_shared<int>(0);
        sim.Platform().OnPause = [count, at, during](int) {
            if (++*count == at) during();
        };
    }
};

// Opens the plot before the first run, so the same window is seen empty, filled by a run, switched
// to another input and emptied again. The copied and saved images are compared with the one on
// show.
TEST_F(BenchTest, ThePlotShowsTheLastRunsValuesOverAnInputAndSavesThemAsPngAndSvg) {
    Click("Ok1");
    QTest::keyClick(&sim.Window(), Qt::Key_G, Qt::ControlModifier);
    simqt::PlotWindow* plot = sim.Bench().PlotWindowIfOpen();
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->windowTitle(), QString::fromUtf8("График"));
    EXPECT_TRUE(plot->Image().isNull());  // no run yet

    SetEdit("Raa", "10");
    SetList("IspTNS", "1");
    Click("OkTNS");  // the open plot follows the run
    ASSERT_FALSE(plot->Image().isNull());
    ASSERT_EQ(plot->Inputs()->count(), 2);
    EXPECT_EQ(plot->Inputs()->itemText(0), "Ra");
    const QImage image = plot->Image();
    EXPECT_EQ(image.size(), QSize(simqt::PlotWindow::kWidth, simqt::PlotWindow::kHeight));
    // The touch voltage's curve is red, its dot at Ra = 10 on it.
    const simcore::PlotPicture& picture = plot->Picture();
    // A reference, not a copy, is held to the picture, so these dots and the SVG check below have
    // to come before the input is switched.
    ASSERT_EQ(picture.dots.size(), 4u);
    const simcore::PlotPicture::Dot& touch = picture.dots[0];
    EXPECT_EQ(touch.colour, (simcore::PlotColour{210, 0, 0}));
    // 210 is 0xd2, so the dot's colour reads 0xd20000 once the mask has taken off the alpha byte.
    // The dot's position is fractional and is cut down to a whole pixel.
    EXPECT_EQ(image.pixel(static_cast<int>(touch.x), static_cast<int>(touch.y)) & 0xffffff,
              0xd20000u);

    plot->Copy();
    // QImage equality also compares the pixel format, so images coming back from the clipboard or
    // a PNG are converted to RGB32 first. PNG is lossless, which allows an exact comparison.
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), image);
    QTemporaryDir dir;
    ASSERT_TRUE(plot->SavePng(dir.filePath("plot.png")));
    EXPECT_EQ(QImage(dir.filePath("plot.png")).convertToFormat(QImage::Format_RGB32), image);
    ASSERT_TRUE(plot->SaveSvg(dir.filePath("plot.svg")));
    QFile svg(dir.filePath("plot.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    // The file must hold exactly what PlotSvg makes of the window's current picture, so the
    // drawing on show and the saved one come from the same data.
    EXPECT_EQ(svg.readAll().toStdString(), simcore::PlotSvg(picture));
    // The save has to report a missing folder by returning false; it neither creates the folder
    // nor counts as done.
    EXPECT_FALSE(plot->SavePng(dir.filePath("no/such/folder/plot.png"), false));

    // Over Rn the dot stays at the run's value, Rn = 4.
    plot->Inputs()->setCurrentIndex(1);
    bool marked = false;
    // The mark is looked for by its text alone, so the test does not depend on where the label is
    // placed. Rn was not edited in this test and is still 4.
    for (const auto& t : plot->Picture().texts) marked = marked || t.text == "Rn = 4 Ом";
    EXPECT_TRUE(marked);
    // An experiment that computes nothing from the inputs has no picture.
    SetList("IspTNS", "4");
    // The plot window stays open through this run, and its earlier image must go rather than
    // remain beside results it does not belong to.
    Click("OkTNS");
    EXPECT_TRUE(plot->Image().isNull());
}

// The keys are sent from inside a pause, where the run is still going, and the captions are stored
// there because the checks come after the run.
TEST_F(BenchTest, TheRunsClockTakesItsKeysDuringARunAndShowsItsStateInTheCaption) {
    Click("Ok1");
    const QString caption = QString::fromUtf8(simcore::kWindowCaption);
    QString during, paused;
    simcore::RunClock& clock = sim.Platform().Clock();
    AtPause(2, [&] {
        // The focus on the list's Ok would take Space as a click; the clock takes it.
        Get<QComboBox>("IspTNS")->setFocus();
        QTest::keyClick(&sim.Window(), Qt::Key_BracketRight);
        QTest::keyClick(&sim.Window(), Qt::Key_BracketRight);
        QTest::keyClick(&sim.Window(), Qt::Key_BracketLeft);
        during = sim.Window().windowTitle();
        // The first Space pauses the clock and the second resumes it. Both must be sent inside the
        // hook: with only one, the clock would still be paused when the hook returns.
        QTest::keyClick(&sim.Window(), Qt::Key_Space);
        paused = sim.Window().windowTitle();
        QTest::keyClick(&sim.Window(), Qt::Key_Space);
    });
    SetList("IspTNS", "1");
    Click("OkTNS");
    EXPECT_EQ(during, caption + QString::fromUtf8(" — 2×"));
    EXPECT_EQ(paused, caption + QString::fromUtf8(" — 2×, пауза"));
    EXPECT_FALSE(clock.Paused());
    EXPECT_EQ(sim.Form().Regi.text, "Режим послеаварийный");
    // Outside a run the keys are the controls' own: the speed stays.
    QTest::keyClick(&sim.Window(), Qt::Key_BracketLeft);
    // The same key lowered the speed during the run. Here it must change nothing, so the speed is
    // still the 2 that the run ended with, and the caption still shows it.
    EXPECT_EQ(clock.Speed(), 2);
    EXPECT_EQ(sim.Window().windowTitle(), caption + QString::fromUtf8(" — 2×"));
    // Ctrl+R runs the experiment again with its inputs.
    SetEdit("Raa", "10");
    // PausedMilliseconds adds up over all runs of the platform, so the repeated run is measured as
    // a difference.
    const long long before = sim.Platform().PausedMilliseconds();
    QTest::keyClick(&sim.Window(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(sim.Platform().PausedMilliseconds() - before, 13000);
    // The 10 typed after the run is replaced by the 4 that the run used: the repeat restores the
    // run's inputs instead of taking the edited ones.
    EXPECT_EQ(Get<QLineEdit>("Raa")->text(), "4");
}

// Asks the platform where an event would go without delivering it. The same points are tried with
// no run going and again inside a pause; null means that the input is dropped.
TEST_F(BenchTest, InputIsJudgedAgainstTheWindowAsItWasWhenItWasMade) {
    Click("Ok1");
    QWindow* window = sim.Window().windowHandle();
    QObject* list = Get<QComboBox>("IspTNS");
    QWidget* ok = Get<QPushButton>("OkTNS");
    simqt::QtRunPlatform& platform = sim.Platform();
    // The press is built on the stack and only passed to InputTarget, so asking presses nothing.
    // Positions are in the window's own coordinates.
    const auto target = [&](QPoint pos) {
        QMouseEvent press(QEvent::MouseButtonPress, pos, pos, Qt::LeftButton, Qt::LeftButton, {});
        return platform.InputTarget(window, &press);
    };
    EXPECT_EQ(target(QPoint(100, 378)), list);
    EXPECT_EQ(target(QPoint(470, 380)), ok);
    EXPECT_EQ(target(QPoint(400, 510)), &sim.Window());  // the free strip, no run going
    AtPause(1, [&] {
        EXPECT_EQ(target(QPoint(470, 380)), nullptr);  // Ok disabled during the run
        EXPECT_EQ(target(QPoint(400, 510)), nullptr);  // the free strip during a run
        // A run does not block everything: the list stays usable, so a click on it keeps its
        // target.
        EXPECT_EQ(target(QPoint(100, 378)), list);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, {});
        Get<QComboBox>("IspTNS")->setFocus();
        // The focus is on a usable list, yet Enter there stands for its Ok. The key is judged by
        // the button it would press, which is disabled now.
        EXPECT_EQ(platform.InputTarget(window, &enter), nullptr);  // would press the disabled Ok
    });
    SetList("IspTNS", "3");
    Click("OkTNS");
    // Experiment 3 pauses for 11000 ms in all. Exactly one run's worth shows that the questions
    // asked during the pause started nothing.
    EXPECT_EQ(sim.Platform().PausedMilliseconds(), 11000);
}

// A real pause: a click on the disabled Ok is dropped, not handed on when the run
// has ended and the button is usable again (it would start the run once more).
TEST_F(BenchTest, AHeldClickOnADisabledOkIsDroppedAndOneOnAUsableControlKept) {
    // A second simulator is used here so that Pause really waits and takes in events; the
    // ready-made one of the fixture is left alone. The form's Ok is disabled by hand, which gives
    // the state of a run without running one.
    Simulator live;
    live.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&live.Window()));
    simcore::WindowModel& form = live.Form();
    form.Click(form.Ok1);
    form.SetEnabled(form.OkTNS, false);  // as during a run
    QWindow* window = live.Window().windowHandle();
    // The click is queued with a zero timer so that it arrives while Pause is handling events.
    // Sent directly, it would come before the pause and would not be held input.
    QTimer::singleShot(0, [&] { QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(470, 380)); });
    live.Platform().Pause(50);
    EXPECT_EQ(live.Platform().HeldInputCount(), 0u);
    form.SetEnabled(form.OkTNS, true);  // the run ends
    live.Platform().ReleaseHeldInput();
    // Only the 50 ms of the Pause above are on the account, and the mode label is empty. Had the
    // click been kept, the release would have pressed the button, which is enabled again by now.
    EXPECT_EQ(live.Platform().PausedMilliseconds(), 50);  // no run started
    EXPECT_EQ(form.Regi.text, "");
    // The same click on the list is held for the next pump point.
    QTimer::singleShot(0, [&] { QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(100, 378)); });
    live.Platform().Pause(50);
    // One click makes two events, the press and the release, and both are held together.
    EXPECT_EQ(live.Platform().HeldInputCount(), 2u);
}

// Chooses TT without confirming it, then clicks the free strip twice: inside a run, where nothing
// may happen, and after it, where the click confirms the choice. Which experiment list is visible
// tells whether the confirmation took place.
TEST_F(BenchTest, AFreeStripClickDuringARunIsIgnoredAndConfirmsAfterIt) {
    Click("Ok1");
    SetList("TyS", "TT");
    SetList("IspTNS", "3");
    AtPause(2, [&] {
        QTest::mouseClick(sim.Window().windowHandle(), Qt::LeftButton, {}, QPoint(400, 510));
    });
    Click("OkTNS");
    // The run reached its last mode, so the click in the middle did not break it off either.
    EXPECT_EQ(Get<QLabel>("Regi")->text(), QString::fromUtf8("Режим послеаварийный"));
    EXPECT_TRUE(Get<QComboBox>("IspTNS")->isVisible());
    EXPECT_FALSE(Get<QComboBox>("IspTT")->isVisible());
    sim.Platform().OnPause = nullptr;
    QTest::mouseClick(sim.Window().windowHandle(), Qt::LeftButton, {}, QPoint(400, 510));
    EXPECT_TRUE(Get<QComboBox>("IspTT")->isVisible());
}

// Compares the button's black pixels before, during and after a run, which shows the greying as
// drawn and not just the enabled flag.
TEST_F(BenchTest, DuringARunTheOkIsGreyedAndTheCursorBusy) {
    Click("Ok1");
    QPushButton* ok = Get<QPushButton>("OkTNS");
    const int enabledBlack = BlackPixels(ok->grab().toImage());
    // Without this check the zero expected during the run would also pass for a button that draws
    // no text at all.
    EXPECT_GT(enabledBlack, 10);  // the black "Ok"
    // The count starts at -1 and the cursor at the arrow, so a hook that was not called fails the
    // checks below.
    int disabledBlack = -1;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    AtPause(1, [&] {
        disabledBlack = BlackPixels(ok->grab().toImage());
        // overrideCursor() is null when no override is set, so it is tested before its shape is
        // read.
        if (QApplication::overrideCursor() != nullptr)
            cursor = QApplication::overrideCursor()->shape();
    });
    Click("OkTNS");
    EXPECT_EQ(disabledBlack, 0);  // grey text
    EXPECT_EQ(cursor, Qt::WaitCursor);
    // The override must be removed at the end of the run, since it applies to the whole
    // application and would leave every window busy.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(BlackPixels(ok->grab().toImage()), enabledBlack);
}

// Tooltips are taken at the second pause, while the fault's values are shown, and again after the
// run, when they must have changed to the values of the last mode.
TEST_F(BenchTest, ResultBoxesAreReadOnlyAndShowTheirWholeValueAndUnitAsATooltip) {
    Click("Ok1");
    QString u1, ic, upri;
    AtPause(2, [&] {
        u1 = Get<QLineEdit>("U1")->toolTip();
        ic = Get<QLineEdit>("Ic")->toolTip();
        upri = Get<QLineEdit>("Upri")->toolTip();
    });
    Click("OkTNS");
    // The whole value, then its derivation a line a step.
    const auto first = [](const QString& tip) { return tip.section('\n', 0, 0); };
    // A negative start makes section() count from the end, so this gives the last line, the final
    // step of the derivation.
    const auto last = [](const QString& tip) { return tip.section('\n', -1); };
    // Ua is computed from the unrounded Un = 48.66386: 0.866 · 48.66386 + 190 = 232.143 and 110 -
    // 0.5 · 48.66386 = 85.668, whose root of squares is 247.4456. The derivation shows the same
    // numbers rounded to four digits, so its 247.4 is for reading and the first line holds the
    // full value.
    EXPECT_EQ(first(u1), QString::fromUtf8("247.445641544489 В"));
    EXPECT_EQ(first(ic), QString::fromUtf8("1778 А"));
    // The steps chain: 220 / (0.0947 + 0.029) rounds to 1778, 1778 · 0.05474 = 97.32772, and half
    // of that is 48.66386. The current is rounded to whole amperes before it is used further, so
    // leaving out that round changes the first line.
    EXPECT_EQ(upri, QString::fromUtf8("48.66386 В\n"
                                      "Введено: Ra = 4 Ом, Rn = 4 Ом\n"
                                      "Uф = 220 В — фазное напряжение сети\n"
                                      "Iк = round(Uф / (√(0.093² + 0.018²) + 0.029)) = "
                                      "round(220 / (√(0.093² + 0.018²) + 0.029)) = 1778 А\n"
                                      "Rpe = 0.05474 Ом — сопротивление проводника PE до ЭП2\n"
                                      "Upe = Iк · Rpe = 1778 · 0.05474 = 97.33 В\n"
                                      "Uч = Upe / (Rn / Ra + 1) = 97.33 / (4 / 4 + 1) = 48.66 В"));
    EXPECT_EQ(last(u1),
              QString::fromUtf8("Ua = Uф.зд = √((0.866 · Un + 190)² + (110 - 0.5 · Un)²) = "
                                "√((0.866 · 48.66 + 190)² + (110 - 0.5 · 48.66)²) = 247.4 В"));
    EXPECT_EQ(Get<QLineEdit>("U1")->toolTip(),
              QString::fromUtf8("220 В\nUa = Uф = 220 В — фазное напряжение сети"));
    EXPECT_EQ(Get<QLineEdit>("Ia")->toolTip(),
              QString::fromUtf8("0 А\nIa = 0 А — выключатель отключил ЭП2"));
    for (const char* box : {"U1", "U2", "U3", "U4", "Ia", "Ib", "Ic", "Upri"}) {
        EXPECT_TRUE(Get<QLineEdit>(box)->isReadOnly()) << box;
        // ClickFocus lets the mouse select a result but keeps the box out of the Tab order.
        EXPECT_EQ(Get<QLineEdit>(box)->focusPolicy(), Qt::ClickFocus) << box;
    }
    for (const char* input : {"Rn", "Raa", "Ratt", "Lka"})
        EXPECT_FALSE(Get<QLineEdit>(input)->isReadOnly()) << input;
    // Selectable and copyable.
    QLineEdit* u3 = Get<QLineEdit>("U3");
    u3->selectAll();
    u3->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "220");
}

// Starts at Rn and presses Tab four times. Coming back to Rn on the fourth shows that the cycle
// has just these four stops, without the result boxes.
TEST_F(BenchTest, TabGoesInputsListOkAndFocusingABoxShowsItsStart) {
    Click("Ok1");
    EXPECT_EQ(Focused(), "IspTNS");  // the list of the confirmed type
    SetEdit("Rn", "123.456789012345");
    Get<QLineEdit>("Rn")->setFocus(Qt::OtherFocusReason);
    std::vector<std::string> order{Focused()};
    for (int i = 0; i < 4; ++i) {
        // The key goes to whatever has the focus at that moment, because each Tab moves it on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(Focused());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Rn", "Raa", "IspTNS", "OkTNS", "Rn"}));
    // Lets work queued by the focus change finish before the cursor is read.
    QCoreApplication::processEvents();
    QLineEdit* rn = Get<QLineEdit>("Rn");
    // A plain selectAll() would leave the cursor at 16, behind the last character, and scroll a
    // long number to its end. Cursor 0 together with the full selection means that the text is
    // selected backwards.
    EXPECT_EQ(rn->cursorPosition(), 0);  // the start in view
    EXPECT_EQ(rn->selectedText(), "123.456789012345");
}

TEST_F(BenchTest, EnterPressesTheFocusedButtonOrTheListsOkAndTheFocusReturnsToTheList) {
    Get<QPushButton>("Ok1")->setFocus();
    QTest::keyClick(Get<QPushButton>("Ok1"), Qt::Key_Return);
    ASSERT_TRUE(Get<QComboBox>("IspTNS")->isVisible());
    SetEdit("Raa", "10");
    SetList("IspTNS", "2");
    QComboBox* list = Get<QComboBox>("IspTNS");
    list->setFocus();
    // The keypad's Enter is used here and the main Return key below, since Qt reports them as
    // different keys and both must work.
    QTest::keyClick(list->lineEdit(), Qt::Key_Enter);
    // Ra = 10 reached the run: 0.2737 / (10 / 4 + 1) = 0.0782.
    EXPECT_EQ(Text("U4"), "0.0782");
    EXPECT_EQ(Focused(), "IspTNS");
    SetList("IspTNS", "3");
    QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    // The total covers both runs of this test and equals experiment 3's own 11000 ms, so
    // experiment 2 runs without pauses.
    EXPECT_EQ(sim.Platform().PausedMilliseconds(), 11000);
    EXPECT_EQ(Focused(), "IspTNS");  // after the run, back on the list
}

TEST_F(BenchTest, TheConversionErrorIsInRussianUnderTheWindowsCaption) {
    Click("Ok1");
    SetEdit("Rn", "x4");
    QString text, title, button;
    // The error box is modal and Click does not return until it is closed. The reader is therefore
    // queued beforehand and runs in the box's own event loop; its accept() is what lets the test
    // go on.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        text = box->text();
        title = box->windowTitle();
        button = box->button(QMessageBox::Ok)->text();
        box->accept();
    });
    Click("OkTNS");
    // The message quotes the input as typed, so the student sees which text was refused.
    EXPECT_EQ(text, QString::fromUtf8("\"x4\" — не число"));
    EXPECT_EQ(title, sim.Window().windowTitle());
    EXPECT_EQ(button, QString::fromUtf8("ОК"));
}

// Sixteen columns, separated by tabs as the clipboard gives them. Their order fixes the indices
// used with CellText below: 6 is the mode, 10 is Un, 14 is Uч and 15 the derivation.
const char* const kHeadings =
    "Сеть\tОпыт\tИспытание\tRn, Ом\tRa, Ом\tL, м\tРежим\tUa, В\tUb, В\tUc, В\tUn, В\tIa, А\tIb, А\tIc, А\tUч, В\t"
    "Расчёт\n";
// How the values of TN-S experiment 2 with Ra = 10 were computed.
#define TNS_TWO_DERIVATION                                                                                                                       \
    "Ua = Uф = 220 В — фазное напряжение сети; Ub = Uф = 220 В — фазное напряжение сети; "       \
    "Uc = Uф = 220 В — фазное напряжение сети; Введено: Ra = 10 Ом, Rn = 4 Ом; "                              \
    "Upe = 0.2737 В — падение напряжения на PE при к.з. через переходное сопротивление; " \
    "Un = Upe / (Ra / Rn + 1) = 0.2737 / (10 / 4 + 1) = 0.0782 В; "                                                                             \
    "Ia = Iн = 4 А — ток нагрузки фазы в нормальном режиме; "                                                \
    "Ib = Iн = 4 А — ток нагрузки фазы в нормальном режиме; "                                                \
    "Ic = Iз = 9 А — ток к.з. через переходное сопротивление; "                                             \
    "Uч = Upe / (Rn / Ra + 1) = 0.2737 / (4 / 10 + 1) = 0.1955 В"
// The derivation is a macro so that the compiler can join it into this row and into the CSV line.
// The two tabs after 10 enclose the empty L, which this network type has no value for.
const char* const kTnsTwoRow =
    "TNS\t2\t2) Однофазное к.з. через переходное сопротивление, защита - МТЗ.\t4\t10\t\t"
    "К.з. через переходное сопротивление\t220\t220\t220\t0.0782\t4\t4\t9\t0.1955\t" TNS_TWO_DERIVATION
    "\n";

// Follows the same four rows through the table, the selection, the clipboard and the CSV file: one
// from experiment 2, then three from experiment 3.
TEST_F(BenchTest, TheJournalShowsEachModeAndCopiesAndSavesItsRows) {
    Click("Ok1");
    SetEdit("Raa", "10");
    SetList("IspTNS", "2");
    Click("OkTNS");
    QTest::keyClick(&sim.Window(), Qt::Key_J, Qt::ControlModifier);
    simqt::JournalWindow* journal = sim.Bench().JournalWindowIfOpen();
    ASSERT_NE(journal, nullptr);
    EXPECT_TRUE(journal->isVisible());
    EXPECT_FALSE(journal->isModal());
    EXPECT_EQ(journal->windowTitle(), QString::fromUtf8("Журнал измерений"));
    simqt::JournalTable* table = journal->Table();
    // The journal was opened after the run and still has its row, so recording does not depend on
    // the window being open.
    ASSERT_EQ(table->RowCount(), 1u);
    // Row -1 is the heading row, for CellText as well as for CellPos.
    EXPECT_EQ(table->CellText(-1, 10), QString::fromUtf8("Un, В"));
    EXPECT_EQ(table->CellText(0, 10), "0.0782");
    EXPECT_EQ(table->CellText(0, 14), "0.1955");

    // A run with the journal open adds its modes at once.
    SetList("IspTNS", "3");
    Click("OkTNS");
    // Experiment 3 goes through three modes and adds a row for each: 1 + 3 = 4.
    ASSERT_EQ(table->RowCount(), 4u);
    EXPECT_EQ(table->CellText(1, 6), QString::fromUtf8("Нормальный режим"));
    EXPECT_EQ(table->CellText(2, 6), QString::fromUtf8("К.з. через переходное сопротивление"));
    EXPECT_EQ(table->CellText(2, 14), "0.1955");
    EXPECT_EQ(table->CellText(3, 6), QString::fromUtf8("Режим послеаварийный"));
    EXPECT_EQ(table->CellText(3, 14), "0");
    // Every heading and value fits its column as the table is shown (the experiment's
    // long text alone is cut short).
    const QFontMetrics fm = table->fontMetrics();
    for (int c = 0; c < 15; ++c) {
        // A column's width is the distance between its left edge and the next one's, so the last
        // pass, c = 14, also asks for the position of column 15.
        const int width = table->CellPos(-1, c + 1).x() - table->CellPos(-1, c).x();
        for (int r = -1; r < 4; ++r) {
            if (c == 2 && r >= 0) continue;
            const QString text = table->CellText(r, c);
            // elidedText() returns its text unchanged when it fits and puts an ellipsis in
            // otherwise, so equality means that it fits. The padding is taken off on both sides.
            EXPECT_EQ(
                fm.elidedText(text, Qt::ElideRight, width - 2 * simqt::JournalTable::kPadding),
                text)
                << r << "," << c;
        }
    }

    // The first row clicked, copied; then all.
    QTest::mouseClick(table, Qt::LeftButton, {}, table->CellPos(0, 1) + QPoint(3, 3));
    EXPECT_EQ(table->Selected(), (std::vector<std::size_t>{0}));
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QString::fromUtf8(kHeadings) + QString::fromUtf8(kTnsTwoRow));
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->html().contains("<td>0.0782</td>"));
    // Shift extends the selection from the row clicked before, so row 1 is included without a
    // click of its own.
    QTest::mouseClick(table, Qt::LeftButton, Qt::ShiftModifier,
                      table->CellPos(2, 1) + QPoint(3, 3));
    EXPECT_EQ(table->Selected(), (std::vector<std::size_t>{0, 1, 2}));
    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().count('\n'), 5);  // headings and four rows

    QTemporaryDir dir;
    const QString path = dir.filePath("journal.csv");
    ASSERT_TRUE(journal->SaveCsv(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray csv = file.readAll();
    // Fields that hold a comma are quoted, as "Rn, Ом" and the derivation with its "Ra = 10 Ом, Rn
    // = 4 Ом" are; the others are bare. Lines end in CRLF, and the empty L leaves two commas in a
    // row.
    const QByteArray head = QByteArray(
        "Сеть,Опыт,Испытание,\"Rn, Ом\",\"Ra, Ом\",\"L, м\",Режим,\"Ua, В\",\"Ub, В\",\"Uc, В\",\"Un, В\","
        "\"Ia, А\",\"Ib, А\",\"Ic, А\",\"Uч, В\",Расчёт\r\n"
        "TNS,2,\"2) Однофазное к.з. через переходное сопротивление, защита - МТЗ.\",4,10,,"
        "К.з. через переходное сопротивление,220,220,220,0.0782,4,4,9,0.1955,"
        "\"" TNS_TWO_DERIVATION "\"\r\n");
    const QByteArray three =
        "TNS,3,\"3) Однофазное к.з. через переходное сопротивление, защита - МТЗ + УЗО.\",4,10,,";
    // An ASSERT, because the rows below are cut out by the length of this head and would be
    // meaningless if it did not match.
    ASSERT_TRUE(csv.startsWith(head));
    // Experiment 3's modes, each with its values and then its derivation (quoted
    // where it holds a comma).
    const QList<QByteArray> rows = csv.mid(head.size()).split('\n');
    // Splitting at the line feed leaves the carriage return on each row, which is why the endings
    // below include it. The file ends with a line break, so a fourth, empty piece follows.
    ASSERT_EQ(rows.size(), 4);  // three lines and the empty rest after the last
    EXPECT_TRUE(rows[0].startsWith(three + "Нормальный режим,220,220,220,0,4,4,4,0,Ua = Uф"));
    EXPECT_TRUE(rows[1].startsWith(
        three + "К.з. через переходное сопротивление,220,220,220,0.0782,4,4,9,0.1955,\""));
    // This derivation contains a comma, so its closing quote stands before the carriage return.
    // The rows before and after it have none and are written without quotes.
    EXPECT_TRUE(
        rows[1].endsWith("Uч = Upe / (Rn / Ra + 1) = 0.2737 / (4 / 10 + 1) = 0.1955 В\"\r"));
    EXPECT_TRUE(rows[2].startsWith(three + "Режим послеаварийный,220,220,220,0,0,0,0,0,Ua = Uф"));
    EXPECT_TRUE(rows[2].endsWith("Uч = 0 В — УЗО отключило ЭП2\r"));
    EXPECT_EQ(rows[3], "");
    EXPECT_FALSE(journal->SaveCsv(dir.filePath("no/such/folder/journal.csv"), false));
}

// Opens the context menu by an event, checks its entries and then compares the copied and the
// saved picture with a grab of the window.
TEST_F(BenchTest, ThePicturesMenuCopiesAndSavesThePictureAsPng) {
    Click("Ok1");
    SetEdit("Raa", "10");
    SetList("IspTNS", "2");
    Click("OkTNS");
    QWidget* picture = Get<QWidget>("PaintBox1");
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(300, 300),
                                picture->mapToGlobal(QPoint(300, 300)));
    // sendEvent() returns with the menu still visible, so the menu must open without waiting for a
    // choice; a blocking one would stop the test here.
    QApplication::sendEvent(picture, &menuEvent);
    QMenu* menu = sim.Window().findChild<QMenu*>("PictureMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    QStringList texts;
    for (QAction* a : menu->actions()) {
        // Text and shortcut are joined with a bar, so an entry without a shortcut ends in the bar.
        // The order of the entries is checked as well.
        if (!a->isSeparator()) texts << a->text() + "|" + a->shortcut().toString();
    }
    EXPECT_EQ(texts,
              (QStringList{
                  QString::fromUtf8("Копировать рисунок|"),
                  QString::fromUtf8("Сохранить рисунок…|Ctrl+S"),
                  QString::fromUtf8("Журнал измерений…|Ctrl+J"), QString::fromUtf8("График|Ctrl+G"),
                  QString::fromUtf8("Отчёт…|Ctrl+P"), QString::fromUtf8("Повторить опыт|Ctrl+R"),
                  QString::fromUtf8("Крупнее|Ctrl+="), QString::fromUtf8("Мельче|Ctrl+-"),
                  QString::fromUtf8("Обычный размер (100 %)|Ctrl+0"),
                  QString::fromUtf8("Во весь экран|F11"), QString::fromUtf8("Контрастная схема|"),
                  QString::fromUtf8("Справка|F1"), QString::fromUtf8("О программе…|")}));
    menu->hide();

    const QImage seen = sim.Grab().convertToFormat(QImage::Format_RGB32);
    // Copying is the first entry; the list compared above has just confirmed that, so the action
    // can be taken by position.
    menu->actions().first()->trigger();
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), seen);

    QTemporaryDir dir;
    const QString path = dir.filePath("scheme.png");
    ASSERT_TRUE(sim.Bench().SavePicture(path));
    QImage saved(path);
    // The size is asserted first, as the pixel positions read below have to lie inside the image.
    ASSERT_EQ(saved.size(), QSize(755, 523));
    saved = saved.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(saved, seen);
    // Three known spots guard against a grab and a file that agree but are both blank: a wire, the
    // fault that experiment 2 draws, and the area outside the scheme.
    EXPECT_EQ(saved.pixel(300, 70) & 0xffffff, 0x000000u);   // row B
    EXPECT_EQ(saved.pixel(512, 283) & 0xffffff, 0xff0000u);  // the red resistive fault
    EXPECT_EQ(saved.pixel(753, 510) & 0xffffff, 0xefefefu);  // the free strip
}

}  // namespace
