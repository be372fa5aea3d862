// The web page's intake of outside file names: a name that is taken lies below the folder, and
// the file written for it is there.
#include "file_intake.h"
#include "fuzz_input.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gg;
    static const fs::path root = [] {
        char pattern[] = "/tmp/gg-fuzz-intake-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        return fs::path(pattern) / "levels";
    }();
    auto pieces = fuzz::Pieces(data, size, 2);
    const std::optional<fs::path> name = web::SafeRelativeName(pieces[0]);
    if (name) {
        if (name->empty() || name->is_absolute()) __builtin_trap();
        for (const fs::path& part : *name)
            if (part == ".." || part == "." || part.empty()) __builtin_trap();
    }
    web::FileIntake intake(root);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pieces[1].data());
    if (intake.Add(pieces[0], bytes, pieces[1].size()).empty()) {
        if (!name) __builtin_trap();
        const fs::path file = fs::weakly_canonical(root / *name);
        const fs::path base = fs::weakly_canonical(root);
        if (file.native().compare(0, base.native().size(), base.native()) != 0) __builtin_trap();
        if (ReadWholeFile(file) != fuzz::AsBytes(pieces[1])) __builtin_trap();
    }
    return 0;
}
