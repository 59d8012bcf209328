// The window's built-in font: registered from the program's own resource and the one
// that every control draws with, whatever fonts the machine has.
#include "simqt/window_font.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QRawFont>
#include <QResource>

#include "simqt/simulator.h"

namespace {

using simqt::WindowFont;

TEST(WindowFontTest, TheBuiltInFontIsLiberationSansWithItsLicence) {
    const QByteArray data = simqt::WindowFontData();
    ASSERT_GT(data.size(), 100000);
    // Stored uncompressed and used where the program holds it, not copied.
    const QResource resource(simqt::kWindowFontResource);
    EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);
    EXPECT_EQ(static_cast<const void*>(data.constData()),
              static_cast<const void*>(resource.data()));
    const QRawFont raw(data, 11);
    ASSERT_TRUE(raw.isValid());
    EXPECT_EQ(raw.familyName(), "Liberation Sans");
    EXPECT_EQ(raw.styleName(), "Regular");
    EXPECT_EQ(simqt::WindowFontFamily(), "Liberation Sans");
    QResource licence(simqt::kWindowFontLicenceResource);
    ASSERT_TRUE(licence.isValid());
    const QByteArray text =
        licence.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray(reinterpret_cast<const char*>(licence.data()), licence.size())
            : licence.uncompressedData();
    EXPECT_TRUE(text.contains("SIL Open Font License")) << text.left(200).toStdString();
}

TEST(WindowFontTest, EveryControlDrawsWithTheBuiltInFontAtItsSize) {
    simqt::Simulator sim(true);
    // The font file that the text engine has open is the built-in one, not a font of
    // the same name on the machine: its header table (revision, checksum) is the same.
    const QByteArray head = QRawFont(simqt::WindowFontData(), 11).fontTable("head");
    ASSERT_FALSE(head.isEmpty());
    for (simcore::Control* c : sim.Form().Controls()) {
        QWidget* w = sim.Window().Widget(c->name);
        ASSERT_NE(w, nullptr) << c->name;
        if (c->kind == simcore::ControlKind::PaintBox) continue;
        const QFontInfo info(w->font());
        EXPECT_EQ(info.family(), "Liberation Sans") << c->name;
        EXPECT_EQ(info.pixelSize(), c->fontPx) << c->name;
        EXPECT_EQ(QRawFont::fromFont(w->font()).fontTable("head"), head) << c->name;
    }
    // Message boxes take the application's font: the same.
    EXPECT_EQ(QRawFont::fromFont(QApplication::font()).fontTable("head"), head);
}

}  // namespace
