#pragma once
// A level's script as the JSON object that gloomglass-export --info prints under "script", and
// the web page gives for the same level: one writer, so the two always agree.
#include "level_script.h"

#include <functional>
#include <string>
#include <string_view>

namespace gg {

// Turns quoted script text that is not UTF-8 into UTF-8 (the game's code page); may be empty,
// then such bytes become U+FFFD.
using QuotedTextDecoder = std::function<std::string(std::string_view)>;

// The object's text: file (the script's file name beside the level, or null), lua, version,
// findings, parties, arrivals, start_money, max_creatures, computer_players, pool, available,
// win, lose and objectives; error when the script could not be read.
std::string ScriptJson(const LevelScript& script, const QuotedTextDecoder& decode = {});

} // namespace gg
