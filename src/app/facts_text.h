#pragma once
// The facts of a level in the interface language: in one line under the map, and whole in a
// few lines for tooltips. One formatter gives both, so a fact the core adds shows in each.
#include "level_facts.h"

#include <QString>

enum class FactsLayout {
    Line,    // the level on screen, under the map: the counts, the author and the warnings
    Tooltip, // a level of the list: its size, the counts per owner, every .lof detail and the warnings
};

QString FormatFacts(const gg::LevelFacts& facts, FactsLayout layout);
