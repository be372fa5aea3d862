#pragma once
#include "export_options.h"

#include <iosfwd>

namespace gg::cli {

// The page language of --lang, or else the first of the system's languages that is English,
// Japanese or French with a catalogue; "en" otherwise. Installs the catalogue of the captions.
std::string InstallPageLanguage(const std::string& requested, std::ostream& err);

// gloomglass-export --gallery: returns the exit status (0 every level drawn or compressed, 1 any failed).
int RunGallery(const Options& options, std::ostream& out, std::ostream& err, bool progress);

} // namespace gg::cli
