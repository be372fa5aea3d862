// The web page's intake of outside files: a file is taken exactly when its name is a plain name,
// and once mounted it reads back under that name, below the folder.
#include "file_intake.h"
#include "fuzz_input.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gg;
    static const fs::path root = "/fuzz-intake/levels";
    auto pieces = fuzz::Pieces(data, size, 3);
    web::FileIntake intake(root);
    const auto* first = reinterpret_cast<const std::uint8_t*>(pieces[1].data());
    const bool taken = intake.Add(pieces[0], first, pieces[1].size()).empty();
    std::optional<std::string> name = CleanEntryPath(pieces[0]);
    // A plain name too deep for a folder in memory is refused as well.
    if (name &&
        static_cast<std::size_t>(std::count(name->begin(), name->end(), '/')) >= MemoryFolder::MaxDepth)
        name.reset();
    if (taken != name.has_value()) __builtin_trap();
    // A second file whose name runs through the first, or is a folder of it, is refused.
    const bool second = intake.Add(pieces[2], first, 0).empty();
    intake.Finish();
    if (taken) {
        const fs::path file = root / *name;
        if (!FindMount(file) || ReadWholeFile(file) != fuzz::AsBytes(pieces[1])) {
            const std::optional<std::string> other = CleanEntryPath(pieces[2]);
            // Replaced by the second file of the same name, which is empty.
            if (!(second && other == name && ReadWholeFile(file).empty())) __builtin_trap();
        }
    }
    UnmountFolder(root);
    return 0;
}
