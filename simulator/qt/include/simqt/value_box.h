#pragma once
// A result box shows its value rounded to the digits that fit it (simcore/value_fit.h)
// in the box's own font and size.
#include <QLineEdit>
#include <QLocale>
#include <QString>

namespace simqt {

// The width in which the line edit shows a text whole, without scrolling it.
int TextRoom(const QLineEdit& edit);

// The text of the value that the box shows whole, with the locale's decimal point.
QString FittedText(const QLineEdit& edit, double value, const QLocale& locale);

}  // namespace simqt
