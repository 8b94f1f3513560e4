#include "helptext.h"

#include <QTest>

class HelpTextTests : public QObject {
    Q_OBJECT
private slots:
    void decodesEveryEncodingAndLineEnd_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        const QStringList twoLines{QStringLiteral("Volutra \u03C0"), QStringLiteral("end")};
        QTest::newRow("UTF-8 without a mark") << QByteArray("Volutra \xCF\x80\nend") << twoLines;
        QTest::newRow("UTF-8 with a mark")
            << QByteArray("\xEF\xBB\xBFVolutra \xCF\x80\r\nend\r\n") << twoLines;
        QTest::newRow("UTF-16LE") << QByteArray(
            "\xFF\xFEV\0o\0l\0u\0t\0r\0a\0 \0\xC0\x03\r\0e\0n\0d\0", 28)
                                  << twoLines;
        QTest::newRow("UTF-16BE") << QByteArray(
            "\xFE\xFF\0V\0o\0l\0u\0t\0r\0a\0 \x03\xC0\0\n\0e\0n\0d", 28)
                                  << twoLines;
        QTest::newRow("mixed line ends")
            << QByteArray("a\r\nb\rc\nd") << QStringList{"a", "b", "c", "d"};
        QTest::newRow("empty lines kept")
            << QByteArray("a\n\n\nb\n") << QStringList{"a", "", "", "b"};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("mark only") << QByteArray("\xEF\xBB\xBF") << QStringList{};
    }

    void decodesEveryEncodingAndLineEnd()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(decodeHelpText(bytes), lines);
    }
};

QTEST_APPLESS_MAIN(HelpTextTests)

#include "helptext_test.moc"
