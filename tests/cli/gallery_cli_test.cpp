// gloomglass-export --gallery: options, output and exit status (the page itself is tested in a browser).
#include "export_options.h"
#include "export_process.h"
#include "fixtures.h"

#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

namespace gg {
namespace {

using test::Export;
using test::ExportRun;
using test::TempDir;

TEST(CliGallery, OptionsAndExitStatus) {
    // With --gallery, --fit and --scale may stand together, which a plain export refuses: the
    // scale is for the full pictures, the fit for the thumbnails.
    auto parsed = cli::ParseOptions({"--gallery", "web", "--fit", "128", "--scale", "2", "--lang",
                                     "fr_FR.UTF-8", "--background", "101010", "in"});
    ASSERT_TRUE(parsed.Parsed) << parsed.Error;
    EXPECT_EQ(parsed.Parsed->Gallery, "web");
    // Only the language part of the locale is kept.
    EXPECT_EQ(parsed.Parsed->PageLanguage, "fr");
    EXPECT_EQ(parsed.Parsed->Fit, 128);
    EXPECT_EQ(parsed.Parsed->Scale, 2);
    // An empty folder name, the two listing modes, -o, an unknown page language, and --lang
    // without --gallery are refused. Each list has at least three elements, which the failure
    // message relies on.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--gallery", "", "in"},
                                                {"--gallery", "web", "--list", "in"},
                                                {"--gallery", "web", "--names", "in"},
                                                {"--gallery", "web", "-o", "x", "in"},
                                                {"--gallery", "web", "--lang", "de", "in"},
                                                {"--lang", "fr", "in"}})
        EXPECT_FALSE(cli::ParseOptions(bad).Parsed) << bad[0] << " " << bad[1] << " " << bad[2];

    TempDir in, out;
    test::LevelSpec layout;
    layout.Width = 20;
    layout.Height = 10;
    test::WriteLevel(in / "map00001", layout);
    // WriteLevel makes a whole level and returns the path of its .slb, which is then overwritten
    // with just these three bytes, so that the exporter takes it for a compressed file.
    test::WriteBytes(test::WriteLevel(in / "map00002", layout), {'R', 'N', 'C'});
    const fs::path web = out / "web";
    ExportRun ok = Export({"--gallery", web.string(), "--scale", "2", in.Path().string()});
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(ok.out, (web / "index.html").string() + "\n");
    // A compressed level is reported and skipped, yet the run still counts as a success.
    EXPECT_EQ(ok.err, (in / "map00002.slb").string() + ": compressed, no picture\n");
    // 20 x 10 slabs at 3 pixels each and scale 2 make 120 x 60.
    EXPECT_EQ(QImage(QString::fromStdString((web / "maps/1/map00001.png").string())).size(), QSize(120, 60));
    // No --fit was given, so this is the default thumbnail size.
    EXPECT_EQ(QImage(QString::fromStdString((web / "thumbs/1/map00001.png").string())).size(),
              QSize(256, 256));

    // Two failures in one run, a level without its owner file and an input that does not exist.
    // Both must be reported, so the exporter may not stop at the first.
    fs::remove(in / "map00001.own");
    ExportRun failed = Export({"--gallery", web.string(), in.Path().string(), (in / "nothing.slb").string()});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("map00001.own"), std::string::npos) << failed.err;
    EXPECT_NE(failed.err.find("nothing.slb: no such file"), std::string::npos) << failed.err;
    EXPECT_TRUE(fs::exists(web / "index.html")); // the page still lists what there is

    // A name source that exists but cannot be read is a failure too (reading /proc/self/mem
    // fails for root as well); the level keeps its picture under "Unknown name".
    fs::remove_all(in / "map00001.slb");
    fs::create_symlink("/proc/self/mem", in / "map00002.lif");
    // Puts a drawable level back over the three bytes written earlier, so that a picture can be
    // made and only the name source fails.
    test::WriteLevel(in / "map00002", layout);
    ExportRun unnamed = Export({"-q", "--gallery", web.string(), in.Path().string()});
    EXPECT_EQ(unnamed.status, 1);
    // Searching backwards from position 0 can match only at the very start, so the message must
    // open with the level's path; the name file may come later in it.
    EXPECT_EQ(unnamed.err.rfind((in / "map00002.slb").string() + ": ", 0), 0u) << unnamed.err;
    EXPECT_NE(unnamed.err.find("map00002.lif"), std::string::npos) << unnamed.err;
    EXPECT_TRUE(fs::exists(web / "thumbs/1/map00002.png"));

    EXPECT_NE(Export({"--help"}).out.find("--gallery DIR"), std::string::npos);
}

TEST(CliGallery, CaptionsInTheSystemLanguageWithoutLang) {
    TempDir in, out;
    test::LevelSpec layout;
    test::WriteLevel(in / "map00001", layout);
    // German is no page language. As a --lang value it is refused, but as the system's language it
    // falls back to English.
    for (const auto& [locale, lang] :
         {std::pair{"fr_FR.UTF-8", "fr"}, {"ja_JP.UTF-8", "ja"}, {"de_DE.UTF-8", "en"}}) {
        // The process is run by hand here because Export takes no environment.
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
        // LC_ALL overrides LANG and the other LC_ variables, but LANGUAGE can still steer the
        // choice of language, so a value from the tester's own session has to go.
        environment.remove(QStringLiteral("LANGUAGE"));
        process.setProcessEnvironment(environment);
        // A folder for each language, so that the page read below cannot be left from the run
        // before.
        const fs::path web = out / lang;
        process.start(GLOOMGLASS_EXPORT_BIN,
                      {QStringLiteral("-q"), QStringLiteral("--gallery"),
                       QString::fromStdString(web.string()), QString::fromStdString(in.Path().string())});
        // The exit code and the page mean something only once the process has ended.
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        auto bytes = test::ReadBytes(web / "index.html");
        const std::string page(bytes.begin(), bytes.end());
        EXPECT_NE(page.find(std::string("<html lang=\"") + lang + "\">"), std::string::npos) << locale;
    }
}

} // namespace
} // namespace gg
