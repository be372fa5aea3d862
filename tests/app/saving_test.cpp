// Saving the map on screen, Save All, Save Selected Maps and the clipboard copy, driven through
// the window's commands with scripted dialog answers; the written files are read back.
#include "app_paths.h"
#include "gif_decoding.h"
#include "painter.h"
#include "window_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QListView>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Colours expected at the middle of a slab's picture. White is a neutral room at rest, RedRoom the
// same room kind owned by red, Locked and Unlocked the door slab in its two states, and Hidden a
// room slab that the player filter leaves out.
const gg::Rgb White{255, 255, 255}, RedRoom{156, 48, 0}, Locked{252, 152, 108}, Unlocked{168, 176, 96},
    Hidden{24, 20, 0};

// Earth of Blue with two neutral treasure room slabs, a red treasure room and a locked door.
gg::test::LevelSpec FlashLevel(int width = 100, int height = 60) {
    // The default 100 x 60 slabs give a 300 x 180 picture at 1x, because a slab is 3 x 3 subtiles
    // and a subtile one pixel.
    gg::test::LevelSpec layout;
    layout.Width = width;
    layout.Height = height;
    // Slab kinds by position: 16 is the treasure room, 42 the door and 2 the earth. In a smaller
    // level such as 40 x 30 the door slab at (40, 40) falls outside the map, so a test that looks
    // at the door needs a larger size.
    layout.Kind = [](int x, int y) -> std::uint8_t {
        if ((x == 10 || x == 11) && y == 10) return 16;
        if (x == 20 && y == 20) return 16;
        if (x == 40 && y == 40) return 42;
        return 2;
    };
    // Owners must match the positions in Kind: 5 is neutral, 0 red and 1 blue. Only the kind 16
    // slabs owned by 5 flash; the red one at (20, 20) keeps its colour and serves as the check
    // that flashing is tied to the owner.
    layout.Owner = [](int x, int y) -> std::uint8_t {
        if ((x == 10 || x == 11) && y == 10) return 5;
        if ((x == 20 && y == 20) || (x == 40 && y == 40)) return 0;
        return 1;
    };
    // Things are placed in subtiles: 121 = 3 * 40 + 1, the middle of slab 40 in both directions,
    // so the thing stands on the kind 42 slab. The last argument makes the door a locked one.
    layout.Things = {gg::test::DoorThing(121, 121, true)};
    return layout;
}

// Blue earth only: nothing flashes.
gg::test::LevelSpec PlainLevel(int width = 85, int height = 85) {
    gg::test::LevelSpec layout;
    layout.Width = width;
    layout.Height = height;
    layout.Kind = [](int, int) { return std::uint8_t{2}; };
    layout.Owner = [](int, int) { return std::uint8_t{1}; };
    return layout;
}

// The level with its name on the .lof's name line.
gg::test::LevelSpec Named(gg::test::LevelSpec layout, const std::string& name) {
    // This replaces whatever LofExtra the layout had. The layout is taken by value, so the
    // caller's own copy stays unnamed.
    layout.LofExtra = "NAME_TEXT = " + name + "\n";
    return layout;
}

// Reads the middle pixel of a slab, for pictures with one pixel a subtile: slab (10, 10) is read
// at pixel (31, 31). On an enlarged picture the same sum would land in another slab.
gg::Rgb Slab(const QImage& picture, int x, int y) {
    return PixelAt(picture, 3 * x + 1, 3 * y + 1);
}

// Within the error of a JPEG at quality 100, whose chroma subsampling blurs a lone 3 x 3 slab.
bool Near(gg::Rgb a, gg::Rgb b) {
    // The limit is held for each channel on its own. It still tells the expected colours apart:
    // White and RedRoom differ by 99 in red, Locked and Unlocked by 84.
    return std::abs(a.R - b.R) <= 24 && std::abs(a.G - b.G) <= 24 && std::abs(a.B - b.B) <= 24;
}

// Holds the frames of either animated format, so that GIF and WebP files go through the same
// checks.
struct Gif {
    QList<QImage> Frames;
    bool LoopsForever = false;
};

// Decodes with the tests' own GIF reader instead of Qt's, and turns the surfaces into QImages so
// that PixelAt and Slab work on them.
Gif ReadGif(const QString& file) {
    const gg::test::DecodedGif gif = gg::test::DecodeGif(ToPath(file));
    Gif out;
    for (const gg::Surface& frame : gif.frames)
        out.Frames << gg::ToQImage(frame);
    out.LoopsForever = gif.loopsForever;
    return out;
}

// A WebP's frames as Qt's reader composes them.
Gif ReadWebp(const QString& file) {
    Gif out;
    QImageReader reader(file);
    // Qt reports 0 images where it cannot tell the count, so at least one read is tried. A file
    // that cannot be read then gives one null frame, which fails the size checks of the callers
    // instead of leaving an empty list.
    const int count = std::max(reader.imageCount(), 1);
    for (int i = 0; i < count; ++i)
        out.Frames << reader.read().convertToFormat(QImage::Format_RGB888);
    // Qt gives a negative loop count for endless looping. A single frame has nothing to repeat and
    // counts as looping, which lets a test demand LoopsForever of still and animated results
    // alike.
    out.LoopsForever = reader.loopCount() < 0 || count == 1;
    return out;
}

// A still picture and the format its content says it is.
QImage ReadStill(const QString& file, QByteArray* format = nullptr) {
    QImageReader reader(file);
    // Without this Qt may go by the extension, and a PNG written under the name map.jpg could pass
    // for a JPEG.
    reader.setDecideFormatFromContent(true);
    // The format must be asked before read(): once the image has been read the reader may return
    // an empty name.
    if (format) *format = reader.format();
    QImage image = reader.read();
    // QImage's == is false for images of different formats, so a fixed format is needed to compare
    // a read picture with a map shot. A failed read stays a null image through the conversion,
    // which callers can test with isNull().
    return image.convertToFormat(QImage::Format_RGB888);
}

