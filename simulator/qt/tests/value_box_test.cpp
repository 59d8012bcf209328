// The result boxes show their values rounded to what fits them in the window's font:
// never a cut number; the tooltip and the copy keep every digit.
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLocale>

#include "simcore/value_fit.h"
#include "simqt/value_box.h"
#include "window_fixture.h"

namespace {

class ValueBoxTest : public SimWindowTest {
protected:
    // The dark pixels that the box, made 40 pixels wider, draws from column x to its
    // new frame.
    static int InkRightOf(QLineEdit& edit, int x) {
        // The old size is put back after the grab, because the caller goes on to measure the next
        // value against the box's real width.
        const QSize size = edit.size();
        edit.resize(size.width() + 40, size.height());
        const QImage image = edit.grab().toImage();
        edit.resize(size);
        int ink = 0;
        // Three pixels at the top, bottom and right are left out so that the frame is not counted
        // as ink.
        for (int y = 3; y < image.height() - 3; ++y)
            for (int column = x; column < image.width() - 3; ++column)
                ink += qGray(image.pixel(column, y)) < 128 ? 1 : 0;
        return ink;
    }
};

// Long fractions, an exponent, zero, whole numbers and a carry: 99999.95 rounded to a whole number
// becomes 100000, one digit longer than its integer part.
const double kValues[] = {247.445641544489,
                          0.130241213456789,
                          11.0454545454545,
                          3.89310878442757e-07,
                          1778,
                          48.66386,
                          0,
                          220,
                          1e20,
                          99999.95};

// Every value goes through every result box, so each pair of box width and number length is tried.
// The width check and the ink check judge the shown text independently of FitValue, which supplies
// the exact text expected.
TEST_F(ValueBoxTest, EveryResultBoxShowsItsValueWholeAndRoundedToItsWidth) {
    simcore::WindowModel& f = sim.Form();
    for (const simcore::ResultBox& r : simcore::kResultBoxes) {
        simcore::Control& c = f.*(r.box);
        f.Show(c);
        QLineEdit* edit = Get<QLineEdit>(c.name.c_str());
        const QFontMetrics metrics(edit->font());
        for (const double value : kValues) {
            // After the write the control's text holds the full number, while the widget shows
            // only the rounded one; the tooltip is compared with the former.
            f.WriteNumber(c, value);
            const QString shown = edit->text();
            const std::string where =
                c.name + " with " + c.text + ": \"" + shown.toStdString() + '"';
            EXPECT_LE(metrics.horizontalAdvance(shown), simqt::TextRoom(*edit)) << where;
            // FitValue gets the same room and the same font metrics as the box, so the two must
            // agree to the character.
            EXPECT_EQ(shown.toStdString(), simcore::FitValue(value, simqt::TextRoom(*edit),
                                                             [&](const std::string& t) {
                                                                 return metrics.horizontalAdvance(
                                                                     QString::fromStdString(t));
                                                             }))
                << where;
            // Whole: the same box made wider draws none of its text where the box's
            // own blank margin and frame were.
            EXPECT_EQ(InkRightOf(*edit, edit->width() - 3), 0) << where;
            EXPECT_EQ(edit->toolTip().toStdString(), c.text + " " + r.unit) << where;
        }
    }
}

// Rounding follows the room and not a fixed number of decimals: 247.4456 loses its whole fraction,
// 48.66386 keeps one decimal and 11.04545 keeps two. A tiny value must read as about zero, since
// its leading digits without the exponent would be wrong by seven orders of magnitude.
TEST_F(ValueBoxTest, TheWindowsNarrowBoxesShowTheLabsValuesAsTheyRead) {
    simcore::WindowModel& f = sim.Form();
    f.WriteNumber(f.U1, 247.445641544489);
    f.WriteNumber(f.U4, 3.89310878442757e-07);
    f.WriteNumber(f.Ic, 11.0454545454545);
    f.WriteNumber(f.Upri, 48.66386);
    EXPECT_EQ(Get<QLineEdit>("U1")->text(), "247");
    EXPECT_EQ(Get<QLineEdit>("U4")->text(), "0.0");  // not "3.89"
    EXPECT_EQ(Get<QLineEdit>("Ic")->text(), "11.05");
    EXPECT_EQ(Get<QLineEdit>("Upri")->text(), "48.7");
    // The whole value where it is asked for.
    EXPECT_EQ(Text("U4"), "3.89310878442757e-07");
    EXPECT_EQ(Get<QLineEdit>("U4")->toolTip(), QString::fromUtf8("3.89310878442757e-07 В"));
}

// U1 shows just "247" for this value, so the full digits on the clipboard can only come from the
// value held behind the text.
TEST_F(ValueBoxTest, CopyingAResultBoxCopiesItsWholeValue) {
    simcore::WindowModel& f = sim.Form();
    f.WriteNumber(f.U1, 247.445641544489);
    QLineEdit* u1 = Get<QLineEdit>("U1");
    u1->setFocus();
    // Cleared first, so that text left from before cannot pass for the copy.
    QApplication::clipboard()->clear();
    QTest::keyClick(u1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "247.445641544489");
}

// The locale is set before the write, so the number is converted under it. Both the rounded text
// and the whole value take the comma. Each test has its own simulator, so the setting does not
// reach the others.
TEST_F(ValueBoxTest, TheBoxesWriteTheLocalesDecimalPoint) {
    sim.Platform().SetLocale(QLocale(QLocale::German, QLocale::Germany));
    simcore::WindowModel& f = sim.Form();
    f.WriteNumber(f.Ic, 11.0454545454545);
    EXPECT_EQ(Get<QLineEdit>("Ic")->text(), "11,05");
    EXPECT_EQ(Text("Ic"), "11,0454545454545");
}

}  // namespace
