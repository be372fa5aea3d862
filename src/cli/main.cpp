// gloomglass-export: map pictures of level files without a display.
#include "export_run.h"
#include "gallery_run.h"
#include "version.h"

#include <QCoreApplication>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    // Without TZ the C library looks at /etc/localtime again on every local-time conversion, as
    // the archive reader makes one for each entry's time: naming the same zone once spares that.
    if (!std::getenv("TZ")) ::setenv("TZ", ":/etc/localtime", 0);
    // Image format plugins (JPEG) are found through the application object.
    QCoreApplication app(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = gg::cli::ParseOptions(args);
    if (!parsed.Parsed) {
        std::cerr << "gloomglass-export: " << parsed.Error << "\n\n" << gg::cli::UsageText();
        return 2;
    }
    const auto& options = *parsed.Parsed;
    if (options.Help) {
        std::cout << gg::cli::UsageText();
        return 0;
    }
    if (options.Version) {
        std::cout << "gloomglass-export " GLOOMGLASS_VERSION "\n";
        return 0;
    }
    gg::SetFollowLinks(options.FollowLinks);
    gg::SetFollowLinksSwitch("--follow-links");
    // Only a game folder that was named: the working folder may hold anything.
    if (options.GameDirGiven) gg::AllowLinksWithin(options.GameDir);
    const bool progress = !options.Quiet && ::isatty(STDERR_FILENO);
    if (!options.Gallery.empty()) return gg::cli::RunGallery(options, std::cout, std::cerr, progress);
    return gg::cli::RunExport(options, std::cout, std::cerr, progress);
}
