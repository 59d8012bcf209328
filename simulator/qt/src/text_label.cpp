// The window's labels, measured once per text and font.
#include "simqt/text_label.h"

#include <QFontMetrics>
#include <QStyle>

namespace simqt {

TextLabel::TextLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setMargin(0);
    setIndent(1);
}

QSize TextLabel::sizeHint() const {
    // No text to measure: QLabel's own size, which depends on whether it ever held one.
    if (text().isEmpty()) return QLabel::sizeHint();
    if (hint_.isValid() && measuredText_ == text() && measuredFont_ == font()) return hint_;
    // As QLabel measures a text that does not wrap: in a box 2000 pixels wide less the
    // margins and the indent, aligned without centring, the margins and indent added.
    const int align = QStyle::visualAlignment(layoutDirection(), alignment());
    int across = 2 * margin(), down = across;
    if (indent() > 0) {
        if (align & (Qt::AlignLeft | Qt::AlignRight)) across += indent();
        if (align & (Qt::AlignTop | Qt::AlignBottom)) down += indent();
    }
    const QMargins contents = contentsMargins();
    across += contents.left() + contents.right();
    down += contents.top() + contents.bottom();
    const QRect box = fontMetrics().boundingRect(
        0, 0, 2000 - across, 2000, align & ~(Qt::AlignVCenter | Qt::AlignHCenter), text());
    measuredText_ = text();
    measuredFont_ = font();
    hint_ = QSize(box.width() + across, box.height() + down).expandedTo(minimumSize());
    return hint_;
}

}  // namespace simqt
