// Runs every GUI test class of the main window on one application object.
// "app_tests ClassName [Qt Test options]" runs one class; "app_tests --list-classes" names them
// (ctest makes one entry of each).
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

std::unique_ptr<QObject> MakeStartupTest();
std::unique_ptr<QObject> MakeOptionsTest();
std::unique_ptr<QObject> MakeLevelListTest();
std::unique_ptr<QObject> MakeLoadingTest();
std::unique_ptr<QObject> MakeMapViewTest();
std::unique_ptr<QObject> MakeNamesTest();
std::unique_ptr<QObject> MakeSavingTest();
std::unique_ptr<QObject> MakeGalleryTest();
std::unique_ptr<QObject> MakeLanguageTest();
std::unique_ptr<QObject> MakeBadInputTest();
std::unique_ptr<QObject> MakeComfortTest();
std::unique_ptr<QObject> MakeOverviewTest();
std::unique_ptr<QObject> MakeThingsTest();
std::unique_ptr<QObject> MakeScriptPanelTest();
std::unique_ptr<QObject> MakeGameContentTest();
std::unique_ptr<QObject> MakePlainTextTest();
std::unique_ptr<QObject> MakeFreshStateTest();
std::unique_ptr<QObject> MakeKeyboardTest();
std::unique_ptr<QObject> MakeArchiveTest();

int main(int argc, char** argv) {
    // The windows start in the system's interface language: make it one without a catalogue, so
    // that the tests see English whatever the machine is set to.
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
    // Settings that go to the user's configuration folder go to a folder of the test run's own.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Gloomglass"));
    std::vector<std::unique_ptr<QObject>> tests;
    tests.push_back(MakeStartupTest());
    tests.push_back(MakeOptionsTest());
    tests.push_back(MakeLevelListTest());
    tests.push_back(MakeLoadingTest());
    tests.push_back(MakeMapViewTest());
    tests.push_back(MakeNamesTest());
    tests.push_back(MakeSavingTest());
    tests.push_back(MakeGalleryTest());
    tests.push_back(MakeLanguageTest());
    tests.push_back(MakeBadInputTest());
    tests.push_back(MakeComfortTest());
    tests.push_back(MakeOverviewTest());
    tests.push_back(MakeThingsTest());
    tests.push_back(MakeScriptPanelTest());
    tests.push_back(MakeGameContentTest());
    tests.push_back(MakePlainTextTest());
    tests.push_back(MakeFreshStateTest());
    tests.push_back(MakeKeyboardTest());
    tests.push_back(MakeArchiveTest());

    std::vector<char*> args(argv, argv + argc);
    const char* only = nullptr;
    if (args.size() > 1 && args[1][0] != '-') {
        only = args[1];
        args.erase(args.begin() + 1);
    }
    if (args.size() > 1 && std::strcmp(args[1], "--list-classes") == 0) {
        for (auto& test : tests)
            std::printf("%s\n", test->metaObject()->className());
        return 0;
    }
    int failed = 0;
    bool ran = false;
    for (auto& test : tests) {
        if (only && std::strcmp(test->metaObject()->className(), only) != 0) continue;
        ran = true;
        failed += QTest::qExec(test.get(), static_cast<int>(args.size()), args.data());
    }
    // A class name that matches nothing must not pass as an empty run.
    if (!ran && only) std::fprintf(stderr, "app_tests: no test class named %s\n", only);
    return ran && failed == 0 ? 0 : 1;
}
