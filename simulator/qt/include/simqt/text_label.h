#pragma once
// The window's labels: one line of plain text each, never wrapped. A QLabel measures
// its text three times for one size hint (its size, its height on one line and its
// narrowest width), each time laying the text out and shaping it anew; this label
// measures it once per text and font, which is all a label that never wraps needs,
// and gets the same size.
#include <QFont>
#include <QLabel>
#include <QSize>
#include <QString>

namespace simqt {

class TextLabel : public QLabel {
public:
    // Plain text, no margin, one blank pixel before the text: a label placed at the
    // right edge of a box ("Ом", "м") keeps its letters off the box's border.
    explicit TextLabel(QWidget* parent = nullptr);

    QSize sizeHint() const override;

private:
    mutable QString measuredText_;
    mutable QFont measuredFont_;
    mutable QSize hint_;
};

}  // namespace simqt
