// File → Export Gallery: the folder dialog through the desktop, the page and its pictures, the
// interface language of its captions, and cancelling from the progress dialog.
#include "app_paths.h"
#include "window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QImageReader>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

namespace {

// The name goes into the .lof text unescaped, so a test can pass markup characters and see what
// the page makes of them. Every slab gets the same kind; only size and name tell these levels
// apart.
gg::test::LevelSpec NamedLevel(int width, int height, const std::string& name) {
    gg::test::LevelSpec layout;
    layout.Width = width;
    layout.Height = height;
    layout.Kind = [](int, int) { return std::uint8_t{2}; };
    layout.LofExtra = "NAME_TEXT = " + name + "\n";
    return layout;
}

// Gives an empty string when the page can't be opened, so a missing index.html fails the caller's
// contains() checks rather than stopping here.
QString Page(const gg::fs::path& folder) {
    QFile file(FromPath(folder / "index.html"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Each test builds its own window and output folder. Folder answers are queued before the export
// is triggered, because trigger() returns only once the command is over.
class GalleryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QuietOffscreenWarnings(); }

    // Four levels cover the cases: a name needing HTML escapes, a full-size map, a compressed .slb
    // and a level without its .own file. All are on disk before the window starts.
    void exportsTheLevelFolder() {
        WindowFixture f;
        gg::test::TempDir out;
        const QString first = f.Level("map00001", NamedLevel(40, 30, "Fen & <Fire>"));
        f.Level("map00002", NamedLevel(85, 85, "Second"));
        WriteCompressed(f.Levels / "map00003.slb");
        f.Level("map00004", NamedLevel(10, 10, "Ownerless"));
        gg::fs::remove(f.Levels / "map00004.own");
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(first, true));
        QCOMPARE(Caption(ActionOf(w, "exportGalleryAction")->text()), QStringLiteral("Export Gallery\u2026"));
        ActionOf(w, "batchPngAction")->trigger();
        f.Desktop.FolderAnswers << Text(out.Path() / "web");
        // Drops whatever the batch command recorded, so the counts below are the gallery export's
        // alone.
        f.Desktop.Calls.clear();
        ActionOf(w, "exportGalleryAction")->trigger();

        const auto folders = f.Desktop.CallsOf("folder");
        QCOMPARE(folders.size(), 1);
        QCOMPARE(folders[0].Title, QStringLiteral("Export Gallery"));
        QCOMPARE(folders[0].Text, f.LevelFolder());
        const QString page = Page(out / "web");
        QVERIFY(page.contains(QStringLiteral("<html lang=\"en\">")));
        QVERIFY(page.contains(QStringLiteral("<h3>Fen &amp; &lt;Fire&gt;</h3>")));
        QVERIFY(page.contains(QStringLiteral("<h3>Second</h3>")));
        QVERIFY(page.contains(QStringLiteral("Compressed: no picture")));
        // Three pixels a slab: 40 x 30 slabs give 120 x 90. The 85 x 85 map would come to 255 that
        // way, yet its thumbnail must be 256 square.
        QCOMPARE(QImageReader(FromPath(out / "web/maps/1/map00001.png")).size(), QSize(120, 90));
        QCOMPARE(QImageReader(FromPath(out / "web/thumbs/1/map00002.png")).size(), QSize(256, 256));
        QVERIFY(f.Desktop.CallsOf("information").isEmpty()); // a gallery with a gap is no plain success
        const auto told = f.Desktop.CallsOf("warning");
        QCOMPARE(told.size(), 1);
        QVERIFY(told[0].Text.contains(QDir::toNativeSeparators(FromPath(out / "web" / "index.html"))));
        QVERIFY(told[0].Text.contains(QStringLiteral("Levels that could not be read: 1.")));
        QVERIFY(FlashTimer(w)->isActive()); // the flashing goes on after the command

        // A cancelled folder dialog writes nothing.
        f.Desktop.Calls.clear();
        // The first export used up the only queued answer, so this dialog comes back without a
        // folder. The single call is that dialog, with no message after it.
        ActionOf(w, "exportGalleryAction")->trigger();
        QCOMPARE(f.Desktop.Calls.size(), 1);
        QVERIFY(!gg::fs::exists(out / "index.html"));
    }

    void captionsFollowTheInterfaceLanguage() {
        WindowFixture f;
        gg::test::TempDir out;
        const QString level = f.Level("map00001", NamedLevel(10, 10, "One"));
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(level, true));
        ActionOf(w, "interfaceFrenchAction")->trigger();
        QCOMPARE(Caption(ActionOf(w, "exportGalleryAction")->text()),
                 QStringLiteral("Exporter une galerie\u2026"));
        f.Desktop.FolderAnswers << Text(out.Path());
        ActionOf(w, "exportGalleryAction")->trigger();
        const QString page = Page(out.Path());
        // The one level here is readable, so the export ends with an information message, not the
        // warning that a gap brings.
        QCOMPARE(f.Desktop.CallsOf("information").size(), 1);
        QVERIFY(page.contains(QStringLiteral("<html lang=\"fr\">")));
        QVERIFY(page.contains(QStringLiteral("<dt>Fichier</dt>")));
        // Back to English, the language in which the other tests expect their captions.
        ActionOf(w, "interfaceEnglishAction")->trigger();
    }

    void cancellingStopsBeforeThePage() {
        WindowFixture f;
        gg::test::TempDir out;
        // Sixty large maps keep the export busy long enough for the poll timer to catch its
        // progress dialog. Adding to 10000 keeps five digits in the names, map10001 to map10060.
        for (int i = 1; i <= 60; ++i)
            f.Level("map" + std::to_string(10000 + i), NamedLevel(170, 170, "L"));
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(f.LevelFolder() + "/map10001.slb", true));
        // Cancel as soon as the progress dialog is there.
        QTimer poll;
        bool cancelled = false;
        // The test itself is held inside trigger() during the export, so the cancel has to come
        // from a timer event handled while the export runs. The timer must therefore be started
        // before the trigger.
        connect(&poll, &QTimer::timeout, [&] {
            if (auto* dialog = w.findChild<QProgressDialog*>(QStringLiteral("galleryProgress"))) {
                dialog->cancel();
                cancelled = true;
            }
        });
        poll.start(1);
        f.Desktop.FolderAnswers << Text(out.Path());
        f.Desktop.Calls.clear();
        ActionOf(w, "exportGalleryAction")->trigger();
        // Proves the dialog was found and cancelled; without this, an export that never began
        // would also leave no page.
        QVERIFY(cancelled);
        QVERIFY(!gg::fs::exists(out / "index.html"));
        QCOMPARE(f.Desktop.Calls.size(), 1); // the folder dialog only: no message after a cancel
        QVERIFY(FlashTimer(w)->isActive());
    }
};

// Hands the test out as a plain QObject, so callers need no declaration of the class, which exists
// only in this source file.
std::unique_ptr<QObject> MakeGalleryTest() {
    return std::make_unique<GalleryTest>();
}

#include "gallery_test.moc"
