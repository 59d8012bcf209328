// The window's font: Liberation Sans, carried in the program as a resource.
#include "simqt/window_font.h"

#include <QByteArray>
#include <QDebug>
#include <QFontDatabase>
#include <QResource>
#include <QStringList>

namespace simqt {

namespace {

QByteArray ResourceBytes(const QString& path) {
    QResource resource(path);
    if (!resource.isValid()) return {};
    // The font is stored uncompressed, so its bytes are used where the program holds
    // them, without a copy on the heap.
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                       static_cast<qsizetype>(resource.size()));
    }
    return resource.uncompressedData();
}

}  // namespace

QByteArray WindowFontData() { return ResourceBytes(QString::fromLatin1(kWindowFontResource)); }

QString WindowFontFamily() {
    // Registered once per program, with the application's font database.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFontFromData(WindowFontData());
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) qWarning("The window's built-in font could not be loaded");
        return families.isEmpty() ? QString() : families.front();
    }();
    return family;
}

QFont WindowFont(int pixelSize) {
    QFont font;
    // This family alone: never a face that the system's font configuration would put
    // in its place.
    font.setFamilies({WindowFontFamily()});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    // Hinted only vertically: the widths of the letters, and so the places of the
    // texts, do not follow the desktop's hinting settings.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

}  // namespace simqt
