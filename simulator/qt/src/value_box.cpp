// The room of a line edit and the value fitted into it.
#include "simqt/value_box.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

#include "simcore/value_fit.h"

namespace simqt {

namespace {
// The blank that a line edit keeps on either side of its text, inside its frame.
constexpr int kLineEditMargin = 2;
}  // namespace

int TextRoom(const QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    const QRect contents = edit.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                               .marginsRemoved(edit.textMargins());
    // With the cursor at its start, a line edit shows its text from the start of this
    // line: what is as wide as the line shows whole.
    return contents.width() - 2 * kLineEditMargin;
}

QString FittedText(const QLineEdit& edit, double value, const QLocale& locale) {
    const QFontMetrics metrics(edit.font());
    const std::string text = simcore::FitValue(
        value, TextRoom(edit),
        [&metrics](const std::string& t) {
            return metrics.horizontalAdvance(QString::fromStdString(t));
        },
        locale.decimalPoint().toStdString());
    return QString::fromStdString(text);
}

}  // namespace simqt