// Lists folders and hidden entries as well, so a leftover temporary file shows up in a comparison.
// The order is by name with case respected, which puts capitals before small letters: "Twin.png"
// comes before "e.png".
QStringList FilesIn(const gg::test::TempDir& dir) {
    return QDir(Text(dir.Path()))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QString PathIn(const gg::test::TempDir& dir, const QString& name) {
    return QDir(Text(dir.Path())).filePath(name);
}

// What the window asked of the desktop, one "kind: title" per call.
QString Asked(const ScriptedDesktop& desktop) {
    // Keeps the order of the calls, so one comparison proves which dialogs came up, in what order,
    // and that no other did. With no calls the result is empty.
    QStringList out;
    for (const auto& call : desktop.Calls)
        out << call.Kind + ": " + call.Title;
    return out.join(" | ");
}

// A file that cannot be opened reads as empty, so comparing with the expected old content fails as
// it should.
QByteArray Bytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Loads `level` and leaves the view caught in a flash colour with the timer running.
void ShowFlashing(MainWindow& w, const QString& level) {
    // A QVERIFY that fails in a helper returns from the helper only; the calling test is marked as
    // failed but runs on.
    QVERIFY(w.LoadLevel(level, true));
    MapShot(w);
    // The timer is stopped around the single step so that no tick of its own comes in between. It
    // is started again because the callers check that it is still active after their command.
    FlashTimer(w)->stop();
    FlashStep(w);
    FlashTimer(w)->start();
    QVERIFY(Slab(MapShot(w), 10, 10) != White);
}

} // namespace

