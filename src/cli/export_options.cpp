/*
 * Turns the command line into Options, or into the message of the first thing wrong with it, and
 * holds the help text. ParseOptions goes through the arguments once from left to right, splits
 * each option into its name and an attached value, and stores the result. Rules between options
 * are tested after that loop, so the order in which options are written does not matter to them.
 * Inputs are collected as given, without looking at what they name.
 */
#include "export_options.h"

#include "name_language.h"
#include "text_util.h"

#include <cctype>

#include <map>

namespace gg::cli {

// The limits and defaults here are plain text, not built from MaxScale, MinFitSize, MaxFitSize,
// DefaultArchiveLimit or DefaultArchiveEntryLimit, so changing one of those means editing this
// text too. The same goes for the lists of formats, players and languages that ParseOptions
// accepts. The literals join into one string, and each carries its own line break.
std::string UsageText() {
    return "Usage: gloomglass-export [OPTIONS] INPUT...\n"
           "Writes a picture of the map of every level given. INPUT is a .slb level file, a\n"
           "folder, whose .slb files are all exported, or an archive (zip, 7z, rar, tar, tar.gz,\n"
           "tar.bz2, tar.xz, tar.zst), read in memory and never unpacked, which stands for every\n"
           "folder inside it that holds .slb files.\n"
           "\n"
           "Options:\n"
           "  -o, --output DIR     folder for the pictures (created when missing; default: .)\n"
           "  -f, --format FMT     gif, png, webp, bmp or jpg (default: png); gif and webp show\n"
           "                       flashing neutral rooms as an animation\n"
           "  -p, --player WHO     all, red, blue, green, yellow, white, neutral, purple, black or\n"
           "                       orange: show the map as that player sees it (default: all)\n"
           "      --scale N        draw each pixel as an N x N block, 1 to 16 (default: 1)\n"
           "      --fit N          square pictures of N x N pixels, 16 to 4096: the map at the largest\n"
           "                       whole scale that fits, centred; a map too large for scale 1 is\n"
           "                       reduced (and said so on stderr)\n"
           "      --background RRGGBB\n"
           "                       colour around a fitted map, in hexadecimal (default: 000001)\n"
           "  -j, --jobs N         levels exported at the same time (default: one per processor)\n"
           "      --game-dir DIR   the game folder, for level names (default: .); may be an archive\n"
           "      --name-language CODE\n"
           "                       language of level names: ENG, FRE, GER, ITA, SPA, SWE, POL, DUT,\n"
           "                       JPN, CHI, CHT, RUS, CZE, KOR, UKR, POR, LAT, or AUTO to take it from\n"
           "                       keeperfx.cfg in the game folder (default: AUTO)\n"
           "      --names          name each picture after its level's name\n"
           "      --things         draw the things (creatures, traps, boxes, hearts, hero gates)\n"
           "                       and the action points over the map\n"
           "      --glyphs         with --things: in pictures of scale 3 or more (--scale, the scale\n"
           "                       of --fit, the gallery's thumbnails), each thing as the window\n"
           "                       draws it at that zoom, a glyph of its kind sized to the scale,\n"
           "                       instead of its 1x mark enlarged\n"
           "      --order ORDER    name or game: a folder's levels by file name, or in the game's\n"
           "                       order, the levels of its campaign's lists first (default: name)\n"
           "      --list           write no pictures; print PATH<TAB>SIZE<TAB>NAME per level\n"
           "      --gallery DIR    write DIR/index.html, a web page of the levels grouped by pack, with\n"
           "                       a full picture and a square thumbnail of each (--fit N sets the\n"
           "                       thumbnail size, default 256; --scale the full pictures)\n"
           "      --lang LANG      language of the gallery's captions: en, ja or fr (default: the\n"
           "                       system's language when it is one of these, else en)\n"
           "      --info           write no pictures; print each level's facts and things as one\n"
           "                       JSON object per line, its script's facts and faults included\n"
           "      --check          write no pictures; check the script of each level (mapNNNNN.txt\n"
           "                       beside its .slb) as the game reads it, against the level's map and\n"
           "                       configuration files; print each fault as\n"
           "                         PATH:LINE: error|warning: MESSAGE [kind]\n"
           "                       sorted by file then line, e.g.\n"
           "                         levels/map00001.txt:12: error: action point 9 is not on the map\n"
           "                         (command dropped) [missing-action-point]\n"
           "                       and one summary line per level on stderr. mapNNNNN.lua is noted,\n"
           "                       not read\n"
           "      --strict         a level read with warnings (damaged or oversized files, things\n"
           "                       off the map) counts as failed\n"
           "      --follow-links   read files that are links to files outside their folder, and\n"
           "                       write pictures through links, pipes and devices; without it\n"
           "                       such files are refused with an error naming them\n"
           "      --archive-limit SIZE\n"
           "                       the most an archive's files may hold uncompressed, in bytes or\n"
           "                       with K, M or G (powers of 1024; default: 1G); files past it are\n"
           "                       skipped and reported. Only an archive's level, name and\n"
           "                       configuration files are read, from its first 100000 entries\n"
           "  -q, --quiet          no progress line\n"
           "  -h, --help           show this help and exit\n"
           "      --version        show the version and exit\n"
           "\n"
           "Pictures are named after the level files, or with --names after the levels. When two\n"
           "levels of one run would share a picture (names compared without regard to case), the\n"
           "first keeps the name and later ones get \" (2)\", \" (3)\"... before the extension; each\n"
           "of these is reported as \"LEVEL: written as PICTURE\".\n"
           "\n"
           "Archives from strangers are read with care: entries named outside the archive's\n"
           "folder, links, devices and encrypted entries are skipped, each reported as\n"
           "\"ARCHIVE: ENTRY: why\"; a damaged archive gives what could be read before the damage.\n"
           "\n"
           "Each trouble with a level that still gives its picture (a short or oversized file, a\n"
           "thing off the map) is reported as \"LEVEL: warning: ...\"; --info lists them as\n"
           "\"warnings\". --list and the messages on stderr show the control characters of names,\n"
           "paths and messages as \\t, \\n, \\r and \\xHH (a backslash stays as it is). --info\n"
           "gives a path that is not valid UTF-8 an extra \"path_bytes\": its bytes in base64.\n"
           "\n"
           "Exit status: 0 when every level was written or skipped as compressed, 1 when any level\n"
           "failed (an unreadable name file, a folder without levels, any part of an archive that\n"
           "could not be read and, with --strict, a warning included), 2 for a usage error.\n"
           "With --check: 1 when any script has an error or a level or script cannot be read,\n"
           "else 0.\n";
}

namespace {

// The range is tested before the value is narrowed to int, so a huge number is refused rather than
// wrapped. With a `max` of 16, "16" gives 16 while "0" and "17" give nullopt. The lower bound is
// fixed at 1; --fit adds its own.
std::optional<int> PositiveNumber(const std::string& text, int max) {
    auto n = ParseWholeNumber(text);
    if (!n || *n < 1 || *n > max) return std::nullopt;
    return static_cast<int>(*n);
}

} // namespace

// An option written twice keeps its last value, as the branches simply assign. The first argument
// that cannot be understood ends the parse, even after --help: "--help --bogus" is an error,
// because --help just sets a field and the loop goes on.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    // Keys must be lower case: the value is lowered before the lookup, so "PNG" finds "png" and a
    // key with a capital would never match.
    static const std::map<std::string, PictureFormat> formats{{"gif", PictureFormat::Gif},
                                                              {"png", PictureFormat::Png},
                                                              {"bmp", PictureFormat::Bmp},
                                                              {"jpg", PictureFormat::Jpg},
                                                              {"webp", PictureFormat::Webp}};
    // The number goes into PlayerFilter as it is. "all" has -1, outside the 0 to 8 of the named
    // players, and the keys must be lower case as above.
    static const std::map<std::string, int> players{
        {"all", -1},  {"red", 0},     {"blue", 1},   {"green", 2}, {"yellow", 3},
        {"white", 4}, {"neutral", 5}, {"purple", 6}, {"black", 7}, {"orange", 8}};
    Options options;
    bool onlyInputs = false;
    // These remember that an option was written, which its value cannot tell: "--scale 1" asks for
    // the default scale and still conflicts with --fit.
    bool scaleGiven = false, backgroundGiven = false, outputGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A copy, since `arg` is cut down to the bare option name below while args[i] keeps the
        // spelling for messages.
        std::string arg = args[i];
        // An empty argument and a lone "-" count as inputs too. After "--" everything does, so "--
        // -x.slb" names a file that begins with a dash.
        if (onlyInputs || arg.empty() || arg == "-" || arg[0] != '-') {
            options.Inputs.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyInputs = true;
            continue;
        }
        // Empty and absent differ: "--output=" carries an empty value, which that option refuses,
        // while "--output" alone takes the next argument.
        std::optional<std::string> inlineValue;
        if (arg.rfind("--", 0) == 0) {
            // The first "=" splits, so "--output=a=b" gives the value "a=b". The value is taken
            // before `arg` is shortened, which would lose it.
            if (auto eq = arg.find('='); eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
            }
        } else if (arg.size() > 2) {
            // Whatever follows the letter is the value, an "=" included: "-j4" gives "4", but
            // "-f=png" gives "=png", which is no format. Short flags cannot be joined either:
            // "-qh" is -q with the value "h" and is refused.
            inlineValue = arg.substr(2); // -fpng
            arg = arg.substr(0, 2);
        }
        // Takes the next argument whatever it looks like, so "-o -q" writes to a folder named
        // "-q". It moves `i` on, so a branch must call it once, and after that args[i] may be the
        // value rather than the option.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };
        // By now `arg` is the name alone, so the message does not repeat a value.
        auto missing = [&] { return ParseResult{std::nullopt, "option " + arg + " needs a value"}; };

