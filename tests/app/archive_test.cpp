// Packs in archives in the window: opened through File > Open Archive, dropped and given on the
// command line; a level folder picked among several and remembered; the path line and title;
// saving; and the archive file followed when it changes.
#include "app_paths.h"
#include "archive_writer.h"
#include "window_fixture.h"

#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace {

using gg::test::ArchiveItem;
using gg::test::ArchiveKind;

// A campaign of two level folders, "campgns/tale" and "levels/pack", in the archive `file`;
// the pack's level is `width` slabs wide.
void WriteCampaign(const gg::fs::path& file, int width) {
    gg::test::TempDir dir;
    gg::test::LevelSpec layout;
    layout.Width = width;
    layout.Height = 20;
    layout.Kind = [](int, int) { return std::uint8_t{2}; };
    gg::fs::create_directories(dir / "levels/pack");
    gg::fs::create_directories(dir / "campgns/tale");
    gg::test::WriteLevel(dir / "levels/pack/map00001", layout);
    gg::test::WriteLevel(dir / "campgns/tale/map00002", layout);
    gg::test::WriteText(dir / "levels/pack/map00001.lif", "1, Buried Hall\n");
    gg::test::WriteArchive(file, ArchiveKind::Zip, gg::test::FolderItems(dir.Path(), ""));
}

class ArchiveTest : public QObject {
    Q_OBJECT
private slots:
    void openPickShowSaveAndRemember() {
        WindowFixture f;
        const gg::fs::path zip = ToPath(f.LevelFolder()) / "Campaign.zip";
        WriteCampaign(zip, 30);
        f.WriteSettings("[Murkmaps]\nFitToWindow=0\n"); // the map at 1x, as the window used to start
        MainWindow& w = f.Start();
        f.Desktop.OpenAnswers << Text(zip);
        f.Desktop.ItemAnswers << QStringLiteral("levels/pack");
        ActionOf(w, "openArchiveAction")->trigger();

        QCOMPARE(f.Desktop.Items,
                 (QStringList{QStringLiteral("campgns/tale"), QStringLiteral("levels/pack")}));
        QCOMPARE(w.Levels().Count(), 1);
        QCOMPARE(w.Shown().Path(), Text(zip / "levels/pack/map00001.slb"));
        QCOMPARE(w.Shown().Model().MapWidth, 30);
        QCOMPARE(w.Levels().Name(0), QStringLiteral("Buried Hall"));
        QCOMPARE(Label(w, "levelPathLabel")->text(),
                 QStringLiteral("Campaign.zip › levels/pack/map00001.slb"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Buried Hall — Campaign.zip › levels/pack — Gloomglass"));
        QVERIFY(f.Desktop.CallsOf("error").isEmpty());

        // Saving writes the picture to disk, as for a level of a folder.
        const QString picture = Text(f.Program.Path() / "map.png");
        f.Desktop.SaveAnswers << picture;
        ActionOf(w, "saveAction")->trigger();
        QCOMPARE(QImage(picture).size(), QSize(90, 60));

        // Opened again (here from the command line of a new window), the folder picked last is offered first.
        QVERIFY(f.Setting("ArchiveFolders").has_value());
        WindowFixture again;
        again.WriteSettings(f.SettingsText());
        again.Desktop.ItemAnswers << QStringLiteral("campgns/tale");
        MainWindow& v = again.Start({Text(zip)});
        QCOMPARE(again.Desktop.ItemSelected, 1);
        QCOMPARE(v.Shown().Path(), Text(zip / "campgns/tale/map00002.slb"));
    }

    void aChangedArchiveIsReadAgain() {
        WindowFixture f;
        const gg::fs::path zip = ToPath(f.LevelFolder()) / "one.zip";
        gg::test::TempDir dir;
        gg::test::LevelSpec layout;
        layout.Width = 25;
        gg::test::WriteLevel(dir / "map00001", layout);
        gg::test::WriteArchive(zip, ArchiveKind::Zip, gg::test::FolderItems(dir.Path(), ""));
        MainWindow& w = f.Start();
        // Open takes an archive as well as a level.
        f.Desktop.OpenAnswers << Text(zip);
        ActionOf(w, "openAction")->trigger();
        QCOMPARE(w.Shown().Model().MapWidth, 25);
        w.OpenDropped({Text(zip)}); // dropped: one level folder, nothing to pick
        QVERIFY(f.Desktop.CallsOf("item").isEmpty());
        QCOMPARE(w.Shown().Model().MapWidth, 25);
        QCOMPARE(w.windowTitle(), QStringLiteral("one.zip — Gloomglass")); // a level without a name

        layout.Width = 40;
        gg::test::WriteLevel(dir / "map00001", layout);
        gg::test::WriteLevel(dir / "map00002", layout);
        gg::test::WriteArchive(zip, ArchiveKind::Zip, gg::test::FolderItems(dir.Path(), ""));
        QTRY_COMPARE_WITH_TIMEOUT(w.Shown().Model().MapWidth, 40, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(w.Levels().Count(), 2, 5000);
    }

    void troublesAreReportedAndTheWindowKeepsWorking() {
        WindowFixture f;
        const QString level = f.Level("map00001");
        const gg::fs::path zip = ToPath(f.LevelFolder()) / "odd.zip";
        std::vector<ArchiveItem> items{{"../escape.slb", "x"}, {"readme.txt", "no levels"}};
        gg::test::WriteArchive(zip, ArchiveKind::Zip, items);
        MainWindow& w = f.Start();
        QVERIFY(w.LoadLevel(level, true));
        QVERIFY(!w.OpenArchiveFile(Text(zip)));
        const auto errors = f.Desktop.CallsOf("error");
        QCOMPARE(errors.size(), 2);
        QVERIFY(errors[0].Text.contains(
            QStringLiteral("../escape.slb: a name that leaves the archive's folder")));
        QCOMPARE(errors[1].Text, QStringLiteral("odd.zip holds no level files."));
        QCOMPARE(w.Shown().Path(), level); // the level on screen stays
        QCOMPARE(w.windowTitle(), "Unknown name — " + QFileInfo(level).dir().dirName() + " — Gloomglass");
    }
};

} // namespace

std::unique_ptr<QObject> MakeArchiveTest() {
    return std::make_unique<ArchiveTest>();
}

#include "archive_test.moc"
