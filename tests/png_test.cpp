#include "core/picture/pngencoder.h"

#include <QImage>
#include <QTest>

#include <random>

namespace {

// A width x height picture in a buffer with three spare pixels per row, of the given colours.
struct Buffer {
    int width, height, stride;
    std::vector<std::uint32_t> pixels;
};

Buffer randomPicture(int width, int height, const std::vector<std::uint32_t> &colours, int seed)
{
    Buffer buffer{width, height, width + 3, {}};
    buffer.pixels.assign(std::size_t(buffer.stride) * height, 0xFF123456u); // padding
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, colours.size() - 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            buffer.pixels[std::size_t(y) * buffer.stride + x] = colours[pick(random)];
    return buffer;
}

} // namespace

class PngTests : public QObject {
    Q_OBJECT
private slots:
    void decodesToTheSamePixels_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QList<uint>>("colours");
        QTest::addColumn<int>("bitDepth");
        const QList<uint> whiteAndRed{0xFFFFFFFF, 0xFFFF0000};
        QTest::newRow("white and red, odd width") << 37 << 5 << whiteAndRed << 1;
        QTest::newRow("white and red, whole bytes") << 64 << 3 << whiteAndRed << 1;
        QTest::newRow("one colour") << 9 << 9 << QList<uint>{0xFFFFFFFF} << 1;
        QTest::newRow("one pixel") << 1 << 1 << QList<uint>{0xFFFF0000} << 1;
        QTest::newRow("three colours")
            << 20 << 7 << QList<uint>{0xFFFFFFFF, 0xFFFF0000, 0xFF0000FF} << 8;
    }

    void decodesToTheSamePixels()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QList<uint>, colours);
        QFETCH(int, bitDepth);
        const Buffer buffer =
            randomPicture(width, height, {colours.begin(), colours.end()}, width * height);
        const std::string png =
            picture::EncodePng(buffer.pixels.data(), width, height, buffer.stride);
        QImage decoded;
        QVERIFY(decoded.loadFromData(reinterpret_cast<const uchar *>(png.data()), int(png.size()),
                                     "PNG"));
        QCOMPARE(decoded.size(), QSize(width, height));
        QCOMPARE(png[24], char(bitDepth)); // the header's bit depth
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                QCOMPARE(decoded.pixel(x, y), buffer.pixels[std::size_t(y) * buffer.stride + x]);
    }
};

QTEST_APPLESS_MAIN(PngTests)

#include "png_test.moc"
