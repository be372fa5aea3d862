#pragma once
// Words for things: the read-out under the map lists the things on a slab, for example
// "Dungeon Heart (Red)", "Wizard, level 4 (White)", "Hero Gate 2". The texts are English; the
// window passes its translation, which gets each English text (see ThingTexts) before use.
#include "things.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gg {

using Translate = std::function<std::string(const char* english)>;

// The display name of a model: the standard creatures, traps and doors, the dungeon heart, hero
// gates and special boxes have words of their own; other models show their code name.
std::string ThingName(const Thing& thing, const ThingNames& names, const Translate& tr);
// One entry of the read-out: name, the class's own facts and the owner.
std::string ThingText(const Thing& thing, const ThingNames& names, const Translate& tr);
// The English word for the effect of a special box of this model code name ("Reveal Map" for
// SPECBOX_REVMAP), or nullptr for a box without one of its own.
const char* SpecialBoxEffect(std::string_view code);
std::string ActionPointText(const ActionPoint& point, const Translate& tr);

// The entries of the things and action points on slab (sx, sy), in file order.
std::vector<std::string> ThingsOnSlabText(const std::vector<Thing>& things,
                                          const std::vector<ActionPoint>& points, const ThingNames& names,
                                          int sx, int sy, const Translate& tr);

// Every English text the functions above can ask to translate.
std::vector<const char*> ThingTexts();

} // namespace gg