// A test builds its own WindowFixture, writes levels and settings, starts the window, queues the
// answers for the dialogs, triggers an action and then checks both the recorded calls and the
// written files. Answers have to be queued before the action, since the dialogs take them while it
// runs. Qt Test calls a slot once for each row of the slot with the same name ending in _data.
class SavingTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once, before the first test.
    void initTestCase() { QuietOffscreenWarnings(); }

    void saveDialogOffersFiveTypesGifFirst() {
        WindowFixture f;
        const QString level = f.Level("map");
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(level, true));
        // Drops the calls recorded while starting and loading, so the count below covers the Save
        // command only. No answer is queued, so the dialog counts as cancelled and no file is
        // written.
        f.Desktop.Calls.clear();
        ActionOf(w, "saveAction")->trigger();
        const auto saves = f.Desktop.CallsOf("save");
        QCOMPARE(saves.size(), 1);
        QCOMPARE(saves[0].Title, QStringLiteral("Save"));
        // The level's own name in its folder, as a GIF until another type is used.
        QCOMPARE(saves[0].Text, f.LevelFolder() + "/map.gif");
        QCOMPARE(f.Desktop.SaveFilter,
                 QStringLiteral("Graphics Interchange Format (*.gif);;"
                                "Portable Network Graphic (*.png);;"
                                "Joint Picture Expert Group (*.jpeg;*.jpg;*.jpe;*.jfif);;"
                                "Bitmaps (*.bmp);;"
                                "WebP (*.webp)"));
        // The chosen type has to be spelled exactly as in the list above, since that text is what
        // tells the types apart.
        QCOMPARE(f.Desktop.SaveSelectedFilter, QStringLiteral("Graphics Interchange Format (*.gif)"));
        // Qt's dialogs split patterns at blanks.
        QCOMPARE(QtNameFilters(f.Desktop.SaveFilter),
                 QStringLiteral("Graphics Interchange Format (*.gif);;Portable Network Graphic (*.png);;"
                                "Joint Picture Expert Group (*.jpeg *.jpg *.jpe *.jfif);;Bitmaps (*.bmp);;"
                                "WebP (*.webp)"));
        // Only the semicolons between patterns are turned into blanks. One in the descriptive text
        // stays, as does the double one that parts the types.
        QCOMPARE(QtNameFilters(QStringLiteral("Notes; old (*.txt)")), QStringLiteral("Notes; old (*.txt)"));
    }

    // A name typed without an extension takes the type chosen in the dialog, for every type offered.
    void everyTypeFillsInItsExtension_data() {
        // The type column is the position in the dialog's filter list, so the rows must keep the
        // order that saveDialogOffersFiveTypesGifFirst checks. JPEG is the row where extension and
        // format name differ: jpg against jpeg.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("GIF") << 0 << "plain.gif" << QByteArray("gif");
        QTest::newRow("PNG") << 1 << "plain.png" << QByteArray("png");
        QTest::newRow("JPEG") << 2 << "plain.jpg" << QByteArray("jpeg");
        QTest::newRow("BMP") << 3 << "plain.bmp" << QByteArray("bmp");
        QTest::newRow("WebP") << 4 << "plain.webp" << QByteArray("webp");
    }

    void everyTypeFillsInItsExtension() {
        QFETCH(int, type);
        QFETCH(QString, written);
        QFETCH(QByteArray, format);
        WindowFixture f;
        gg::test::TempDir out;
        const QString level = f.Level("map", PlainLevel(40, 30));
        // Settings are written before Start so that the window opens with them.
        f.WriteSettings("[Murkmaps]\nFitToWindow=0\n"); // the map at 1x, as the window used to start
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(level, true));
        ActionOf(w, "saveAction")->trigger(); // cancelled: only to read the types offered
        // Taking the filter texts from the dialog itself means the answer given below is one that
        // was really offered.
        const QStringList types = f.Desktop.SaveFilter.split(";;");
        QCOMPARE(types.size(), 5);
        // One answer is queued, for the second Save. The third Save further down finds none and is
        // cancelled again, which is enough to read its proposal.
        f.Desktop.SaveAnswers << PathIn(out, "plain");
        f.Desktop.SaveFilterAnswers << types[type];
        ActionOf(w, "saveAction")->trigger();
        QCOMPARE(FilesIn(out), QStringList{written});
        QByteArray read;
        // 40 x 30 slabs at 3 pixels each make 120 x 90. The format is read from the content, so a
        // file with the right extension but the wrong encoding fails on the next line.
        QCOMPARE(ReadStill(PathIn(out, written), &read).size(), QSize(120, 90));
        QCOMPARE(read, format);
        QVERIFY(f.Desktop.CallsOf("error").isEmpty());
        // The next save proposes the type used, named after the level, in the level's folder.
        ActionOf(w, "saveAction")->trigger();
        QCOMPARE(f.Desktop.SaveSelectedFilter, types[type]);
        // "plain" has five letters, so mid(5) of "plain.jpg" is ".jpg" and the proposal must end
        // in "/map.jpg".
        QCOMPARE(f.Desktop.CallsOf("save").last().Text, f.LevelFolder() + "/map" + written.mid(5));
        // mid(6) leaves out the dot as well: the setting holds "jpg", the extension, and not the
        // format name "jpeg".
        QCOMPARE(f.Setting("SaveFormat"), std::optional<std::string>(written.mid(6).toStdString()));
    }

    // The proposed name is the level's own, made safe for a file, or its file's when names are off.
    void saveProposesTheLevelsName() {
        WindowFixture f;
        // The file name and the level's name differ, so the proposal shows which of the two was
        // used. The colon and the question mark each become an underscore while the blank stays:
        // "Dark: Hall?" gives "Dark_ Hall_".
        const QString level = f.Level("map00007", Named(PlainLevel(), "Dark: Hall?"));
        f.WriteSettings("[Murkmaps]\nSaveFormat=png\n");
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(level, true));
        ActionOf(w, "saveAction")->trigger();
        QCOMPARE(f.Desktop.CallsOf("save").last().Text, f.LevelFolder() + "/Dark_ Hall_.png");
        QCOMPARE(f.Desktop.SaveSelectedFilter, QStringLiteral("Portable Network Graphic (*.png)"));
        // Switches the list from level names to file names; the second proposal then comes from
        // map00007 and needs no replacing.
        ActionOf(w, "showFileNamesAction")->trigger();
        ActionOf(w, "saveAction")->trigger();
        QCOMPARE(f.Desktop.CallsOf("save").last().Text, f.LevelFolder() + "/map00007.png");
    }

    // Save writes what is on screen at its zoom; "Save and Copy at 1x" keeps one pixel a subtile.
    void saveTakesTheZoomOnScreen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("actualSize");
        QTest::addColumn<QSize>("size");
        // At zoom 3 a level of 40 x 30 slabs is 40 * 3 * 3 = 360 by 30 * 3 * 3 = 270 pixels, and
        // at 1x 120 by 90. The pixels are compared exactly, which the lossy JPEG could not meet.
        for (const char* name : {"z.png", "z.gif", "z.webp", "z.bmp"}) {
            QTest::addRow("%s at the zoom", name) << QString(name) << false << QSize(360, 270);
            QTest::addRow("%s at 1x", name) << QString(name) << true << QSize(120, 90);
        }
    }

    void saveTakesTheZoomOnScreen() {
        QFETCH(QString, name);
        QFETCH(bool, actualSize);
        QFETCH(QSize, size);
        WindowFixture f;
        gg::test::TempDir out;
        const QString level = f.Level("map", FlashLevel(40, 30));
        // Both variants show the map at zoom 3 and differ only in SaveAtActualSize, so a
        // difference in size can come from that setting alone.
        f.WriteSettings(actualSize ? "[Murkmaps]\nFitToWindow=0\nZoom=3\nSaveAtActualSize=1\n"
                                   : "[Murkmaps]\nFitToWindow=0\nZoom=3\n");
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(level, true));
        QCOMPARE(w.Zoom(), 3);
        const QImage view = MapShot(w);
        f.Desktop.SaveAnswers << PathIn(out, name);
        ActionOf(w, "saveAction")->trigger();
        // An animated file is judged by its first frame; the name's ending picks the reader.
        const QImage picture = name.endsWith(".gif")    ? ReadGif(PathIn(out, name)).Frames.first()
                               : name.endsWith(".webp") ? ReadWebp(PathIn(out, name)).Frames.first()
                                                        : ReadStill(PathIn(out, name));
        QCOMPARE(picture.size(), size);
        // Each subtile a block of the zoom's size; the neutral rooms in the first frame's colour.
        const int scale = size.width() / 120;
        // Looks at the last column of the red room's first subtile. At scale 3 this is pixel (182,
        // 180) and at scale 1 pixel (60, 60). If the enlarging were off by a pixel, the block's
        // edge would show another colour.
        QCOMPARE(PixelAt(picture, 20 * 3 * scale + scale - 1, 20 * 3 * scale), RedRoom);
        QCOMPARE(PixelAt(picture, size.width() - 1, size.height() - 1), PixelAt(view, 119, 89));
    }

    // Save Selected Maps is in the File menu, and Save with several levels selected saves each.
    void saveWithSeveralSelectedSavesThemAll() {
        WindowFixture f;
        gg::test::TempDir out;
        const QString first = f.Level("a", PlainLevel(40, 30));
        f.Level("b", PlainLevel(50, 50));
        f.Level("c", PlainLevel(60, 60));
        MainWindow& w = f.Start();
        QVERIFY(ActionOf(w, "saveSelectedAction")->associatedObjects().contains(Part<QMenu>(w, "fileMenu")));
        QVERIFY(w.LoadLevel(first, true));
        // Loading has selected row 0 and this adds row 2, so "a" and "c" are selected and "b"
        // between them must not be written.
        SelectRow(w, 2);
        f.Desktop.FolderAnswers << Text(out.Path());
        f.Desktop.Calls.clear();
        // The key press below goes to the level list, which needs an active window and the focus
        // for the shortcut to be found as it is in real use.
        w.activateWindow();
        LevelListView(w)->setFocus();
        QTest::keyClick(LevelListView(w), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Asked(f.Desktop), QStringLiteral("folder: Save Selected Maps | information: Gloomglass"));
        // Both pictures are GIFs because the batch commands write that type until PNG is chosen.
        QCOMPARE(FilesIn(out), QStringList({"a.gif", "c.gif"}));
        // One level selected: Save asks for its file.
        LevelListView(w)->clearSelection();
        // With the old selection cleared, row 1 is the only one. No answer is queued for the file
        // dialog, so it is recorded and cancelled.
        SelectRow(w, 1);
        f.Desktop.Calls.clear();
        QTest::keyClick(LevelListView(w), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(Asked(f.Desktop), QStringLiteral("save: Save"));
    }

    void stillPicturesShowNeutralRoomsWhite_data() {
        // The rows in capitals and mixed case require that the extension is matched without regard
        // to case. The test also requires that the file keeps the name exactly as typed.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("png") << "map.png" << QByteArray("png");
        QTest::newRow("bmp") << "map.bmp" << QByteArray("bmp");
        QTest::newRow("jpg") << "map.jpg" << QByteArray("jpeg");
        QTest::newRow("jpe") << "map.jpe" << QByteArray("jpeg");
        QTest::newRow("jfif") << "map.jfif" << QByteArray("jpeg");
        QTest::newRow("png in capitals") << "MAP.PNG" << QByteArray("png");
        QTest::newRow("jpeg in mixed case") << "map.JPeg" << QByteArray("jpeg");
    }

    void stillPicturesShowNeutralRoomsWhite() {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        WindowFixture f;
        gg::test::TempDir out;
        const QString level = f.Level("map00001", FlashLevel());
        MainWindow& w = f.Start();
        // The view is left in a flash colour on purpose: a command that copied the screen as it
        // stands would write that colour instead of White.
        ShowFlashing(w, level);
        const QImage view = MapShot(w);
        f.Desktop.SaveAnswers << PathIn(out, name);
        ActionOf(w, "saveAction")->trigger();

        QCOMPARE(FilesIn(out), QStringList{name});
        QByteArray written;
        const QImage picture = ReadStill(PathIn(out, name), &written);
        QCOMPARE(written, format);
        QCOMPARE(picture.size(), QSize(300, 180));
        // PNG and BMP lose nothing and are compared exactly; JPEG goes through Near.
        const bool exact = format != "jpeg";
        auto same = [&](gg::Rgb a, gg::Rgb b) { return exact ? a == b : Near(a, b); };
        QVERIFY(same(Slab(picture, 10, 10), White));
        QVERIFY(same(Slab(picture, 11, 10), White));
        QVERIFY(same(Slab(picture, 20, 20), RedRoom));

        QVERIFY(same(Slab(picture, 40, 40), Locked));
        // Last row and column of the view as well.
        QVERIFY(same(PixelAt(picture, 299, 179), PixelAt(view, 299, 179)));
        // The view itself keeps flashing.
        QVERIFY(FlashTimer(w)->isActive());
        QVERIFY(f.Desktop.CallsOf("error").isEmpty());
    }

    void animationsShowOnlyVisibleFlashingRooms_data() {
        // The frames column holds 4, one per flash phase, when a neutral room is both visible and
        // flashing, and 1 when any condition for it is missing. The blue filter, 1, hides the
        // neutral rooms, while the neutral player's own filter shows them.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("flash");
        QTest::addColumn<bool>("neutralRooms");
        QTest::addColumn<int>("filter");
        QTest::addColumn<int>("frames");
        for (const char* name : {"map.gif", "map.webp"})
            QTest::addRow("%s, %s", "flashing", name) << QString(name) << true << true << gg::AllPlayers << 4;
        for (const char* name : {"map.gif", "map.webp"})
            QTest::addRow("%s, %s", "flash option off", name)
                << QString(name) << false << true << gg::AllPlayers << 1;
        for (const char* name : {"map.gif", "map.webp"})
            QTest::addRow("%s, %s", "no neutral room", name)
                << QString(name) << true << false << gg::AllPlayers << 1;
        for (const char* name : {"map.gif", "map.webp"})
            QTest::addRow("%s, %s", "rooms hidden by the filter", name)
                << QString(name) << true << true << 1 << 1;
        for (const char* name : {"map.gif", "map.webp"})
            QTest::addRow("%s, %s", "neutral player\'s view", name)
                << QString(name) << true << true << gg::NeutralPlayer << 4;
    }

    void animationsShowOnlyVisibleFlashingRooms() {
        QFETCH(QString, name);
        QFETCH(bool, flash);
        QFETCH(bool, neutralRooms);
        QFETCH(int, filter);
        QFETCH(int, frames);
        WindowFixture f;
        gg::test::TempDir out;
        const QString level = f.Level("map", neutralRooms ? FlashLevel() : PlainLevel(100, 60));
        MainWindow& w = f.Start();
        // The options start in their defaults, flashing on and no player chosen, so an action is
        // triggered only where the row departs from them.
        if (!flash) ActionOf(w, "flashNeutralRoomsAction")->trigger();
        if (filter == 1) ActionOf(w, "bluePlayerAction")->trigger();
        if (filter == gg::NeutralPlayer) ActionOf(w, "neutralPlayerAction")->trigger();
        QVERIFY(w.LoadLevel(level, true));
        const QImage view = MapShot(w);
        f.Desktop.SaveAnswers << PathIn(out, name);
        ActionOf(w, "saveAction")->trigger();

        const Gif gif = name.endsWith(".gif") ? ReadGif(PathIn(out, name)) : ReadWebp(PathIn(out, name));
        // A picture in which nothing flashes must be a single frame, not four equal ones.
        QCOMPARE(gif.Frames.size(), frames);
        QVERIFY(gif.LoopsForever);
        // The comparison with the view samples pixels in steps of 7 down and 5 across. Neither
        // step is a multiple of 3, so the samples move through the rows and columns within a slab
        // instead of hitting the same subtile each time.
        for (int k = 0; k < gif.Frames.size(); ++k) {
            const QImage& frame = gif.Frames[k];
            QCOMPARE(frame.size(), QSize(300, 180));
            if (frames == 4) {
                // Phase order, never the resting white.
                QCOMPARE(Slab(frame, 10, 10), gg::FlashColour(k));
                QCOMPARE(Slab(frame, 11, 10), gg::FlashColour(k));
            } else if (neutralRooms) {
                // In a single frame the neutral room is either at rest, hence White, or left out
                // by the blue filter. The level without neutral rooms has plain earth here and is
                // not looked at.
                QCOMPARE(Slab(frame, 10, 10), filter == 1 ? Hidden : White);
            }
            // Everything but the neutral rooms is the view.
            for (int y = 0; y < 180; y += 7)
                for (int x = 0; x < 300; x += 5)
                    if (!(y / 3 == 10 && (x / 3 == 10 || x / 3 == 11)))
                        QCOMPARE(PixelAt(frame, x, y), PixelAt(view, x, y));
        }
    }

    void compressedLevelSavesTheNotice() {
        WindowFixture f;
        gg::test::TempDir out;
        // 85 x 85 slabs make 255 x 255 pixels, the same size as the notice. A save that wrongly
        // drew the earlier level would therefore pass a size check, and only the comparison of
        // whole pictures finds it.
        const QString level = f.Level("map", FlashLevel(85, 85));
        WriteCompressed(f.Levels / "packed.slb");
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(level, true));
        QVERIFY(w.LoadLevel(f.LevelFolder() + "/packed.slb", true));
        const QImage notice = MapShot(w);
        QCOMPARE(notice.size(), QSize(255, 255));

        // The two answers are taken in order, one by each Save below.
        f.Desktop.SaveAnswers << PathIn(out, "c.png") << PathIn(out, "c.gif");
        ActionOf(w, "saveAction")->trigger();
        ActionOf(w, "saveAction")->trigger();
        // The grids still hold the earlier level: none of its neutral rooms may show.
        QCOMPARE(ReadStill(PathIn(out, "c.png")), notice);
        const Gif gif = ReadGif(PathIn(out, "c.gif"));
        // The earlier level would flash in four frames; one frame shows that its neutral rooms
        // were not counted.
        QCOMPARE(gif.Frames.size(), 1);
        QCOMPARE(gif.Frames[0], notice);
        QVERIFY(!FlashTimer(w)->isActive());
        QCOMPARE(MapShot(w), notice);
    }

    void nameWithoutPictureExtensionWritesNothing_data() {
        // Only what follows the last dot counts, so "map.png.txt" is a .txt. This differs from a
        // name with no extension, which takes one from the chosen type.
        QTest::addColumn<QString>("name");
        QTest::newRow("unknown extension") << "map.tga";
        QTest::newRow("extension before another") << "map.png.txt";
    }

    void nameWithoutPictureExtensionWritesNothing() {
        QFETCH(QString, name);
        WindowFixture f;
        gg::test::TempDir out;
        const QString level = f.Level("map", FlashLevel());
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(level, true));
        f.Desktop.SaveAnswers << PathIn(out, name);
        ActionOf(w, "saveAction")->trigger();
        QVERIFY(FilesIn(out).isEmpty());
        const auto errors = f.Desktop.CallsOf("error");
        QCOMPARE(errors.size(), 1);
        // The message has to name the file asked for as well as the extensions that would have
        // been accepted.
        QVERIFY(errors[0].Text.contains(PathIn(out, name)));
        for (const char* extension : {".bmp", ".png", ".jpg", ".jpeg", ".jpe", ".jfif", ".gif"})
            QVERIFY2(errors[0].Text.contains(QLatin1String(extension)), extension);
        // The flashing must go on after a refused save too, not only after a successful one.
        QVERIFY(FlashTimer(w)->isActive());
    }

    void failedWriteIsReportedAndKeepsTheOldPicture() {
        WindowFixture f;
        gg::test::TempDir out;
        const QString level = f.Level("map", FlashLevel());
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(level, true));
        // A folder of the picture's name cannot be replaced by a file.
        QVERIFY(QDir(Text(out.Path())).mkdir("map.png"));
        f.Desktop.SaveAnswers << PathIn(out, "map.png");
        ActionOf(w, "saveAction")->trigger();
        const auto errors = f.Desktop.CallsOf("error");
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors[0].Text.contains(PathIn(out, "map.png")));
        QVERIFY(QFileInfo(PathIn(out, "map.png")).isDir());
        // FilesIn lists hidden entries as well, so the folder alone in the list means that the
        // failed save cleaned up after itself.
        QCOMPARE(FilesIn(out), QStringList{"map.png"}); // no temporary file left behind
    }

    // Every command with a dialog stands the flashing still while it runs; Copy leaves it alone.
    void commandsPauseTheFlashing_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("runningAfter");
        // Three commands in four situations make twelve rows. runningAfter is false where the
        // timer was already idle before the command: a pause must bring back the earlier state and
        // not simply start the timer.
        for (const char* command : {"saveAction", "saveAllAction", "saveSelectedAction"}) {
            QTest::addRow("%s, flashing", command) << command << "flashing" << true;
            QTest::addRow("%s, flash option off", command) << command << "option off" << false;
            QTest::addRow("%s, compressed level", command) << command << "compressed" << false;
            QTest::addRow("%s, cancelled", command) << command << "cancelled" << true;
        }
    }

    void commandsPauseTheFlashing() {
        QFETCH(QString, command);
        QFETCH(QString, situation);
        QFETCH(bool, runningAfter);
        WindowFixture f;
        gg::test::TempDir out;
        const QString level = f.Level("map", FlashLevel());
        WriteCompressed(f.Levels / "packed.slb");
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(level, true));
        if (situation == "option off") ActionOf(w, "flashNeutralRoomsAction")->trigger();
        if (situation == "compressed") QVERIFY(w.LoadLevel(f.LevelFolder() + "/packed.slb", true));
        // Checks the starting state, without which the comparison after the command would prove
        // little.
        QCOMPARE(FlashTimer(w)->isActive(), situation == "flashing" || situation == "cancelled");
        // Both queues are filled because the command varies: Save takes a file name, the two batch
        // commands take a folder. In the cancelled rows both stay empty.
        if (situation != "cancelled") {
            f.Desktop.SaveAnswers << PathIn(out, "map.png");
            f.Desktop.FolderAnswers << Text(out.Path());
        }
        // A list and not a single flag, because one command can open several dialogs, such as the
        // folder dialog and the closing summary; the timer's state is noted on each call of the
        // hook.
        QList<bool> runningWhileOpen;
        f.Desktop.WhileOpen = [&] { runningWhileOpen << FlashTimer(w)->isActive(); };
        auto* action = w.findChild<QAction*>(command);
        QVERIFY(action);
        action->trigger();
        // If no dialog had opened, the next check would pass on an empty list.
        QVERIFY(!runningWhileOpen.isEmpty());
        QVERIFY(!runningWhileOpen.contains(true));
        QCOMPARE(FlashTimer(w)->isActive(), runningAfter);
        if (situation == "cancelled") QVERIFY(FilesIn(out).isEmpty());
        QVERIFY(f.Desktop.CallsOf("error").isEmpty());
    }

    void saveAllWritesEveryLevelNamedAfterItsFile_data() {
        QTest::addColumn<bool>("png");
        QTest::newRow("png") << true;
        QTest::newRow("gif") << false;
    }

    void saveAllWritesEveryLevelNamedAfterItsFile() {
        QFETCH(bool, png);
        WindowFixture f;
        gg::test::TempDir out;
        f.Level("map00001", FlashLevel());
        // The second level is the one loaded, so a Save All that began at the level on screen
        // would miss map00001.
        const QString second = f.Level("map00002", PlainLevel());
        WriteCompressed(f.Levels / "map00003.slb");
        f.Level("map00004", PlainLevel(40, 30));
        MainWindow& w = f.Start();
        ActionOf(w, "showFileNamesAction")->trigger();
        if (png) ActionOf(w, "batchPngAction")->trigger();
        // With flashing off on screen, the GIF of map00001 must still have its four frames,
        // checked below.
        ActionOf(w, "flashNeutralRoomsAction")->trigger(); // batch pictures do not follow the flash option
        QVERIFY(w.LoadLevel(second, true));
        f.Desktop.FolderAnswers << Text(out.Path());
        f.Desktop.Calls.clear(); // only what the command asks
        ActionOf(w, "saveAllAction")->trigger();

        const auto folders = f.Desktop.CallsOf("folder");
        QCOMPARE(folders.size(), 1);
        QCOMPARE(folders[0].Title, QStringLiteral("Save All"));
        // The folder dialog starts in the folder of the levels, not in the one where the pictures
        // end up.
        QCOMPARE(folders[0].Text, f.LevelFolder());
        const QString ext = png ? ".png" : ".gif";
        // The compressed level is passed over, and the closing summary says so.
        QCOMPARE(FilesIn(out), QStringList({"map00001" + ext, "map00002" + ext, "map00004" + ext}));
        QCOMPARE(Asked(f.Desktop), QStringLiteral("folder: Save All | information: Gloomglass"));
        // Four levels were made, one of them compressed, which leaves three written and one
        // skipped.
        QCOMPARE(f.Desktop.CallsOf("information")[0].Text,
                 "Pictures written to \"" + Text(out.Path()) + "\": 3.\nCompressed levels skipped: 1.");
        if (png) {
            const QImage first = ReadStill(PathIn(out, "map00001.png"));
            QCOMPARE(first.size(), QSize(300, 180));
            QCOMPARE(Slab(first, 10, 10), White);
            QCOMPARE(Slab(first, 40, 40), Locked);
            // Each level keeps its own size: 40 x 30 slabs give 120 x 90, whatever level is on
            // screen.
            QCOMPARE(ReadStill(PathIn(out, "map00004.png")).size(), QSize(120, 90));
        } else {
            const Gif first = ReadGif(PathIn(out, "map00001.gif"));
            QCOMPARE(first.Frames.size(), 4);
            for (int k = 0; k < 4; ++k)
                QCOMPARE(Slab(first.Frames[k], 10, 10), gg::FlashColour(k));
            QCOMPARE(ReadGif(PathIn(out, "map00002.gif")).Frames.size(), 1);
        }
    }

    void saveAllAsksBeforeReplacingWhenTold_data() {
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("automatically overwrite") << true;
        QTest::newRow("ask") << false;
    }

    void saveAllAsksBeforeReplacingWhenTold() {
        QFETCH(bool, overwrite);
        WindowFixture f;
        gg::test::TempDir out;
        const QString first = f.Level("a", FlashLevel());
        f.Level("b", PlainLevel());
        f.Level("c", PlainLevel());
        // The old files hold plain text, so reading them as a GIF afterwards can only succeed if
        // they were replaced. There is none for "c", which must be written without a question.
        gg::test::WriteText(out / "a.gif", "old a");
        gg::test::WriteText(out / "b.gif", "old b");
        // Asking is the default; a settings file of older days may say to overwrite.
        if (overwrite) f.WriteSettings("[Murkmaps]\nBatchOverwrite=1\n");
        MainWindow& w = f.Start();
        ActionOf(w, "showFileNamesAction")->trigger();
        QVERIFY(w.LoadLevel(first, true));
        f.Desktop.FolderAnswers << Text(out.Path());
        // Yes for a.gif, then No for b.gif. In the overwrite row nothing is asked and both answers
        // stay unused.
        f.Desktop.QuestionAnswers << true << false;
        ActionOf(w, "saveAllAction")->trigger();

        const auto questions = f.Desktop.CallsOf("question");
        if (overwrite) {
            QVERIFY(questions.isEmpty());
            QCOMPARE(ReadGif(PathIn(out, "b.gif")).Frames.size(), 1);
        } else {
            QCOMPARE(questions.size(), 2);
            QCOMPARE(questions[0].Title, PathIn(out, "a.gif"));
            QCOMPARE(questions[0].Text, "Overwrite file \"" + PathIn(out, "a.gif") + "\"?");
            QCOMPARE(questions[1].Title, PathIn(out, "b.gif"));
            QCOMPARE(Bytes(PathIn(out, "b.gif")), QByteArray("old b")); // No keeps it
            // "a" was replaced and "c" is new, which makes two written; "b" is the one kept. A No
            // skips that level only and the run goes on.
            QCOMPARE(f.Desktop.CallsOf("information").last().Text,
                     "Pictures written to \"" + Text(out.Path()) + "\": 2.\nExisting pictures kept: 1.");
        }
        QCOMPARE(ReadGif(PathIn(out, "a.gif")).Frames.size(), 4);
        QCOMPARE(ReadGif(PathIn(out, "c.gif")).Frames.size(), 1);
    }

    void saveAllWithNamesShownUsesSafeNames() {
        WindowFixture f;
        gg::test::TempDir out, selected;
        // Each character that is unfit for a file name becomes one underscore and the blanks stay,
        // so this name turns into "Dark_Hall_ _One__Two_": the pair in the middle comes from the
        // closing quote and the slash.
        const QString first = f.Level("a", Named(PlainLevel(), "Dark\\Hall: \"One\"/Two?"));
        f.Level("b", Named(PlainLevel(85, 85), "Twin"));
        f.Level("c", Named(PlainLevel(100, 60), "Twin"));
        // Differs from the two levels before it only in letter case. File systems that ignore case
        // would take both names for the same file.
        f.Level("d", Named(PlainLevel(50, 50), "twin"));
        // This level has no name of its own, so its picture is called after its file.
        f.Level("e", PlainLevel(40, 30));
        MainWindow& w = f.Start();
        ActionOf(w, "batchPngAction")->trigger();
        QVERIFY(w.LoadLevel(first, true));
        QCOMPARE(w.Levels().NamesRead(), 5);
        QCOMPARE(w.Levels().Name(0), QStringLiteral("Dark\\Hall: \"One\"/Two?"));
        // Left from an earlier run, as it were: the one name that exists before the command and so
        // the one that may ask.
        gg::test::WriteText(out / "Twin.png", "older");
        f.Desktop.FolderAnswers << Text(out.Path());
        f.Desktop.QuestionAnswers << true;
        // Saved while the names are read again: the last level's name is not read yet.
        std::function<void()> saveAtFourNames = [&] {
            // Saves at exactly four names and queues itself again below that. If the count has
            // already passed four it stops without saving, and the file list below fails instead
            // of the test hanging.
            if (w.Levels().NamesRead() == 4)
                ActionOf(w, "saveAllAction")->trigger();
            else if (w.Levels().NamesRead() < 4)
                RunAfterRounds(0, saveAtFourNames);
        };
        // The first check has to be queued before the names are read again: the reading is
        // finished when the next call returns, so afterwards there would be no moment with four
        // names.
        RunAfterRounds(0, saveAtFourNames);
        w.ReadLevelNamesAgain();
        QCOMPARE(w.Levels().NamesRead(), 5);

        // Levels of one name (letter case aside) keep apart: the first keeps it, the later
        // ones are numbered. Only the picture of an earlier run asks.
        QCOMPARE(FilesIn(out), QStringList({"Dark_Hall_ _One__Two_.png", "Twin (2).png", "Twin.png", "e.png",
                                            "twin (3).png"}));
        const auto questions = f.Desktop.CallsOf("question");
        // "Twin (2)" and "twin (3)" get numbers because of levels in the same run, and that
        // happens without a question.
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions[0].Title, PathIn(out, "Twin.png"));
        // The levels have different sizes so that the pictures can be told apart. 85 x 85 slabs
        // give 255 x 255, so "b" kept the bare name; 100 x 60 is "c" and 50 x 50 is "d".
        QCOMPARE(ReadStill(PathIn(out, "Twin.png")).size(), QSize(255, 255));
        QCOMPARE(ReadStill(PathIn(out, "Twin (2).png")).size(), QSize(300, 180));
        QCOMPARE(ReadStill(PathIn(out, "twin (3).png")).size(), QSize(150, 150));
        QCOMPARE(ReadStill(PathIn(out, "e.png")).size(), QSize(120, 90));

        // Save Selected Maps numbers within its own selection.
        LevelListView(w)->clearSelection();
        // Rows 2 and 3 are "c" and "d". With "b" outside the selection, "c" now gets the bare name
        // and "d" the number 2 instead of 3.
        SelectRow(w, 2);
        SelectRow(w, 3);
        f.Desktop.FolderAnswers << Text(selected.Path());
        ActionOf(w, "saveSelectedAction")->trigger();
        QCOMPARE(FilesIn(selected), QStringList({"Twin.png", "twin (2).png"}));
        QCOMPARE(ReadStill(PathIn(selected, "Twin.png")).size(), QSize(300, 180));
        QCOMPARE(ReadStill(PathIn(selected, "twin (2).png")).size(), QSize(150, 150));
    }

    void saveAllStopsAtTheFirstError_data() {
        // The named column is a file the message must mention besides the level and the picture:
        // the missing b.own in one row, the picture that cannot be written in the other.
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("named");
        QTest::newRow("level file missing") << "no own"
                                            << "b.own";
        QTest::newRow("picture cannot be written") << "folder in the way"
                                                   << "b.png";
    }

    void saveAllStopsAtTheFirstError() {
        QFETCH(QString, problem);
        QFETCH(QString, named);
        WindowFixture f;
        gg::test::TempDir out;
        const QString first = f.Level("a", PlainLevel());
        f.Level("b", PlainLevel());
        f.Level("c", PlainLevel());
        // The .own file is removed after the level was written, so the level still stands in the
        // list and fails only when it is read.
        if (problem == "no own") gg::fs::remove(f.Levels / "b.own");
        if (problem == "folder in the way") QVERIFY(QDir(Text(out.Path())).mkdir("b.png"));
        // With overwriting on, no question comes up about the b.png that already exists, and the
        // run goes straight on to the failing write.
        f.WriteSettings("[Murkmaps]\nBatchOverwrite=1\n");
        MainWindow& w = f.Start();
        ActionOf(w, "showFileNamesAction")->trigger();
        ActionOf(w, "batchPngAction")->trigger();
        QVERIFY(w.LoadLevel(first, true));
        f.Desktop.FolderAnswers << Text(out.Path());
        ActionOf(w, "saveAllAction")->trigger();

        const auto errors = f.Desktop.CallsOf("error");
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors[0].Text.contains(f.LevelFolder() + "/b.slb"));
        QVERIFY(errors[0].Text.contains(PathIn(out, "b.png")));
        QVERIFY(errors[0].Text.contains(named));
        // Written before the error stays; the levels after it are not saved.
        QVERIFY(!ReadStill(PathIn(out, "a.png")).isNull());
        // "c" could be saved without trouble, so its absence shows that the run ended at "b".
        QVERIFY(!QFileInfo::exists(PathIn(out, "c.png")));
        // With b.own missing only a.png is there, so no half-made b.png remains. In the other row
        // the folder b.png is the second entry.
        QCOMPARE(FilesIn(out).size(), problem == "no own" ? 1 : 2);
    }

    void saveAllLeavesTheLevelOnScreenAlone() {
        WindowFixture f;
        gg::test::TempDir out;
        const QString shown = f.Level("a", FlashLevel());
        // The same map with its door unlocked by a .tngfx.
        gg::test::LevelSpec fx = FlashLevel();
        // The locked door of the base level is removed so that the unlocked one from the .tngfx is
        // the only door on the slab.
        fx.Things.clear();
        fx.TngFx = "[thing0]\nThingType=\"Door\"\nSubtileX=[121,0]\nSubtileY=[121,0]\nDoorLocked=0\n";
        f.Level("b", fx);
        MainWindow& w = f.Start();
        // Without flashing the view shows its resting colours, which makes it comparable pixel for
        // pixel with a still picture and with a later shot.
        ActionOf(w, "flashNeutralRoomsAction")->trigger();
        ActionOf(w, "batchPngAction")->trigger();
        ActionOf(w, "redPlayerAction")->trigger();
        QVERIFY(w.LoadLevel(shown, true));
        const QImage before = MapShot(w);
        // This is a copy on purpose. A reference would follow whatever the batch did to the shown
        // level, and the comparison below would then hold the model against itself.
        const gg::LevelModel model = w.Shown().Model();
        f.Desktop.FolderAnswers << Text(out.Path());
        ActionOf(w, "saveAllAction")->trigger();

        // Batch pictures follow the player filter but bring their own doors.
        const QImage b = ReadStill(PathIn(out, "b.png"));
        // Level "a" has the same slab with a locked door, so Unlocked can only come from b's own
        // things.
        QCOMPARE(Slab(b, 40, 40), Unlocked);
        // Under the red filter the neutral room is left out of the batch picture too.
        QCOMPARE(Slab(b, 10, 10), Hidden);
        QCOMPARE(ReadStill(PathIn(out, "a.png")), before);
        const gg::LevelModel& after = w.Shown().Model();
        QVERIFY(after.HasTngFx == model.HasTngFx && after.TngFxFileName == model.TngFxFileName);
        QCOMPARE(after.ThingList.size(), model.ThingList.size());
        QVERIFY(after.SlabMap == model.SlabMap && after.OwnerMap == model.OwnerMap);
        // Choosing red again keeps the filter and draws the map from the level's data. Had the
        // batch left b's doors behind, the old picture on screen could hide it until now; the door
        // would come out Unlocked here.
        ActionOf(w, "redPlayerAction")->trigger(); // drawn afresh
        const QImage again = MapShot(w);
        QCOMPARE(again, before);
        QCOMPARE(Slab(again, 40, 40), Locked);
    }

    void saveAllOnAFolderWithoutLevelsWritesNothing() {
        WindowFixture f;
        gg::test::TempDir out;
        MainWindow& w = f.Start();
        QCOMPARE(w.Levels().Count(), 0);
        // An answer is ready, so a command that ran after all would have a folder to write to and
        // would be noticed.
        f.Desktop.FolderAnswers << Text(out.Path());
        f.Desktop.Calls.clear(); // only what the command asks
        // Nothing to save: the command is off and asks nothing.
        QVERIFY(!ActionOf(w, "saveAllAction")->isEnabled());
        // Qt ignores a trigger on a disabled action, so no call reaches the desktop.
        ActionOf(w, "saveAllAction")->trigger();
        QVERIFY(FilesIn(out).isEmpty());
        QCOMPARE(Asked(f.Desktop), QString());
    }

    void saveSelectedWritesTheSelectionOnly_data() {
        QTest::addColumn<bool>("fileNames");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QStringList>("written");
        // The rows of the list count from 0, so {0, 2} means "a" and "c". The last row covers an
        // empty selection: the folder is still asked for, but nothing is written and no summary
        // follows.
        QTest::newRow("names shown") << false << QList<int>{0, 2} << QStringList{"Name a.png", "Name c.png"};
        QTest::newRow("files shown") << true << QList<int>{1, 2} << QStringList{"b.png", "c.png"};
        QTest::newRow("nothing selected") << false << QList<int>{} << QStringList{};
    }

    void saveSelectedWritesTheSelectionOnly() {
        QFETCH(bool, fileNames);
        QFETCH(QList<int>, rows);
        QFETCH(QStringList, written);
        WindowFixture f;
        gg::test::TempDir out;
        const QString first = f.Level("a", Named(PlainLevel(), "Name a"));
        f.Level("b", Named(PlainLevel(), "Name b"));
        // The only level of another size, 300 x 180 against 255 x 255, which lets the size check
        // at the end recognise it.
        f.Level("c", Named(PlainLevel(100, 60), "Name c"));
        // With Automatically Overwrite on, existing pictures are replaced without a question.
        gg::test::WriteText(out / "Name c.png", "old");
        // Two old files, one for each way of naming. A row replaces at most one of them and the
        // other has to stay as it was listed.
        gg::test::WriteText(out / "c.png", "old");
        MainWindow& w = f.Start();
        if (fileNames) ActionOf(w, "showFileNamesAction")->trigger();
        ActionOf(w, "batchPngAction")->trigger();
        ActionOf(w, "batchOverwriteAction")->trigger();
        QVERIFY(w.LoadLevel(first, true));
        LevelListView(w)->clearSelection();
        // Loading selected the first level, so the selection was cleared above; otherwise "a"
        // would be written in rows that do not list it.
        for (int row : rows)
            SelectRow(w, row);
        f.Desktop.FolderAnswers << Text(out.Path());
        f.Desktop.Calls.clear(); // only what the command asks
        ActionOf(w, "saveSelectedAction")->trigger();

        const auto folders = f.Desktop.CallsOf("folder");
        QCOMPARE(folders.size(), 1);
        QCOMPARE(folders[0].Text, f.LevelFolder());
        // No question, no error; the summary when there was something to save.
        QCOMPARE(Asked(f.Desktop),
                 rows.isEmpty() ? QStringLiteral("folder: Save Selected Maps")
                                : QStringLiteral("folder: Save Selected Maps | information: Gloomglass"));
        // The folder must hold the written pictures plus the old files, each counted once. Sorting
        // a QStringList respects case just as FilesIn does, so the two lists can be compared
        // directly.
        QStringList expected = written;
        for (const char* old : {"Name c.png", "c.png"})
            if (!expected.contains(old)) expected << old;
        expected.sort();
        QCOMPARE(FilesIn(out), expected);
        // Reading the size also proves the replacement: a file still holding the text "old" would
        // give a null image.
        for (const QString& name : written)
            QCOMPARE(ReadStill(PathIn(out, name)).size(),
                     name.startsWith(fileNames ? "c" : "Name c") ? QSize(300, 180) : QSize(255, 255));
    }

    void copyPutsTheStillViewOnTheClipboard() {
        WindowFixture f;
        const QString level = f.Level("map", FlashLevel());
        MainWindow& w = f.Start();
        ShowFlashing(w, level);
        const QImage view = MapShot(w);
        // Emptied first, so that an image left by something else cannot pass for the copy.
        QGuiApplication::clipboard()->clear();
        // Through the shortcut, with the focus on the level list.
        w.activateWindow();
        LevelListView(w)->setFocus();
        f.Desktop.Calls.clear(); // only what the command asks
        QTest::keyClick(LevelListView(w), Qt::Key_C, Qt::ControlModifier);
        // The clipboard may hand the image back in another pixel format, hence the conversion
        // before the pixels are compared.
        const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB888);
        QCOMPARE(copied.size(), QSize(300, 180));
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 300; ++x) {
                // The two neutral slabs cover columns 30 to 35 of rows 30 to 32. They are caught
                // in a flash colour in the view but must be White in the copy; any other pixel is
                // the same in both.
                const bool neutral = y / 3 == 10 && (x / 3 == 10 || x / 3 == 11);
                QCOMPARE(PixelAt(copied, x, y), neutral ? White : PixelAt(view, x, y));
            }
        QVERIFY(FlashTimer(w)->isActive());
        // Copy asks nothing and reports nothing, neither before nor after.
        QCOMPARE(Asked(f.Desktop), QString());
    }
};

// SavingTest is declared in this .cpp only, so callers get it as a QObject, which is enough for Qt
// Test, and own it. The .moc include has to follow the class, since the generated code for its
// Q_OBJECT needs the full definition.
std::unique_ptr<QObject> MakeSavingTest() {
    return std::make_unique<SavingTest>();
}

#include "saving_test.moc"