        // Options that take no value. One left out of this list would accept "--flag=x" and drop
        // the "x" without a word, so a new flag belongs here as well as in the chain below.
        const bool flag = arg == "-h" || arg == "--help" || arg == "--version" || arg == "-q" ||
                          arg == "--quiet" || arg == "--list" || arg == "--names" || arg == "--things" ||
                          arg == "--glyphs" || arg == "--info" || arg == "--strict" ||
                          arg == "--follow-links" || arg == "--check";
        // The whole argument is shown, such as "--list=yes", since the attached value is what
        // makes it unknown.
        if (flag && inlineValue) return {std::nullopt, "unknown option " + args[i]};
        if (arg == "-h" || arg == "--help") {
            options.Help = true;
        } else if (arg == "--version") {
            options.Version = true;
        } else if (arg == "-q" || arg == "--quiet") {
            options.Quiet = true;
        } else if (arg == "--list") {
            options.List = true;
        } else if (arg == "--names") {
            options.Names = true;
        } else if (arg == "--things") {
            options.Things = true;
        } else if (arg == "--glyphs") {
            options.Glyphs = true;
        } else if (arg == "--info") {
            options.Info = true;
        } else if (arg == "--check") {
            options.Check = true;
        } else if (arg == "--strict") {
            options.Strict = true;
        } else if (arg == "--follow-links") {
            options.FollowLinks = true;
        } else if (arg == "--game-dir") {
            auto v = value();
            if (!v) return missing();
            // An empty folder means the current one here, whereas --output and --gallery refuse
            // it.
            options.GameDir = v->empty() ? "." : *v;
            // Set whatever the value, so that "--game-dir ." can be told from the default.
            options.GameDirGiven = true;
        } else if (arg == "--name-language") {
            auto v = value();
            if (!v) return missing();
            std::string code = *v;
            // Upper case lets "eng" and "auto" through. The cast to unsigned char is needed
            // because std::toupper is undefined for negative values, which a plain char above 127
            // may be.
            for (char& c : code)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // The message quotes the value as typed, not its upper-case form. AUTO passes without
            // being looked up, as it is not one of the codes.
            if (code != "AUTO" && !LanguageFromCode(code))
                return {std::nullopt, "unknown name language \"" + *v + "\" (one of the 17 codes, or AUTO)"};
            options.NameLanguage = code;
        } else if (arg == "-o" || arg == "--output") {
            auto v = value();
            if (!v) return missing();
            if (v->empty()) return {std::nullopt, "the output folder must not be empty"};
            options.OutputDir = *v;
            outputGiven = true;
        } else if (arg == "-f" || arg == "--format") {
            auto v = value();
            if (!v) return missing();
            auto it = formats.find(AsciiLowerCopy(*v));
            if (it == formats.end())
                return {std::nullopt, "unknown format \"" + *v + "\" (gif, png, webp, bmp or jpg)"};
            options.Format = it->second;
        } else if (arg == "-p" || arg == "--player") {
            auto v = value();
            if (!v) return missing();
            auto it = players.find(AsciiLowerCopy(*v));
            if (it == players.end())
                return {std::nullopt, "unknown player \"" + *v +
                                          "\" (all, red, blue, green, yellow, white, neutral, purple, "
                                          "black or orange)"};
            options.PlayerFilter = it->second;
        } else if (arg == "--order") {
            auto v = value();
            if (!v) return missing();
            const std::string order = AsciiLowerCopy(*v);
            if (order != "name" && order != "game")
                return {std::nullopt, "unknown order \"" + *v + "\" (name or game)"};
            // Assigned from the comparison rather than just set to true, so a later "--order name"
            // undoes an earlier "--order game".
            options.GameOrder = order == "game";
        } else if (arg == "--archive-limit") {
            auto v = value();
            if (!v) return missing();
            // Units are powers of 1024, so "512M" stores 536870912 bytes.
            auto size = ParseSize(*v);
            if (!size) return {std::nullopt, "--archive-limit needs a size such as 512M or 2G"};
            options.ArchiveLimit = *size;
        } else if (arg == "--scale") {
            auto v = value();
            if (!v) return missing();
            auto n = PositiveNumber(*v, MaxScale);
            if (!n)
                return {std::nullopt, "--scale needs a whole number from 1 to " + std::to_string(MaxScale)};
            options.Scale = *n;
            scaleGiven = true;
        } else if (arg == "--fit") {
            auto v = value();
            if (!v) return missing();
            auto n = PositiveNumber(*v, MaxFitSize);
            // PositiveNumber keeps the value between 1 and MaxFitSize; the smallest size allowed
            // has to be tested here. `n` must be tested first, as it may be empty.
            if (!n || *n < MinFitSize)
                return {std::nullopt, "--fit needs a whole number from " + std::to_string(MinFitSize) +
                                          " to " + std::to_string(MaxFitSize)};
            options.Fit = *n;
        } else if (arg == "--background") {
            auto v = value();
            if (!v) return missing();
            auto colour = ParseRgbHex(*v);
            if (!colour)
                return {std::nullopt, "--background needs a colour RRGGBB in hexadecimal, such as 202020"};
            options.Background = *colour;
            backgroundGiven = true;
        } else if (arg == "--gallery") {
            auto v = value();
            if (!v) return missing();
            // The checks after the loop take a non-empty Gallery as the sign that --gallery was
            // given, so an empty folder would switch the gallery off unnoticed.
            if (v->empty()) return {std::nullopt, "the gallery folder must not be empty"};
            options.Gallery = *v;
        } else if (arg == "--lang") {
            auto v = value();
            if (!v) return missing();
            // Keeps what comes before the first separator, so a locale name works: "fr_FR.UTF-8"
            // gives "fr". Without a separator the search returns npos and substr keeps the whole
            // text.
            std::string code = AsciiLowerCopy(v->substr(0, v->find_first_of("_-.@")));
            if (code != "en" && code != "ja" && code != "fr")
                return {std::nullopt, "unknown page language \"" + *v + "\" (en, ja or fr)"};
            options.PageLanguage = code;
        } else if (arg == "-j" || arg == "--jobs") {
            auto v = value();
            if (!v) return missing();
            auto n = PositiveNumber(*v, 1024);
            if (!n) return {std::nullopt, "--jobs needs a whole number from 1 to 1024"};
            options.Jobs = *n;
        } else {
            // No value has been taken on this path, so args[i] is still the option itself: "-xyz"
            // is shown whole, not as the "-x" left in `arg`.
            return {std::nullopt, "unknown option " + args[i]};
        }
    }
    // Tested after the loop so that "--glyphs --things" is as good as "--things --glyphs". These
    // checks apply with --help too.
    if (options.Glyphs && !options.Things) return {std::nullopt, "--glyphs needs --things"};
    if (options.List && options.Info) return {std::nullopt, "--list and --info cannot be used together"};
    if (options.Check && (options.List || options.Info || !options.Gallery.empty()))
        return {std::nullopt, "--check cannot be used with --list, --info or --gallery"};
    // For a gallery, --fit sizes the thumbnails and --scale the full pictures, so the two may go
    // together, and --background needs no --fit. The output folder is judged by `outputGiven`, as
    // OutputDir has a default value and cannot show whether the option was written.
    if (!options.Gallery.empty()) {
        if (options.List || options.Info || options.Names || outputGiven)
            return {std::nullopt, "--gallery cannot be used with --list, --info, --names or --output"};
    } else {
        // Fit is 0 unless --fit was given, since the option accepts no value below 1.
        if (options.Fit > 0 && scaleGiven) return {std::nullopt, "--fit and --scale cannot be used together"};
        if (backgroundGiven && options.Fit == 0)
            return {std::nullopt, "--background needs --fit or --gallery"};
        // PageLanguage is filled by --lang alone in this function, so text in it means the option
        // was written.
        if (!options.PageLanguage.empty()) return {std::nullopt, "--lang needs --gallery"};
    }
    // Comes last, so a wrong combination of options is reported before a missing input. --help and
    // --version are complete without any input.
    if (!options.Help && !options.Version && options.Inputs.empty())
        return {std::nullopt, "no level file or folder given"};
    // An empty message goes with filled options; the error returns do the reverse, with nullopt
    // and a text.
    return {options, {}};
}

} // namespace gg::cli
