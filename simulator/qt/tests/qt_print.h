#pragma once
// Qt's geometry and colour values as readable text in the messages of failing tests
// (GoogleTest would print their bytes).
#include <ostream>

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

inline void PrintTo(const QPoint& p, std::ostream* os) {
    *os << "QPoint(" << p.x() << ", " << p.y() << ')';
}

inline void PrintTo(const QSize& s, std::ostream* os) {
    *os << "QSize(" << s.width() << " x " << s.height() << ')';
}

inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ')';
}

inline void PrintTo(const QColor& c, std::ostream* os) {
    if (!c.isValid()) {
        *os << "QColor(invalid)";
        return;
    }
    *os << "QColor(" << c.red() << ", " << c.green() << ", " << c.blue();
    if (c.alpha() != 255) *os << ", alpha " << c.alpha();
    *os << ')';
}
