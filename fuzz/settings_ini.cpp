// The settings file: any text reads, and a value written reads back the same.
#include "ini.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gg;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    IniDocument ini(text);
    (void)ini.Value("Murkmaps", "GameDir");
    for (const auto& section : ini.Sections())
        (void)ini.Entries(section);
    // A plain value (no line breaks, no blanks at its ends) must survive a write and a reread.
    std::string value = "C:\\Games/dk " + std::to_string(size);
    ini.SetValue("Murkmaps", "GameDir", value);
    ini.SetValue("murkmaps", "FastPaint", "1");
    IniDocument again(ini.Text());
    if (again.Value("MURKMAPS", "gamedir") != value) __builtin_trap();
    if (again.Value("Murkmaps", "FastPaint") != "1") __builtin_trap();
    return 0;
}
