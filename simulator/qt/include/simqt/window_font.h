#pragma once
// The window's font. The classic interface face "MS Sans Serif" is not on a Linux
// desktop; the window uses Liberation Sans instead, whose letters have the widths of
// the classic sans-serif interface faces. The font file (from Debian's
// fonts-liberation2, with its licence) is built into the program as a Qt resource
// and registered with the application, so the window looks the same whatever fonts
// the machine has.
#include <QByteArray>
#include <QFont>
#include <QString>

namespace simqt {

inline constexpr const char* kWindowFontResource = ":/simulator/fonts/LiberationSans-Regular.ttf";
inline constexpr const char* kWindowFontLicenceResource = ":/simulator/fonts/copyright";

// The bytes of the built-in font file.
QByteArray WindowFontData();
// The family name of the built-in font, registered at the first call (a
// QGuiApplication must exist).
QString WindowFontFamily();
// The window's font at this pixel height.
QFont WindowFont(int pixelSize);

}  // namespace simqt
