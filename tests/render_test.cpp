// End-to-end tests of the built volutra-render.
#include "rastersurface.h"
#include "textdrawview.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>

using namespace curlicue;

namespace {

struct Run {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

Run render(const QStringList &arguments, const QByteArray &locale = "C.UTF-8")
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    environment.remove(QStringLiteral("DISPLAY")); // it needs none
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VOLUTRA_RENDER), arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, {}, {}};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// The line of a report that starts with name, without the name.
QByteArray field(const QByteArray &report, const QByteArray &name)
{
    for (const QByteArray &line : report.split('\n'))
        if (line.startsWith(name + ": "))
            return line.mid(name.size() + 2);
    return {};
}

} // namespace

class RenderTests : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString path(const char *name) { return dir.filePath(QString::fromLatin1(name)); }

private slots:
    void writesTheLinesOfTheHalfTurnCurveAsCsv()
    {
        const Run run = render({"--s", "0.5", "--points", "4", "--origin", "100,100", "--length",
                                "10", "-o", path("half.csv")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.err.isEmpty());
        QFile csv(path("half.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readAll(), QByteArray("x1,y1,x2,y2\n"
                                           "100,100,110,100\n"
                                           "110,100,120,100\n"
                                           "120,100,110,100\n"
                                           "110,100,100,100\n"));
    }

    void reportsEveryErrorWithItsExitCode_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("firstLine");
        const auto row = [](const char *name, QStringList arguments, int code, const char *line) {
            QTest::newRow(name) << arguments << code << QByteArray(line);
        };
        row("S missing", {"--s", "", "--points", ""}, 1, "volutra-render: Value for S is missing!");
        row("points missing", {"--points", "", "--length", ""}, 1,
            "volutra-render: Number of points is missing!");
        row("length missing", {"--length", ""}, 1, "volutra-render: Line length is missing!");
        row("S invalid", {"--s", " x"}, 1, "volutra-render: \" x\" is an invalid float");
        row("points invalid", {"--points", "abc"}, 1,
            "volutra-render: \"abc\" is an invalid integer");
        row("length invalid", {"--length", "1 "}, 1,
            "volutra-render: \"1 \" is an invalid integer");
        row("overflow", {"--s", "1e308"}, 1, "volutra-render: Floating point overflow");
        row("infinite S", {"--s", "-Inf"}, 1, "volutra-render: Invalid floating point operation");
        row("NaN S", {"--s", "nan", "--fit"}, 1,
            "volutra-render: Invalid floating point operation");
        row("unwritable", {"-o", "/nonexistent-folder/x.png"}, 1,
            "volutra-render: Unable to write file \"/nonexistent-folder/x.png\": ");
        row("unknown argument", {"--bogus"}, 2, "volutra-render: unknown argument: --bogus");
        row("value missing", {"--points"}, 2, "volutra-render: --points needs a value");
        row("bad preset", {"--preset", "tau"}, 2, "volutra-render: unknown preset: tau");
        row("bad size", {"--size", "0x600"}, 2,
            "volutra-render: --size takes 1 to 100000 pixels each way: 0x600");
        row("bad origin", {"--origin", "5"}, 2,
            "volutra-render: --origin needs two whole numbers: 5");
        row("origin and fit", {"--origin", "1,2", "--fit"}, 2,
            "volutra-render: --origin and --fit exclude each other");
        row("bad extension", {"-o", "curve.jpg"}, 2,
            "volutra-render: the output file must end in .png, .svg or .csv: curve.jpg");
    }

    void reportsEveryErrorWithItsExitCode()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, firstLine);
        const Run run = render(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.startsWith(firstLine), run.err.constData());
        QCOMPARE(run.err.contains("usage: volutra-render"), exitCode == 2);
        QVERIFY(run.out.isEmpty());
    }

    void helpPrintsTheUsage()
    {
        const Run run = render({"--help"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.startsWith("usage: volutra-render"));
    }

    void pngIsThePictureTheWindowPaints()
    {
        const Run run = render({"--preset", "sqrt2", "--points", "20000", "--size", "300x200", "-o",
                                path("root2.png")});
        QCOMPARE(run.exitCode, 0);
        const QImage png(path("root2.png"));
        QCOMPARE(png.size(), QSize(300, 200));
        QCOMPARE(png.pixel(225, 150), qRgb(255, 0, 0)); // the curve starts at 3/4 of each side

        QImage expected(300, 200, QImage::Format_RGB32);
        RasterSurface surface(reinterpret_cast<std::uint32_t *>(expected.bits()), 300, 200,
                              expected.bytesPerLine() / 4);
        TextDrawView view;
        view.preset = 2;
        view.s = "1.41421356237309";
        view.points = "20000";
        RunDrawCommand(view, surface, NumberFormat{});
        QCOMPARE(png.convertToFormat(QImage::Format_RGB32), expected);
    }

    void presetsAreNamedByIndexLabelOrAlias()
    {
        const auto statsOf = [](const char *preset) {
            return render({"--preset", preset, "--points", "300", "--stats"}).out;
        };
        const QByteArray root2 = statsOf("sqrt2");
        QVERIFY(root2.contains(
            "bounding box (pixels): x 667 to 685, y 447 to 473")); // around (675, 450)
        for (const char *name : {"2", "\u221A2", "SQRT2"})
            QCOMPARE(statsOf(name), root2);
        QCOMPARE(statsOf("ln(2) "), statsOf("ln2"));
        QCOMPARE(statsOf("user"), statsOf("12")); // pi's text at the centre
    }

    void svgIsWellFormedWithOneLinePerSegment()
    {
        const Run run = render({"--preset", "e", "--points", "5000", "--fit", "-o", path("e.svg")});
        QCOMPARE(run.exitCode, 0);
        QFile file(path("e.svg"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        int lines = -1;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("svg")) {
                QCOMPARE(xml.attributes().value("width"), QLatin1String("900"));
                QCOMPARE(xml.attributes().value("height"), QLatin1String("600"));
            }
            if (xml.isStartElement() && xml.name() == QLatin1String("path")) {
                QCOMPARE(xml.attributes().value("stroke"), QLatin1String("#ff0000"));
                lines = int(xml.attributes().value("d").count(u'L'));
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(lines, 5000);
    }

    void fitKeepsTheWholeCurveInsideTheMargin()
    {
        const Run run = render(
            {"--preset", "pi", "--points", "100000", "--size", "400x300", "--fit", "--stats"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(field(run.out, "bounding box (pixels)").split(' ').size(), 8);
        const QList<QByteArray> box = field(run.out, "bounding box (pixels)").split(' ');
        // "x MIN to MAX, y MIN to MAX"
        QVERIFY(box[1].toInt() >= 10 && box[3].chopped(1).toInt() <= 389);
        QVERIFY(box[5].toInt() >= 10 && box[7].toInt() <= 289);
        QVERIFY(box[1].toInt() == 10 || box[5].toInt() == 10);
    }

    void statisticsOfABoundedAndAStraightCurve()
    {
        const Run bounded = render({"--s", "0.5", "--points", "1000", "--stats"});
        QCOMPARE(bounded.exitCode, 0);
        QCOMPARE(field(bounded.out, "segments"), QByteArray("1000"));
        QCOMPARE(field(bounded.out, "length"), QByteArray("1000 (model units)"));
        // It runs between x = 0 and 2; the tiny sin(pi) terms make the hull a sliver.
        const double perimeter =
            field(bounded.out, "convex hull perimeter").split(' ')[0].toDouble();
        QVERIFY(std::abs(perimeter - 4) < 1e-9);
        const double temperature = field(bounded.out, "temperature").toDouble();
        QVERIFY(std::abs(temperature - 1 / std::log(2000.0 / 1996.0)) < 1e-6);

        const Run straight = render(
            {"--s", "1", "--points", "1000", "--length", "2", "--origin", "0,50", "--stats"});
        QCOMPARE(straight.exitCode, 0);
        QCOMPARE(field(straight.out, "bounding box (model units)"),
                 QByteArray("x 0 to 1000, y 0 to 0"));
        QCOMPARE(field(straight.out, "bounding box (pixels)"),
                 QByteArray("x 0 to 2000, y 50 to 50"));
        QCOMPARE(field(straight.out, "convex hull perimeter"), QByteArray("2000 (model units)"));
        QCOMPARE(field(straight.out, "temperature"), QByteArray("0"));

        const Run empty = render({"--points", "0", "--stats"});
        QCOMPARE(empty.exitCode, 0);
        QCOMPARE(empty.out,
                 QByteArray("segments: 0\nno curve to measure: the drawing has no segments\n"));
    }

    void readsSWithTheLocaleDecimalSeparator()
    {
        QCOMPARE(render({"--s", "0,5", "--points", "4", "--stats"}, "de_DE.UTF-8").exitCode, 0);
        const Run point = render({"--s", "0.5"}, "de_DE.UTF-8");
        QCOMPARE(point.err, QByteArray("volutra-render: \"0.5\" is an invalid float\n"));
        // The preset's own text follows the locale too.
        QCOMPARE(render({"--preset", "gamma", "--points", "10"}, "de_DE.UTF-8").exitCode, 0);
        // French groups digits with a narrow no-break space, which S must not contain.
        QCOMPARE(render({"--s", "1000,5", "--points", "4"}, "fr_FR.UTF-8").exitCode, 0);
        const Run grouped = render({"--s", "1\u202F000,5"}, "fr_FR.UTF-8");
        QCOMPARE(grouped.err, QByteArray("volutra-render: \"1\u202F000,5\" is an invalid float\n"));
    }

    void failedRunLeavesAnExistingFileUntouched_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("overflow") << QStringList{"--s", "1e308"};
        QTest::newRow("not a number") << QStringList{"--points", "12x"};
        QTest::newRow("empty field") << QStringList{"--length", ""};
    }

    void failedRunLeavesAnExistingFileUntouched()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir folder;
        for (const char *name : {"keep.png", "keep.svg", "keep.csv"}) {
            const QString file = folder.filePath(QString::fromLatin1(name));
            QFile original(file);
            QVERIFY(original.open(QIODevice::WriteOnly));
            original.write("precious bytes\n");
            original.close();
            QCOMPARE(render(arguments + QStringList{"-o", file}).exitCode, 1);
            QFile after(file);
            QVERIFY(after.open(QIODevice::ReadOnly));
            QCOMPARE(after.readAll(), QByteArray("precious bytes\n"));
        }
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 3); // no temporary left
    }
};

QTEST_GUILESS_MAIN(RenderTests)

#include "render_test.moc"
