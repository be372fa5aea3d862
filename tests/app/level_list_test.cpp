// The level list as a model: its rows, the two columns one view switches between, names filled
// one by one, and a fill that other levels overtake.
#include "level_list.h"
#include "window_fixture.h"

#include <QTest>

class LevelListTest : public QObject {
    Q_OBJECT
private slots:
    void rowsColumnsAndNames() {
        WindowFixture f;
        gg::test::LevelSpec named;
        named.LofExtra = "NAME_TEXT = Second\n";
        f.Level("b", named);
        f.Level("a");
        f.Level("C");
        LevelList list;
        const QString folder = f.LevelFolder();
        list.SetLevels(folder, LevelList::ListLevels(folder, false));
        QCOMPARE(list.FileNames(), (QStringList{"a.slb", "b.slb", "C.slb"}));
        QCOMPARE(list.rowCount(), 3);
        QCOMPARE(list.columnCount(), 2);
        QCOMPARE(list.RowOf(folder + "/b.slb"), 1);
        QCOMPARE(list.RowOf(folder + "/other/b.slb"), -1);
        QCOMPARE(list.RowOf(QString()), -1);
        QCOMPARE(list.FilePath(2), folder + "/C.slb");
        QCOMPARE(list.FilePath(3), QString());
        QCOMPARE(list.Name(1), QString()); // not read yet

        const LevelList::FillResult fill = list.FillNames(QString(), 0);
        QVERIFY(fill.Current);
        QCOMPARE(fill.FirstError, QString());
        QCOMPARE(list.NamesRead(), 3);
        QCOMPARE(list.index(1, LevelList::NameColumn).data().toString(), QStringLiteral("Second"));
        QCOMPARE(list.index(1, LevelList::FileColumn).data().toString(), QStringLiteral("b.slb"));
        QCOMPARE(list.index(0, LevelList::NameColumn).data().toString(), QStringLiteral("Unknown name"));

        // The same files again keep their names; other files lose them until the next fill.
        list.SetLevels(folder, list.FileNames());
        QCOMPARE(list.NamesRead(), 3);
        list.SetLevels(folder, QStringList{"b.slb", "a.slb"});
        QCOMPARE(list.NamesRead(), 0);
        QCOMPARE(list.Name(0), QString());
    }

    // Other levels listed while the names are read: the fill stops and leaves the list to them.
    void fillOvertakenByOtherLevels() {
        WindowFixture f;
        for (const char* name : {"map00001", "map00002", "map00003", "map00004"})
            f.Level(name);
        LevelList list;
        const QString folder = f.LevelFolder();
        list.SetLevels(folder, LevelList::ListLevels(folder, false));
        int namesWhenOvertaken = -1;
        RunAfterRounds(1, [&] {
            namesWhenOvertaken = list.NamesRead();
            list.SetLevels(folder, QStringList{"map00004.slb"});
        });
        const LevelList::FillResult fill = list.FillNames(QString(), 0);
        QVERIFY(!fill.Current);
        QVERIFY(namesWhenOvertaken > 0 && namesWhenOvertaken < 4);
        QCOMPARE(list.FileNames(), QStringList{"map00004.slb"});
        QCOMPARE(list.NamesRead(), 0);
    }
};

std::unique_ptr<QObject> MakeLevelListTest() {
    return std::make_unique<LevelListTest>();
}

#include "level_list_test.moc"
