#pragma once
#include "export_options.h"

#include <iosfwd>

class InterfaceLanguage;

namespace gg::cli {

// The page language of --lang, or else the first of the system's languages that is English,
// Japanese or French with a catalogue; "en" otherwise. Switches `language` to it, which installs
// the captions' catalogue.
std::string InstallPageLanguage(InterfaceLanguage& language, const std::string& requested, std::ostream& err);

// gloomglass-export --gallery: returns the exit status (0 every level drawn or compressed, 1 any failed).
int RunGallery(const Options& options, std::ostream& out, std::ostream& err, bool progress);

} // namespace gg::cli
