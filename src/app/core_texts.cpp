/*
 * Holds the English source texts in one fixed table and hands out a view of it. Nothing is
 * translated here: QT_TRANSLATE_NOOP leaves each text as it is and only marks it for Qt's
 * extraction tool, so the running program gets plain English strings. A text serves as its own key
 * when it is looked up, so an entry has to match the English wording asked for letter by letter,
 * capitals and blanks included.
 */
#include "core_texts.h"

#include <QtGlobal>
#include <array>

namespace {

// The array's length is deduced from its entries, so a text can be added or dropped without a
// count to keep in step. Players and slab kinds form one flat list with no marker between them.
constexpr std::array Texts = {
    // Players; "Unknown" also names slab kind 15 and kinds beyond the known ones.
    QT_TRANSLATE_NOOP("largeprevunit", "Red"),
    QT_TRANSLATE_NOOP("largeprevunit", "Blue"),
    QT_TRANSLATE_NOOP("largeprevunit", "Green"),
    QT_TRANSLATE_NOOP("largeprevunit", "Yellow"),
    QT_TRANSLATE_NOOP("largeprevunit", "White"),
    QT_TRANSLATE_NOOP("largeprevunit", "Neutral"),
    QT_TRANSLATE_NOOP("largeprevunit", "Purple"),
    QT_TRANSLATE_NOOP("largeprevunit", "Black"),
    QT_TRANSLATE_NOOP("largeprevunit", "Orange"),
    QT_TRANSLATE_NOOP("largeprevunit", "Unknown"),
    // Slab kinds.
    QT_TRANSLATE_NOOP("largeprevunit", "Impenetrable Rock"),
    QT_TRANSLATE_NOOP("largeprevunit", "Gold Seam"),
    QT_TRANSLATE_NOOP("largeprevunit", "Gem Seam"),
    QT_TRANSLATE_NOOP("largeprevunit", "Earth"),
    QT_TRANSLATE_NOOP("largeprevunit", "Reinforced Wall"),
    QT_TRANSLATE_NOOP("largeprevunit", "Room Wall"),
    QT_TRANSLATE_NOOP("largeprevunit", "Damaged Wall"),
    QT_TRANSLATE_NOOP("largeprevunit", "Lava"),
    QT_TRANSLATE_NOOP("largeprevunit", "Water"),
    QT_TRANSLATE_NOOP("largeprevunit", "Dirt Path"),
    QT_TRANSLATE_NOOP("largeprevunit", "Claimed Path"),
    QT_TRANSLATE_NOOP("largeprevunit", "Purple Path"),
    QT_TRANSLATE_NOOP("largeprevunit", "Treasure Room"),
    QT_TRANSLATE_NOOP("largeprevunit", "Lair"),
    QT_TRANSLATE_NOOP("largeprevunit", "Hatchery"),
    QT_TRANSLATE_NOOP("largeprevunit", "Training Room"),
    QT_TRANSLATE_NOOP("largeprevunit", "Library"),
    QT_TRANSLATE_NOOP("largeprevunit", "Bridge"),
    QT_TRANSLATE_NOOP("largeprevunit", "Guard Post"),
    QT_TRANSLATE_NOOP("largeprevunit", "Workshop"),
    QT_TRANSLATE_NOOP("largeprevunit", "Prison"),
    QT_TRANSLATE_NOOP("largeprevunit", "Torture Chamber"),
    QT_TRANSLATE_NOOP("largeprevunit", "Temple"),
    QT_TRANSLATE_NOOP("largeprevunit", "Barracks"),
    QT_TRANSLATE_NOOP("largeprevunit", "Graveyard"),
    QT_TRANSLATE_NOOP("largeprevunit", "Scavenger Room"),
    QT_TRANSLATE_NOOP("largeprevunit", "Portal"),
    QT_TRANSLATE_NOOP("largeprevunit", "Dungeon Heart"),
    QT_TRANSLATE_NOOP("largeprevunit", "Wooden Door"),
    QT_TRANSLATE_NOOP("largeprevunit", "Braced Door"),
    QT_TRANSLATE_NOOP("largeprevunit", "Iron Door"),
    QT_TRANSLATE_NOOP("largeprevunit", "Magic Door"),
    QT_TRANSLATE_NOOP("largeprevunit", "Slab 50"),
    QT_TRANSLATE_NOOP("largeprevunit", "Secret Door"),
    QT_TRANSLATE_NOOP("largeprevunit", "Bedrock"),
    QT_TRANSLATE_NOOP("largeprevunit", "Midas Door"),
    QT_TRANSLATE_NOOP("largeprevunit", "Dense Gold Seam"),
};

} // namespace

// The span points into the constant table itself, so nothing is copied and it stays valid for the
// whole run.
std::span<const char* const> CoreTexts() {
    return Texts;
}
