// End-to-end tests of the built volutra-render.
#include "core/viewtext.h"
#include "engine/exactmath/exactmath.h"
#include "engine/numbertext.h"
#include "engine/rastersurface.h"
#include "engine/stats/statsreport.h"
#include "engine/textdrawview.h"
#include "render/progressbar.h"
#include "version.h"

#include "tests/renderrun.h"

#include <QCryptographicHash>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>

#include <QTest>
#include <QXmlStreamReader>
#include <climits>

#include <cmath>
#include <cstdlib>
#include <limits>

using namespace curlicue;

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

    // A wrong command line exits 2, naming the option before the window's own text, and adds
    // one line of help; a curve that cannot be drawn exits 1 with the window's text.
    void reportsEveryMistakeWithItsExitCode_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("message");
        const auto row = [](const char *name, QStringList arguments, int code, const char *line) {
            QTest::newRow(name) << arguments << code << QByteArray(line);
        };
        row("S missing", {"--s", "", "--points", ""}, 2, "--s: Value for S is missing!");
        row("points missing", {"--points", "", "--length", ""}, 2,
            "--points: Number of points is missing!");
        row("length missing", {"--length", ""}, 2, "--length: Line length is missing!");
        row("S invalid", {"--s", " x"}, 2, "--s: \" x\" is an invalid float");
        row("points invalid", {"--points", "abc"}, 2, "--points: \"abc\" is an invalid integer");
        row("length invalid", {"--length", "1 "}, 2, "--length: \"1 \" is an invalid integer");
        row("points beyond 32 bits", {"--points", "3000000000"}, 2,
            "--points: \"3000000000\" is an invalid integer");
        row("points that would wrap to 10000", {"--points", "4294977296"}, 2,
            "--points: \"4294977296\" is an invalid integer");
        row("unknown argument", {"--bogus"}, 2, "unknown argument: --bogus");
        row("value missing", {"--points"}, 2, "--points needs a value");
        row("empty output name", {"-o", ""}, 2, "-o needs a file name (- for standard output)");
        row("empty curve name", {"--curve", ""}, 2, "--curve needs a file name");
        row("bad preset", {"--preset", "tau"}, 2, "--preset: unknown preset: tau");
        row("bad size", {"--size", "0x600"}, 2, "--size takes 1 to 100000 pixels each way: 0x600");
        row("size not a number", {"--size", "10x"}, 2, "--size needs two whole numbers: 10x");
        row("bad origin", {"--origin", "5"}, 2, "--origin needs two whole numbers: 5");
        row("origin and fit", {"--origin", "1,2", "--fit"}, 2,
            "--origin and --fit exclude each other");
        row("fit and length", {"--fit", "--length", "3"}, 2,
            "--fit and --length exclude each other: the fit chooses the scale");
        row("bad extension", {"-o", "curve.jpg"}, 2,
            "-o: the output file must end in .png, .svg, .csv or .gif: curve.jpg");
        row("nothing to do", {"--points", "10"}, 0, "nothing to do: give -o FILE or --stats");
        row("statistics and standard output", {"--stats", "--format", "csv", "-o", "-"}, 2,
            "--stats and -o - would both write to standard output");
        row("frame number too wide", {"--sweep", "1:2:3", "-o", "f%999d.png"}, 2,
            "-o: a frame number's field is at most 10 wide: f%999d.png");
        row("view of two numbers", {"--view", "1,2"}, 2,
            "--view takes X,Y,SCALE, numbers written with a point, the scale above 0: 1,2");
        row("view and fit", {"--view", "1,2,3", "--fit"}, 2,
            "--view replaces --origin, --fit and --length: give one of them");
        row("zoom without a view", {"--zoom", "3"}, 2, "--zoom needs --view or --curve");
        row("curve and points", {"--curve", "c.volutra", "--points", "5"}, 2,
            "--curve gives the preset, S, the points, the length and the place: not with "
            "--preset, --s, --points, --length, --origin, --view, --fit, --sweep");
        row("missing curve file", {"--curve", "/nonexistent-folder/c.volutra"}, 1,
            "Unable to open file \"/nonexistent-folder/c.volutra\": No such file or directory");
        row("too many frames", {"--sweep", "1:2:2147483648", "-o", "x.gif"}, 2,
            "--sweep: 2147483648 frames are too many (at most 2147483647): 1:2:2147483648");
        row("control characters in a name", {"-o", "a\nb\x1b[2J\\.jpg"}, 2,
            "-o: the output file must end in .png, .svg, .csv or .gif: a\\nb\\e[2J\\\\.jpg");
        row("control characters in a file's name", {"-o", "/nonexistent-folder/\t.png"}, 1,
            "Unable to write file \"/nonexistent-folder/\\t.png\": folder \"/nonexistent-folder\": "
            "No such file or directory");
        const QByteArray tooLong = "--s: \"" + QByteArray(300, '1')
                                   + "\" is an invalid float (a number is at most 255 characters "
                                     "long)";
        row("too long a number", {"--s", QString(300, u'1')}, 2, tooLong.constData());
        row("overflow", {"--s", "1e308"}, 1, "Floating point overflow");
        row("infinite S", {"--s", "-Inf"}, 1, "Invalid floating point operation");
        row("NaN S", {"--s", "nan", "--fit"}, 1, "Invalid floating point operation");
        row("missing folder", {"-o", "/nonexistent-folder/x.png"}, 1,
            "Unable to write file \"/nonexistent-folder/x.png\": folder \"/nonexistent-folder\": "
            "No "
            "such file or directory");
        row("missing folder, before the fit", {"--fit", "-o", "/nonexistent-folder/x.png"}, 1,
            "Unable to write file \"/nonexistent-folder/x.png\": folder \"/nonexistent-folder\": "
            "No "
            "such file or directory");
        row("bad colour", {"--color", "reddish", "-o", "x.png"}, 2,
            "--color takes #RRGGBB or a CSS colour name: reddish");
        row("width out of range", {"--width", "60", "-o", "x.png"}, 2,
            "--width takes 0.25 to 50 pixels, written with a point: 60");
        row("unknown colormap", {"--colormap", "jet", "-o", "x.png"}, 2,
            "--colormap takes viridis, magma, inferno, plasma, cividis or grey, NAME_r reversed, "
            "or a "
            "gradient's 2 to 256 stops POSITION:COLOUR,... with positions from 0 to 1 in order, "
            "written with a point: "
            "jet");
        row("cycles without a colormap", {"--cycles", "3", "-o", "x.png"}, 2,
            "--cycles needs --colormap");
        row("density as SVG", {"--density", "log", "-o", "x.svg"}, 2,
            "--density shades pixels, which an SVG drawing cannot hold; write a .png");
        row("style with CSV", {"--width", "2", "--color", "navy", "-o", "x.csv"}, 2,
            "--width: a CSV list of lines has no style; give a style with a .png, .svg or .gif "
            "output");
        row("missing folder of frames", {"--sweep", "1:2:3", "-o", "/nonexistent-folder/%d.csv"}, 1,
            "Unable to write file \"/nonexistent-folder/0.csv\": folder \"/nonexistent-folder\": "
            "No "
            "such file or directory");
    }

    void reportsEveryMistakeWithItsExitCode()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, message);
        // Rows that say nothing about the output measure the curve; "nothing to do" is the
        // row without either.
        if (exitCode == 0)
            exitCode = 2;
        else if (!arguments.contains("-o"))
            arguments.prepend("--stats");
        const Run run = render(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.err, "volutra-render: " + message + "\n"
                              + (exitCode == 2 ? "Try 'volutra-render --help'.\n" : ""));
        QVERIFY(run.out.isEmpty());
    }

    void helpPrintsTheUsageAndVersionTheVersion()
    {
        const Run run = render({"--help"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.startsWith("usage: volutra-render"));
        const Run version = render({"--version"});
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.out, QByteArray("volutra-render " VOLUTRA_VERSION "\n"));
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

    // Without a style option every output is what earlier versions wrote, to the byte.
    void defaultOutputsAreThoseOfEarlierVersions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("sha256");
        const auto row = [](const char *name, const QStringList &arguments, const char *digest) {
            QTest::newRow(name) << arguments << QByteArray(digest);
        };
        row("fitted PNG", {"--preset", "e", "--points", "20000", "--fit", "--size", "300x200"},
            "77c9178549a506b643f9fe1bbd7777fbdaaef17de3af26aeb12f1cddbd08bbd9");
        row("PNG at its origin", {"--preset", "sqrt2", "--points", "20000", "--size", "300x200"},
            "3682100118fa422cf87956e32444dbf2e4c1076250fff7d1307d992ceceb48ae");
        row("SVG", {"--preset", "e", "--points", "3000", "--fit", "--size", "300x200"},
            "ff06a68390fe290bb02ad99e90a1694bc538dec92fc4fa1b39d83409c527f667");
        row("animated GIF",
            {"--preset", "e", "--points", "2000", "--fit", "--sweep", "2.7:2.72:4", "--size",
             "120x80"},
            "100dc4b23a33800f8b2c1e7fb9cdea232d280cdf95a6d1a45aa5572853e4bc6f");
        row("CSV", {"--preset", "pi", "--points", "500"},
            "943eeacdd30bb9c33ff51bd678e442e1f105aaed2ff41ca76b45bebe2874057e");
    }

    void defaultOutputsAreThoseOfEarlierVersions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, sha256);
        const QString suffix =
            QString::fromLatin1(QTest::currentDataTag()).contains("SVG")   ? "svg"
            : QString::fromLatin1(QTest::currentDataTag()).contains("GIF") ? "gif"
            : QString::fromLatin1(QTest::currentDataTag()).contains("CSV") ? "csv"
                                                                           : "png";
        const QString output = path("default.") + suffix;
        QCOMPARE(render(arguments + QStringList{"-o", output}).exitCode, 0);
        QCOMPARE(QCryptographicHash::hash(readFile(output), QCryptographicHash::Sha256).toHex(),
                 sha256);
    }

    // A style's PNG has the form its colours need: a palette (with transparency for no
    // background) where they fit in 256, else RGB or RGBA; every one shows the curve.
    void styledPicturesAreStoredAsTheirStyleSays_data()
    {
        QTest::addColumn<QStringList>("style");
        QTest::addColumn<int>("colourType"); // 3 palette, 2 RGB, 6 RGBA
        QTest::addColumn<bool>("transparency");
        QTest::newRow("lines") << QStringList{"--color", "navy", "--width", "2"} << 3 << false;
        QTest::newRow("lines on none") << QStringList{"--background", "none"} << 3 << true;
        QTest::newRow("colour along") << QStringList{"--colormap", "viridis"} << 2 << false;
        QTest::newRow("colour on none")
            << QStringList{"--colormap", "viridis", "--background", "none"} << 6 << false;
        QTest::newRow("density") << QStringList{"--density", "eq", "--colormap", "magma"} << 3
                                 << false;
    }

    void styledPicturesAreStoredAsTheirStyleSays()
    {
        QFETCH(QStringList, style);
        QFETCH(int, colourType);
        QFETCH(bool, transparency);
        const QString output = path("styled.png");
        QCOMPARE(render(QStringList{"--preset", "e", "--points", "20000", "--fit", "--size",
                                    "300x200", "-o", output}
                        + style)
                     .exitCode,
                 0);
        const QByteArray png = readFile(output);
        QCOMPARE(int(png[25]), colourType); // IHDR: width, height, bit depth, colour type
        QCOMPARE(int(png[24]), 8);
        QCOMPARE(png.contains("tRNS"), transparency);
        const QImage picture = QImage::fromData(png).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(picture.size(), QSize(300, 200));
        QSet<QRgb> colours;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                colours.insert(picture.pixel(x, y));
        QVERIFY(colours.size() > 10); // antialiased: far more than two
        QCOMPARE(qAlpha(picture.pixel(0, 0)), style.contains("none") ? 0 : 255);
    }

    // The drawing in the style: its colour and width, round joins, no background rect for none,
    // colour along the curve in paths of one colour each.
    void styledSvgFollowsTheStyle()
    {
        const auto strokes = [this](const QStringList &style, bool &background) {
            const QString output = path("styled.svg");
            if (render(QStringList{"--preset", "e", "--points", "25000", "--fit", "-o", output}
                       + style)
                    .exitCode
                != 0)
                return QSet<QString>{};
            QFile file(output);
            file.open(QIODevice::ReadOnly);
            QXmlStreamReader xml(&file);
            QSet<QString> colours;
            background = false;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("rect"))
                    background = true;
                if (xml.isStartElement() && xml.name() == QLatin1String("path")) {
                    colours.insert(xml.attributes().value("stroke").toString());
                    if (xml.attributes().value("stroke-linejoin") != QLatin1String("round")
                        || xml.attributes().hasAttribute("shape-rendering"))
                        return QSet<QString>{};
                    if (style.contains("2.5")
                        && xml.attributes().value("stroke-width") != QLatin1String("2.5"))
                        return QSet<QString>{};
                }
            }
            return xml.hasError() ? QSet<QString>{} : colours;
        };
        bool background = false;
        QCOMPARE(strokes({"--color", "navy", "--width", "2.5", "--background", "none"}, background),
                 QSet<QString>{"#000080"});
        QVERIFY(!background);
        const QSet<QString> along = strokes({"--colormap", "viridis"}, background);
        QVERIFY(background);
        QVERIFY2(along.size() > 100 && along.size() <= 256, QByteArray::number(along.size()));
    }

    // A styled sweep's GIF has one palette of 256 colours, the style's, for all its frames.
    void styledSweepHasOnePaletteForEveryFrame()
    {
        const QString output = path("styled.gif");
        QCOMPARE(render({"--preset", "e", "--points", "5000", "--fit", "--sweep", "2.7:2.72:5",
                         "--size", "160x120", "--colormap", "plasma", "-o", output})
                     .exitCode,
                 0);
        const QByteArray gif = readFile(output);
        QCOMPARE(gif[10] & 0x87, 0x87); // a global colour table of 2^(7+1) entries
        QImageReader reader(output);
        QCOMPARE(reader.imageCount(), 5);
        const QImage frame = reader.read();
        QCOMPARE(frame.size(), QSize(160, 120));
        QVERIFY(frame.colorCount() == 256
                || frame.convertToFormat(QImage::Format_RGB32).pixel(0, 0) == qRgb(255, 255, 255));
    }

    // A gradient of stops is a colormap in every output: black to white is grey, to the byte,
    // in a PNG, an SVG and a sweep's GIF, and in a curve file.
    void gradientsAreColormapsInEveryOutput()
    {
        writeFile(path("gradient.volutra"),
                  "{\"volutra\": 1, \"preset\": \"e\", \"points\": \"3000\", \"style\": "
                  "{\"colormap\": \"0:#000000,1:white\", \"cycles\": 2}}");
        const QStringList common{"--preset", "e", "--points", "3000", "--size", "200x150"};
        for (const char *output : {"g.png", "g.svg", "g-%d.png", "g.gif"}) {
            const QStringList frames = QString::fromLatin1(output).contains('%')
                                               || QString::fromLatin1(output).endsWith(".gif")
                                           ? QStringList{"--sweep", "2.7:2.72:2"}
                                           : QStringList{};
            const auto bytesOf = [&](const QStringList &style) {
                const QString name = path(output);
                const Run run = render(common + frames + style + QStringList{"-o", name});
                return run.exitCode == 0 ? readFile(QString(name).replace("%d", "1")) : run.err;
            };
            QCOMPARE(bytesOf({"--colormap", "0:#000000,1:white", "--cycles", "2"}),
                     bytesOf({"--colormap", "grey", "--cycles", "2"}));
        }
        const QString png = path("curve.png");
        QCOMPARE(
            render({"--curve", path("gradient.volutra"), "--size", "200x150", "-o", png}).exitCode,
            0);
        const QByteArray fromFile = readFile(png);
        QCOMPARE(
            render(common + QStringList{"--colormap", "grey", "--cycles", "2", "-o", png}).exitCode,
            0);
        QCOMPARE(fromFile, readFile(png));
    }

    // A curve file's style is the render's, and style options on the command line change it.
    void curveFileStyleIsTakenAndOptionsGoOverIt()
    {
        writeFile(path("styled.volutra"),
                  R"({"volutra": 1, "preset": "e", "points": "3000", "length": "2",
                      "style": {"colormap": "magma", "width": 2, "background": "black"}})");
        const auto bytesOf = [this](const QStringList &arguments) {
            const QString output = path("curve.png");
            return render(arguments + QStringList{"--size", "200x150", "-o", output}).exitCode == 0
                       ? readFile(output)
                       : QByteArray("failed");
        };
        const QStringList plain{"--preset", "e", "--points", "3000", "--length", "2"};
        QCOMPARE(
            bytesOf({"--curve", path("styled.volutra")}),
            bytesOf(plain
                    + QStringList{"--colormap", "magma", "--width", "2", "--background", "black"}));
        QCOMPARE(
            bytesOf({"--curve", path("styled.volutra"), "--width", "4"}),
            bytesOf(plain
                    + QStringList{"--colormap", "magma", "--width", "4", "--background", "black"}));
        const Run csv = render({"--curve", path("styled.volutra"), "-o", path("curve.csv")});
        QCOMPARE(csv.exitCode, 2);
        QVERIFY(csv.err.startsWith("volutra-render: --curve: a CSV list of lines has no style"));
    }

    // A view's pixels are kept whole far beyond the 32 bits, and a view whose pixels would leave
    // what doubles hold (or shallower than any curve needs) is refused, naming the nearest exact
    // scale: never a wrapped or collapsed picture.
    void deepViewsAreExactOrRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("output"); // standard output, or the error's start
        const QStringList e{"--preset", "e", "--size", "101x101"};
        const QStringList out{"-o", "-"};
        QTest::newRow("beyond 32 bits")
            << e + out + QStringList{"--points", "1", "--view", "0,0,3e9", "--format", "csv"} << 0
            << QByteArray("x1,y1,x2,y2\n50,50,3000000050,50\n");
        QTest::newRow("at the deepest")
            << e + out + QStringList{"--points", "3",  "--view", "0.5,0,204708967293989.94",
                                     "--format", "csv"}
            << 0
            << QByteArray("x1,y1,x2,y2\n-102354483646945,50,102354483647045,50\n"
                          "102354483647045,50,307063450941035,50\n"
                          "307063450941035,50,266536283181089,200657195146222\n");
        QTest::newRow("too deep")
            << e + out + QStringList{"--points", "3", "--view", "0.5,0,1e308", "--format", "svg"}
            << 1
            << QByteArray("volutra-render: The view 0.5,0,1e+308 cannot be drawn exactly with N "
                          "= 3 at 101x101: its pixels would reach beyond 2^50, where doubles no "
                          "longer hold them to a pixel; the deepest exact scale about its centre "
                          "is 204708967293989.94\n");
        QTest::newRow("too far out")
            << e + QStringList{"--view", "1e300,0,1", "-o", "f.png"} << 1
            << QByteArray("volutra-render: The view 1e+300,0,1 cannot be drawn exactly: its "
                          "centre lies too far out for any scale\n");
        QTest::newRow("too shallow")
            << e + QStringList{"--view", "0,0,1e-300", "--colormap", "viridis", "-o", "f.png"} << 1
            << QByteArray("volutra-render: The view 0,0,1e-300 cannot be drawn exactly: its "
                          "scale is below the shallowest");
        QTest::newRow("a sweep's")
            << e + QStringList{"--view", "0,0,1e15", "--sweep", "0.1:0.2:2", "-o", "f-%d.png"} << 1
            << QByteArray("volutra-render: The view 0,0,1000000000000000 cannot be drawn exactly "
                          "with N = ");
    }
    void deepViewsAreExactOrRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, output);
        const QDir before = QDir::current();
        QDir::setCurrent(dir.path());
        const Run run = render(arguments);
        QDir::setCurrent(before.path());
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY(!QFile::exists(path("f.png")) && !QFile::exists(path("f-0.png")));
        if (exitCode == 0)
            QCOMPARE(run.out, output);
        else
            QVERIFY2(run.err.startsWith(output), run.err.constData());
    }

    // A deep view's plain picture is the unbounded raster's: the first step of e, 3e9 pixels
    // long, crosses the picture from its centre to the right edge, on row 50 alone.
    void aDeepViewsPictureIsTheWholeLines()
    {
        const Run run = render({"--preset", "e", "--points", "1", "--view", "0,0,3e9", "--size",
                                "101x101", "-o", "-", "--format", "png"});
        QCOMPARE(run.exitCode, 0);
        const QImage picture = QImage::fromData(run.out).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(picture.size(), QSize(101, 101));
        for (int y = 0; y < 101; ++y)
            for (int x = 0; x < 101; ++x)
                QCOMPARE(picture.pixel(x, y), y == 50 && x >= 50 ? QRgb(Red) : QRgb(White));
    }

    // A curve file is drawn as the window draws it (a preset's file keeps no S of its own),
    // within --size's limits, and --zoom needs a view of the file's and a scale it can have.
    void curveFilesAreDrawnAsTheWindowDrawsThem_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("message"); // or, for a run that draws, its options alone
        QTest::newRow("a preset's S") << QByteArray(R"({"volutra":1,"preset":"e","s":"0.3"})")
                                      << QStringList{} << 0 << QByteArray("--preset e");
        QTest::newRow("cycles round the file's colormap")
            << QByteArray(R"({"volutra":1,"preset":"e","style":{"colormap":"magma"}})")
            << QStringList{"--cycles", "3"} << 0
            << QByteArray("--preset e --colormap magma --cycles 3");
        QTest::newRow("cycles without a colormap")
            << QByteArray(R"({"volutra":1,"preset":"e"})") << QStringList{"--cycles", "3"} << 2
            << QByteArray("--cycles needs --colormap: the curve file has none");
        QTest::newRow("size beyond --size's")
            << QByteArray(R"({"volutra":1,"preset":"e","size":[200000,200000]})") << QStringList{}
            << 1
            << QByteArray("c.volutra, line 1: \"size\" is to be two whole numbers from 1 to "
                          "100000, [width, height]");
        QTest::newRow("zoom without a view")
            << QByteArray(R"({"volutra":1,"preset":"e"})") << QStringList{"--zoom", "2"} << 1
            << QByteArray("--zoom: the curve file c.volutra has no view to zoom (it draws at "
                          "actual size)");
        QTest::newRow("zoom out of range")
            << QByteArray(R"({"volutra":1,"preset":"e","view":"0,0,1e300"})")
            << QStringList{"--zoom", "1e10"} << 1
            << QByteArray("--zoom: the curve file's view's scale times the zoom is out of range");
        QTest::newRow("zoom to nothing")
            << QByteArray(R"({"volutra":1,"preset":"e","view":"0,0,5e-324"})")
            << QStringList{"--zoom", "0.1"} << 1
            << QByteArray("--zoom: the curve file's view's scale times the zoom is out of range");
    }
    void curveFilesAreDrawnAsTheWindowDrawsThem()
    {
        QFETCH(QByteArray, document);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, message);
        QTemporaryDir folder;
        writeFile(folder.filePath("c.volutra"), document);
        QProcess process;
        process.setWorkingDirectory(folder.path());
        process.start(renderProgram(),
                      QStringList{"--curve", "c.volutra", "-o", "c.png"} + arguments);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), exitCode);
        if (exitCode != 0) {
            QVERIFY(process.readAllStandardError().startsWith("volutra-render: " + message + '\n'));
            QVERIFY(!QFile::exists(folder.filePath("c.png")));
            return;
        }
        QCOMPARE(readFile(folder.filePath("c.png")),
                 render(QString::fromLatin1(message).split(u' ')
                        + QStringList{"-o", "-", "--format", "png"})
                     .out);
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

    // The lines go in path elements of at most 10000 segments each, which XML tools accept.
    void svgIsWellFormedWithOneLinePerSegment()
    {
        const Run run =
            render({"--preset", "e", "--points", "25000", "--fit", "-o", path("e.svg")});
        QCOMPARE(run.exitCode, 0);
        QFile file(path("e.svg"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QList<int> lines;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("svg")) {
                QCOMPARE(xml.attributes().value("width"), QLatin1String("900"));
                QCOMPARE(xml.attributes().value("height"), QLatin1String("600"));
            }
            if (xml.isStartElement() && xml.name() == QLatin1String("path")) {
                QCOMPARE(xml.attributes().value("stroke"), QLatin1String("#ff0000"));
                // Each path starts where the one before ended.
                QVERIFY(xml.attributes().value("d").startsWith(u'M'));
                lines.append(int(xml.attributes().value("d").count(u'L')));
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(lines, (QList<int>{10000, 10000, 5000}));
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

    // The pixel box --stats prints is that of the lines drawn, whether it follows from the
    // model box or, where coordinates wrap round the 32 bits, is kept line by line.
    void pixelBoxIsTheBoxOfTheLinesDrawn_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("e") << QStringList{"--preset", "e", "--points", "20000"};
        QTest::newRow("negative length")
            << QStringList{"--preset", "sqrt2", "--points", "5000", "--length", "-3"};
        QTest::newRow("zero length")
            << QStringList{"--preset", "e", "--points", "50", "--length", "0"};
        QTest::newRow("fit") << QStringList{"--preset", "e", "--points", "30000", "--fit"};
        QTest::newRow("wrapping") << QStringList{"--s",      "0.1",        "--points", "30",
                                                 "--length", "2000000000", "--origin", "0,0"};
        QTest::newRow("clockwise") << QStringList{"--s", "-2.5e-13", "--points", "100000"};
    }
    void pixelBoxIsTheBoxOfTheLinesDrawn()
    {
        QFETCH(QStringList, arguments);
        const Run run = render(arguments + QStringList{"--stats", "-o", path("lines.csv")});
        QCOMPARE(run.exitCode, 0);
        QFile csv(path("lines.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = csv.readAll().split('\n');
        lines.removeFirst(); // the header
        qint64 minX = LLONG_MAX, maxX = LLONG_MIN, minY = LLONG_MAX, maxY = LLONG_MIN;
        for (const QByteArray &line : lines) {
            const QList<QByteArray> v = line.split(',');
            if (v.size() != 4)
                continue;
            for (int i : {0, 2}) {
                minX = std::min(minX, v[i].toLongLong());
                maxX = std::max(maxX, v[i].toLongLong());
                minY = std::min(minY, v[i + 1].toLongLong());
                maxY = std::max(maxY, v[i + 1].toLongLong());
            }
        }
        QCOMPARE(field(run.out, "bounding box (pixels)"),
                 QByteArray("x " + QByteArray::number(minX) + " to " + QByteArray::number(maxX)
                            + ", y " + QByteArray::number(minY) + " to "
                            + QByteArray::number(maxY)));
    }

    void readsSWithTheLocaleDecimalSeparator()
    {
        QCOMPARE(render({"--s", "0,5", "--points", "4", "--stats"}, "de_DE.UTF-8").exitCode, 0);
        const Run point = render({"--s", "0.5", "--stats"}, "de_DE.UTF-8");
        QVERIFY(point.err.startsWith("volutra-render: --s: \"0.5\" is an invalid float\n"));
        // The preset's own text follows the locale too.
        QCOMPARE(render({"--preset", "gamma", "--points", "10", "--stats"}, "de_DE.UTF-8").exitCode,
                 0);
        // French groups digits with a narrow no-break space, which S must not contain.
        QCOMPARE(render({"--s", "1000,5", "--points", "4", "--stats"}, "fr_FR.UTF-8").exitCode, 0);
        const Run grouped = render({"--s", "1\u202F000,5", "--stats"}, "fr_FR.UTF-8");
        QVERIFY(
            grouped.err.startsWith("volutra-render: --s: \"1\u202F000,5\" is an invalid float\n"));
    }

    void failedRunLeavesAnExistingFileUntouched_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("overflow") << QStringList{"--s", "1e308"} << 1;
        QTest::newRow("not a number") << QStringList{"--points", "12x"} << 2;
        QTest::newRow("empty field") << QStringList{"--length", ""} << 2;
    }

    void failedRunLeavesAnExistingFileUntouched()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QTemporaryDir folder;
        for (const char *name : {"keep.png", "keep.svg", "keep.csv"}) {
            const QString file = folder.filePath(QString::fromLatin1(name));
            QFile original(file);
            QVERIFY(original.open(QIODevice::WriteOnly));
            original.write("precious bytes\n");
            original.close();
            QCOMPARE(render(arguments + QStringList{"-o", file}).exitCode, exitCode);
            QFile after(file);
            QVERIFY(after.open(QIODevice::ReadOnly));
            QCOMPARE(after.readAll(), QByteArray("precious bytes\n"));
        }
        QCOMPARE(filesIn(folder.path()), 3); // no temporary left
    }

    void numbersReadBackAndWholeOnesInDigits_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("0") << 0.0 << QByteArray("0");
        QTest::newRow("-0") << -0.0 << QByteArray("-0");
        QTest::newRow("1") << 1.0 << QByteArray("1");
        QTest::newRow("100000") << 100000.0 << QByteArray("100000");
        QTest::newRow("-7") << -7.0 << QByteArray("-7");
        QTest::newRow("1e15") << 1e15 << QByteArray("1000000000000000");
        QTest::newRow("2^53") << 0x1p53 << QByteArray("9007199254740992");
        QTest::newRow("1e16") << 1e16 << QByteArray("1e+16");
        QTest::newRow("0.1") << 0.1 << QByteArray("0.1");
        QTest::newRow("1e-300") << 1e-300 << QByteArray("1e-300");
        QTest::newRow("largest") << std::numeric_limits<double>::max()
                                 << QByteArray("1.7976931348623157e+308");
        QTest::newRow("infinity") << HUGE_VAL << QByteArray("inf");
    }

    void numbersReadBackAndWholeOnesInDigits()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, text);
        QCOMPARE(QByteArray::fromStdString(roundTripText(value)), text);
    }

    // The progress line never reaches the terminal's last column, which would wrap it.
    void progressLineFitsTheTerminal_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("80") << 80
                            << QByteArray(
                                   "volutra-render drawing   [################                "
                                   "        ]  42%");
        QTest::newRow("50") << 50
                            << QByteArray("volutra-render drawing   [#######          ]  42%");
        QTest::newRow("40") << 40 << QByteArray("volutra-render drawing    42%");
        QTest::newRow("20") << 20 << QByteArray(" 42%");
        QTest::newRow("4") << 4 << QByteArray();
    }

    void progressLineFitsTheTerminal()
    {
        QFETCH(int, columns);
        QFETCH(QByteArray, line);
        const std::string shown = ProgressBar::lineFor("drawing", 42, columns);
        QCOMPARE(QByteArray::fromStdString(shown), line);
        QVERIFY(int(shown.size()) < columns);
    }

    // volutra-render computes curves on two cores; its lines must be the single-threaded
    // generator's, and an arithmetic error must strike after exactly the same segments.
    void linesAreTheSingleThreadedGeneratorsToTheBit_data()
    {
        QTest::addColumn<QString>("s");
        for (const char *s :
             {"2.71828182845905", "1.41421356237309", "0.5", "2.5e-13", "1e308", "-inf", "nan"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }

    void linesAreTheSingleThreadedGeneratorsToTheBit()
    {
        QFETCH(QString, s);
        const std::int32_t N = 5000; // more than two of the pipeline's chunks
        QByteArray expected = "x1,y1,x2,y2\n";
        QByteArray error;
        try {
            CurlicueGenerator generator(ParseReal(s.toStdString(), NumberFormat{}), N);
            CurvePoint a, b;
            while (generator.Next(a, b)) {
                const PixelLine l = ToPixels(a, b, 3, 7, 9);
                expected += QByteArray::number(l.X1) + ',' + QByteArray::number(l.Y1) + ','
                            + QByteArray::number(l.X2) + ',' + QByteArray::number(l.Y2) + '\n';
            }
        } catch (const ArithmeticError &e) {
            error = QByteArray("volutra-render: ") + e.what() + '\n';
        }
        const Run run = render({"--s", s, "--points", QString::number(N), "--length", "3",
                                "--origin", "7,9", "--format", "csv", "-o", "-"});
        QCOMPARE(run.out, expected);
        QCOMPARE(run.err, error);
        QCOMPARE(run.exitCode, error.isEmpty() ? 0 : 1);
    }

    // Every thread count draws, measures and fails as one thread does, byte for byte.
    void everyThreadCountGivesTheOneThreadsBytes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Long enough for helpers.
        const QStringList e = {"--preset", "e", "--points", "1100000"};
        QTest::newRow("picture") << e + QStringList{"--format", "png", "-o", "-"};
        QTest::newRow("lines") << e + QStringList{"--fit", "--format", "csv", "-o", "-"};
        QTest::newRow("statistics") << e + QStringList{"--stats"};
        QTest::newRow("colour along")
            << e + QStringList{"--fit", "--colormap", "magma", "--format", "png", "-o", "-"};
        QTest::newRow("density") << e + QStringList{"--fit", "--density", "log", "--format",
                                                    "png",   "-o",        "-"};
        QTest::newRow("wide lines")
            << e + QStringList{"--fit",    "--color", "navy", "--width", "3",
                               "--format", "png",     "-o",   "-"};
        QTest::newRow("styled poster in bands") << QStringList{
            "--preset",   "e",       "--points", "300000", "--fit", "--size", "3000x4000",
            "--colormap", "cividis", "--format", "png",    "-o",    "-"};
        QTest::newRow("styled drawing")
            << e + QStringList{"--fit", "--width", "2.5", "--format", "svg", "-o", "-"};
        const QStringList sweep = {"--sweep", "2.7:2.72:6", "--points", "30000", "--fit"};
        QTest::newRow("sweep") << sweep + QStringList{"--format", "gif", "-o", "-"};
        QTest::newRow("styled sweep")
            << sweep + QStringList{"--colormap", "viridis", "--format", "gif", "-o", "-"};
        QTest::newRow("sweep's statistics") << sweep + QStringList{"--stats"};
        QTest::newRow("overflow") << QStringList{"--s",      "1e308", "--points", "1100000",
                                                 "--format", "csv",   "-o",       "-"};
        QTest::newRow("overflow styled")
            << QStringList{"--s",   "1e308",    "--points", "1100000", "--colormap",
                           "magma", "--format", "png",      "-o",      "-"};
        QTest::newRow("overflow measured")
            << QStringList{"--s", "1e308", "--points", "1100000", "--stats"};
    }
    void everyThreadCountGivesTheOneThreadsBytes()
    {
        QFETCH(QStringList, arguments);
        const Run one = render(arguments + QStringList{"--threads", "1"});
        QVERIFY2(one.exitCode == 0 || one.err.contains("overflow"), one.err.constData());
        for (const char *threads : {"2", "3", "4", "7"}) {
            const Run run = render(arguments + QStringList{"--threads", threads});
            QVERIFY2(run.out == one.out, threads);
            QCOMPARE(run.err, one.err);
            QCOMPARE(run.exitCode, one.exitCode);
        }
    }

    // Each frame of a sweep is, pixel for pixel and line for line, the single render of its S.
    void sweepFramesAreTheSingleRenders_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("extension");
        QTest::newRow("animated GIF") << "sweep.gif"
                                      << "png";
        QTest::newRow("numbered PNG") << "frame-%02d.png"
                                      << "png";
        QTest::newRow("numbered SVG") << "frame%d.svg"
                                      << "svg";
        QTest::newRow("numbered CSV") << "f-%5d.csv"
                                      << "csv";
    }

    void sweepFramesAreTheSingleRenders()
    {
        QFETCH(QString, output);
        QFETCH(QString, extension);
        QTemporaryDir folder;
        const QStringList common{"--preset", "e", "--points", "3000", "--size", "300x200"};
        // 0.5, 1 and 1.5 are exact, so their texts name the frames' S exactly.
        const Run sweep = render(
            common
            + QStringList{"--sweep", "0.5:1.5:3", "--fps", "10", "-o", folder.filePath(output)});
        QCOMPARE(sweep.exitCode, 0);
        QVERIFY(sweep.err.isEmpty());
        const QStringList texts{"0.5", "1", "1.5"};
        QImageReader animation(folder.filePath(output));
        if (extension == "png" && output.endsWith(".gif")) {
            QCOMPARE(animation.imageCount(), 3);
            QCOMPARE(animation.loopCount(), -1); // for ever
        }
        for (int frame = 0; frame < 3; ++frame) {
            const QString single = folder.filePath("single." + extension);
            QCOMPARE(render(common + QStringList{"--s", texts[frame], "-o", single}).exitCode, 0);
            if (output.endsWith(".gif")) {
                const QImage image = animation.read();
                QCOMPARE(animation.nextImageDelay(), 100);
                QCOMPARE(image.convertToFormat(QImage::Format_RGB32),
                         QImage(single).convertToFormat(QImage::Format_RGB32));
            } else {
                const QString name = output.contains("%02d")
                                         ? QString("frame-%1.png").arg(frame, 2, 10, QChar('0'))
                                     : output.contains("%5d") ? QString("f-%1.csv").arg(frame, 5)
                                                              : QString("frame%1.svg").arg(frame);
                QCOMPARE(readFile(folder.filePath(name)), readFile(single));
            }
        }
    }

    // Frame k of a flight is the picture of --view X,Y,SCALE, X = (1 - t) X1 + t X2 (Y alike) and
    // SCALE = SCALE1 pow(SCALE2 / SCALE1, t), t = k / (FRAMES - 1): as an animation, as numbered
    // files and as a table.
    void flightFramesAreTheViewsPictures()
    {
        QTemporaryDir folder;
        const QStringList common{"--preset", "e",       "--points",   "3000",
                                 "--size",   "300x200", "--colormap", "viridis"};
        const Run files = render(common
                                 + QStringList{"--sweep-view", "0,0,20:50.5,-10.25,0.7:5", "-o",
                                               folder.filePath("f%d.png")});
        QCOMPARE(files.exitCode, 0);
        const QStringList plain = common.mid(0, 6);
        const Run gif = render(plain
                               + QStringList{"--sweep-view", "0,0,20:50.5,-10.25,0.7:5", "-o",
                                             folder.filePath("flight.gif")});
        QCOMPARE(gif.exitCode, 0);
        const Run table = render({"--preset", "e", "--points", "3000", "--size", "300x200",
                                  "--sweep-view", "0,0,20:50.5,-10.25,0.7:5", "--stats"});
        QCOMPARE(table.exitCode, 0);
        const QList<QByteArray> rows = table.out.trimmed().split('\n');
        QCOMPARE(rows.size(), 6);
        QImageReader animation(folder.filePath("flight.gif"));
        QCOMPARE(animation.imageCount(), 5);
        for (int k = 0; k < 5; ++k) {
            const double t = double(k) / double(5 - 1);
            const curlicue::CurveView view{(1 - t) * 0 + t * 50.5, (1 - t) * 0 + t * -10.25,
                                           20 * exactmath::Pow(0.7 / 20, t)};
            const QString viewText = QString::fromStdString(ViewText(view));
            const QString single = folder.filePath("single.png");
            QCOMPARE(render(common + QStringList{"--view", viewText, "-o", single}).exitCode, 0);
            QCOMPARE(readFile(folder.filePath(QString("f%1.png").arg(k))), readFile(single));
            QCOMPARE(render(plain + QStringList{"--view", viewText, "-o", single}).exitCode, 0);
            QCOMPARE(animation.read().convertToFormat(QImage::Format_RGB32),
                     QImage(single).convertToFormat(QImage::Format_RGB32));
            const QByteArray stats = render({"--preset", "e", "--points", "3000", "--size",
                                             "300x200", "--view", viewText, "--stats"})
                                         .out;
            const QList<QByteArray> cells = rows[k + 1].split(',');
            QCOMPARE("x " + cells[10] + " to " + cells[11] + ", y " + cells[12] + " to "
                         + cells[13],
                     field(stats, "bounding box (pixels)"));
        }
    }

    // --map is the picture of the sweep's table: a point for each frame, the highest where the
    // measure is largest.
    void mapIsThePictureOfTheSweepsTable()
    {
        const QStringList sweep{"--preset", "sqrt2", "--points", "5000", "--sweep", "0.25:2.5:5"};
        const QList<QByteArray> rows =
            render(sweep + QStringList{"--stats"}).out.trimmed().split('\n');
        QCOMPARE(rows.size(), 6);
        const Run map = render(sweep + QStringList{"--map", "hull", "-o", path("map.svg")});
        QCOMPARE(map.exitCode, 0);
        QXmlStreamReader svg(readFile(path("map.svg")));
        QStringList points;
        while (!svg.atEnd())
            if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == u"polyline")
                points = svg.attributes().value("points").toString().split(' ');
        QVERIFY(!svg.hasError());
        QCOMPARE(points.size(), 5);
        int highest = 0, hottest = 0;
        for (int k = 0; k < 5; ++k) {
            if (points[k].split(',')[1].toDouble() < points[highest].split(',')[1].toDouble())
                highest = k;
            if (rows[k + 1].split(',')[4].toDouble() > rows[hottest + 1].split(',')[4].toDouble())
                hottest = k;
        }
        QCOMPARE(highest, hottest);
    }

    void sweepStatisticsTableMatchesSingleRuns()
    {
        const QStringList common{"--preset", "sqrt2", "--points", "5000"};
        const Run sweep = render(common + QStringList{"--sweep", "0.25:2.5:4", "--stats"});
        QCOMPARE(sweep.exitCode, 0);
        const QList<QByteArray> rows = sweep.out.trimmed().split('\n');
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[0], QByteArray("frame,s,segments,length,hull_perimeter,temperature,min_x,"
                                     "max_x,min_y,max_y,pixel_min_x,pixel_max_x,pixel_min_y,"
                                     "pixel_max_y"));
        for (int frame = 0; frame < 4; ++frame) {
            const QList<QByteArray> cells = rows[frame + 1].split(',');
            QCOMPARE(cells.size(), 14);
            QCOMPARE(cells[0].toInt(), frame);
            // S_k = (1 - t) FROM + t TO with t = k / (FRAMES - 1), the ends FROM and TO.
            const double t = frame / 3.0;
            const double S = frame == 0 ? 0.25 : frame == 3 ? 2.5 : (1 - t) * 0.25 + t * 2.5;
            QCOMPARE(cells[1].toDouble(), S); // the text reads back to the same double
            QVERIFY(S == cells[1].toDouble());
            const QByteArray single =
                render(common + QStringList{"--s", QString::fromLatin1(cells[1]), "--stats"}).out;
            QCOMPARE(cells[2], field(single, "segments"));
            QCOMPARE(cells[3] + " (model units)", field(single, "length"));
            QCOMPARE(cells[4] + " (model units)", field(single, "convex hull perimeter"));
            QCOMPARE(cells[5], field(single, "temperature"));
            QCOMPARE("x " + cells[6] + " to " + cells[7] + ", y " + cells[8] + " to " + cells[9],
                     field(single, "bounding box (model units)"));
            QCOMPARE("x " + cells[10] + " to " + cells[11] + ", y " + cells[12] + " to "
                         + cells[13],
                     field(single, "bounding box (pixels)"));
        }
        // The ends are FROM and TO to the bit, whatever the rounding between.
        const Run ends = render({"--sweep", "0.1:0.7:7", "--points", "1", "--stats"});
        const QList<QByteArray> lines = ends.out.trimmed().split('\n');
        QVERIFY(lines[1].startsWith("0,0.1,"));
        QVERIFY(lines[7].startsWith("6,0.7,"));
        QCOMPARE(render({"--sweep", "0,5:1,5:3", "--points", "10", "--stats"}, "de_DE.UTF-8")
                     .out.split('\n')[2],
                 QByteArray("1,1,10,10,20,0,0,10,0,0,225,235,25,25"));
    }

    void sweepFitsAllFramesAlike()
    {
        QTemporaryDir folder;
        const Run run = render({"--sweep", "0.3:0.6:3", "--points", "20000", "--size", "200x150",
                                "--fit", "--stats", "-o", folder.filePath("f%d.csv")});
        QCOMPARE(run.exitCode, 0);
        int touching = 0;
        for (const QByteArray &row : run.out.trimmed().split('\n').mid(1)) {
            const QList<QByteArray> cells = row.split(',');
            const int minX = cells[10].toInt(), maxX = cells[11].toInt();
            const int minY = cells[12].toInt(), maxY = cells[13].toInt();
            QVERIFY(minX >= 10 && maxX <= 189 && minY >= 10 && maxY <= 139);
            touching += minX == 10 || maxX == 189 || minY == 10 || maxY == 139;
        }
        QVERIFY(touching >= 1); // the union's extent reaches the margin in some frame
    }

    void sweepErrorsAreReported_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("message");
        const auto row = [](const char *name, QStringList arguments, int code, const char *text) {
            QTest::newRow(name) << arguments << code << QByteArray(text);
        };
        row("overflow in a frame", {"--sweep", "1:1e308:3", "-o", "OUT.gif"}, 1,
            "volutra-render: frame 1 (S = 5e+307): Floating point overflow\n");
        row("infinite first frame", {"--sweep", "-inf:0:2", "--stats"}, 1,
            "volutra-render: frame 0 (S = -inf): Invalid floating point operation\n");
        row("NaN in the fit", {"--sweep", "0:nan:2", "--fit", "-o", "OUT.gif"}, 1,
            "volutra-render: frame 1 (S = nan): Invalid floating point operation\n");
        row("too few parts", {"--sweep", "1:2"}, 2,
            "volutra-render: --sweep takes FROM:TO:FRAMES: 1:2");
        row("one frame", {"--sweep", "1:2:1"}, 2,
            "volutra-render: --sweep needs 2 or more frames: 1:2:1");
        row("no number", {"--sweep", "a:2:3"}, 2,
            "volutra-render: --sweep: \"a\" is an invalid float");
        row("with --s", {"--s", "1", "--sweep", "1:2:3"}, 2,
            "volutra-render: --sweep replaces --s: give one of them");
        row("one picture for many frames", {"--sweep", "1:2:3", "-o", "x.png"}, 2,
            "volutra-render: a sweep writes a .gif, or one file per frame named with a field "
            "such as %04d: x.png");
        row("two fields", {"--sweep", "1:2:3", "-o", "%d-%d.csv"}, 2,
            "volutra-render: -o: a frame file name takes one field %d, %5d or %05d (%% for a "
            "percent sign): %d-%d.csv");
        row("GIF without a sweep", {"-o", "x.gif"}, 2,
            "volutra-render: an animated GIF needs --sweep or --sweep-view");
        row("fps without a sweep", {"--fps", "5"}, 2,
            "volutra-render: --fps needs --sweep or --sweep-view");
        row("a flight's frame too deep", {"--sweep-view", "0,0,1:0,0,1e300:3", "--stats"}, 1,
            "volutra-render: frame 1 (view 0,0,1e+150): The view 0,0,1e+150 cannot be drawn "
            "exactly");
        row("a flight's views", {"--sweep-view", "0,0,1:0,0:3"}, 2,
            "volutra-render: --sweep-view takes two views X,Y,SCALE, numbers written with a "
            "point, the scales above 0: 0,0,1:0,0:3");
        row("a flight's parts", {"--sweep-view", "0,0,1:0,0,2"}, 2,
            "volutra-render: --sweep-view takes X1,Y1,SCALE1:X2,Y2,SCALE2:FRAMES: 0,0,1:0,0,2");
        row("a flight of one frame", {"--sweep-view", "0,0,1:0,0,2:1"}, 2,
            "volutra-render: --sweep-view needs 2 or more frames: 0,0,1:0,0,2:1");
        row("a flight and a sweep", {"--sweep-view", "0,0,1:0,0,2:3", "--sweep", "1:2:3"}, 2,
            "volutra-render: --sweep-view and --sweep exclude each other: give one of them");
        row("a flight and a view", {"--sweep-view", "0,0,1:0,0,2:3", "--view", "0,0,1"}, 2,
            "volutra-render: --sweep-view replaces --view, --origin, --fit and --length: give "
            "one of them");
        row("a map without a sweep", {"--map", "temperature", "-o", "m.svg"}, 2,
            "volutra-render: --map needs --sweep: it plots a measure against S");
        row("a map and its table", {"--sweep", "1:2:3", "--map", "hull", "--stats"}, 2,
            "volutra-render: --map draws what --stats prints for a sweep: give one of them");
        row("a map as PNG", {"--sweep", "1:2:3", "--map", "hull", "-o", "m.png"}, 2,
            "volutra-render: --map writes an SVG picture: -o NAME.svg");
        row("an unknown measure", {"--sweep", "1:2:3", "--map", "heat", "-o", "m.svg"}, 2,
            "volutra-render: --map takes temperature, hull or extent: heat");
        row("fps out of range", {"--sweep", "1:2:3", "--fps", "0"}, 2,
            "volutra-render: --fps takes 1 to 100 frames a second: 0");
    }

    void sweepErrorsAreReported()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, message);
        QTemporaryDir folder;
        arguments.replaceInStrings("OUT", folder.filePath("out"));
        const Run run = render(arguments + QStringList{"--points", "10"});
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.startsWith(message), run.err.constData());
        QVERIFY(run.out.isEmpty()); // no table, no partial output
        QCOMPARE(filesIn(folder.path()), 0);
    }

    // A GIF times frames in hundredths of a second: the delays alternate so that the frames keep
    // the rate asked for on average.
    void gifFramesKeepTheRateOnAverage_data()
    {
        QTest::addColumn<int>("fps");
        QTest::addColumn<QList<int>>("delays");
        QTest::newRow("30") << 30 << QList<int>{3, 4, 3, 3, 4, 3};
        QTest::newRow("25") << 25 << QList<int>{4, 4, 4, 4, 4, 4};
        QTest::newRow("7") << 7 << QList<int>{14, 15, 14, 14, 14, 15, 14};
        QTest::newRow("100") << 100 << QList<int>{1, 1, 1};
    }

    void gifFramesKeepTheRateOnAverage()
    {
        QFETCH(int, fps);
        QFETCH(QList<int>, delays);
        const QString gif = path("rate.gif");
        const Run run =
            render({"--sweep", "1:2:" + QString::number(delays.size()), "--fps",
                    QString::number(fps), "--points", "10", "--size", "8x8", "-o", gif});
        QCOMPARE(run.exitCode, 0);
        // Each frame's graphic control extension: 21 F9 04, flags, delay (two bytes, LSB first).
        const QByteArray bytes = readFile(gif);
        QList<int> found;
        for (qsizetype at = 0; (at = bytes.indexOf("\x21\xF9\x04", at)) >= 0; at += 3)
            found.append(quint8(bytes[at + 4]) | quint8(bytes[at + 5]) << 8);
        QCOMPARE(found, delays);
    }
};

QTEST_GUILESS_MAIN(RenderTests)

#include "render_test.moc"
