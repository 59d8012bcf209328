// The window's labels measure their text once and get the size a QLabel of the same
// settings gets, for the window's texts and others at every font size the zoom gives.
#include <gtest/gtest.h>

#include <QLabel>

#include "qt_print.h"
#include "simqt/text_label.h"
#include "simqt/window_font.h"

namespace simqt {
namespace {

TEST(TextLabel, MeasuresItsTextAsAQLabelDoes) {
    const char* const texts[] = {"",
                                 "Выбор типа сети",
                                 "Ом",
                                 "м",
                                 " УКИ",
                                 "Uч",
                                 "TNS",
                                 "Суммарная длина кабелей",
                                 "Режим к.з. через переходное сопротивление",
                                 "  blanks at both ends  ",
                                 "W",
                                 "ЭП2",
                                 "1234567890.5e-07"};
    for (const int px : {7, 11, 13, 16, 20, 26, 33, 52}) {
        for (const char* text : texts) {
            SCOPED_TRACE(std::to_string(px) + " px: \"" + text + '"');
            QLabel reference;
            reference.setTextFormat(Qt::PlainText);
            reference.setMargin(0);
            reference.setIndent(1);
            TextLabel label;
            for (QLabel* l : {&reference, static_cast<QLabel*>(&label)}) {
                l->setFont(WindowFont(px));
                l->setText(QString::fromUtf8(text));
            }
            EXPECT_EQ(label.sizeHint(), reference.sizeHint());
            label.adjustSize();
            reference.adjustSize();
            EXPECT_EQ(label.size(), reference.size());
        }
    }
}

// A new text or font is measured anew, not taken from the last measure; an emptied
// label is as large as an emptied QLabel.
TEST(TextLabel, MeasuresAgainWhenTextOrFontChanges) {
    TextLabel label;
    label.setFont(WindowFont(13));
    label.setText("Ra");
    const QSize ra = label.sizeHint();
    label.setText(QString::fromUtf8("Суммарная длина кабелей"));
    const QSize lengthy = label.sizeHint();
    EXPECT_GT(lengthy.width(), 3 * ra.width());
    label.setFont(WindowFont(26));
    EXPECT_GT(label.sizeHint().width(), lengthy.width() * 3 / 2);
    EXPECT_GT(label.sizeHint().height(), lengthy.height() * 3 / 2);
    label.setFont(WindowFont(13));
    label.setText("Ra");
    EXPECT_EQ(label.sizeHint(), ra);
    // Emptied, as a QLabel that held a text and lost it.
    QLabel reference;
    reference.setFont(WindowFont(13));
    reference.setIndent(1);
    reference.setText("Ra");
    reference.setText("");
    label.setText("");
    EXPECT_EQ(label.sizeHint(), reference.sizeHint());
}

}  // namespace
}  // namespace simqt
