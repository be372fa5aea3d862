#pragma once
// The English texts the core hands to the window: slab kind and player names, and the words for
// things. They are translated
// where they are shown, in the "CoreTexts" context; this list lets the catalogues cover them.
#include <span>

std::span<const char* const> CoreTexts();
