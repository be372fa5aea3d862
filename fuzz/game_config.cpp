// The game's configuration files that name thing models (objects.cfg, creature.cfg,
// trapdoor.cfg) and the .lof details, on any bytes.
#include "fuzz_input.h"
#include "level_facts.h"
#include "thing_names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gg;
    auto pieces = fuzz::Pieces(data, size, 4);
    // Starts each input from the built-in names, so what one input's files change does not reach
    // the next.
    ThingNames names = ThingNames::BuiltIn();
    names.ReadObjectsCfg(pieces[0]);
    names.ReadCreatureCfg(pieces[1]);
    names.ReadTrapDoorCfg(pieces[2]);
    // Samples models -1, 96, 193 and so on. Model -1 must have no name, and any name given out
    // must be found again in its class, though not necessarily at the same model.
    for (int cls : {thing_class::Object, thing_class::Creature, thing_class::Trap, thing_class::Door})
        for (int model = -1; model < ThingNames::MaxModels + 1; model += 97) {
            std::string name(names.ModelName(cls, model));
            if (model < 0 && !name.empty()) __builtin_trap();
            if (!name.empty() && !names.FindModel(cls, name)) __builtin_trap();
        }
    (void)names.IsCustomBox(133);
    LofDetails lof = ReadLofDetails(pieces[3]);
    // The author is cut from the text, so it can never be longer.
    if (lof.Author.size() > pieces[3].size()) __builtin_trap();
    return 0;
}
