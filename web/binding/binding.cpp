// The page's window on the core: embind functions over the same core calls the exporter and the
// window make. Files reach the core through two folders, /levels and /game.
#include "encodings.h"
#include "file_intake.h"
#include "game_order.h"
#include "level_facts.h"
#include "level_names.h"
#include "level_picture.h"
#include "level_script.h"
#include "level_script_json.h"
#include "name_language.h"
#include "png_writer.h"
#include "slab_kinds.h"
#include "thing_text.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <map>
#include <memory>

namespace gg::web {

using emscripten::val;

namespace {

const fs::path LevelRoot = "/levels";
const fs::path GameRoot = "/game";

// The game folder is where its files are: an archive often holds the game inside one folder of
// its own, which is then the game folder when it has the game's files.
bool HoldsGameFiles(const fs::path& dir) {
    return !FindFile(dir / "keeperfx.cfg").empty() || IsDirectory(FindPath(dir / "data")) ||
           IsDirectory(FindPath(dir / "fxdata"));
}

fs::path FindGameDir() {
    if (HoldsGameFiles(GameRoot)) return GameRoot;
    const auto entries = ListFolder(GameRoot);
    if (entries && entries->size() == 1 && !entries->front().RegularFile &&
        HoldsGameFiles(GameRoot / entries->front().Name))
        return GameRoot / entries->front().Name;
    return GameRoot;
}

fs::path& GameDir() {
    static fs::path dir = GameRoot;
    return dir;
}

FileIntake& Intake(const std::string& folder) {
    static FileIntake levels(LevelRoot);
    static FileIntake game(GameRoot);
    return folder == "game" ? game : levels;
}

val Bytes(const std::uint8_t* data, std::size_t size) {
    return val::global("Uint8Array").new_(emscripten::typed_memory_view(size, data));
}

val Strings(const std::vector<std::string>& strings) {
    val array = val::array();
    for (const std::string& s : strings)
        array.call<void>("push", s);
    return array;
}

// What the page keeps between calls: names of things per level folder, and the level on screen.
struct PageState {
    std::unique_ptr<ThingNamesCache> NameCache;
    // Each level folder listed once, for the lookups without regard to case of its levels' files.
    std::map<fs::path, std::unique_ptr<FolderIndex>> Indexes;
    std::unique_ptr<ScriptNamesCache> ScriptCache; // points into NameCache's names: made with it
    LevelData Shown;
    const ThingNames* ShownNames = nullptr;
    bool HasShown = false;
};

PageState& State() {
    static PageState state;
    if (!state.NameCache) {
        state.NameCache = std::make_unique<ThingNamesCache>(GameDir());
        state.ScriptCache = std::make_unique<ScriptNamesCache>(GameDir());
    }
    return state;
}

// Messages name files by their names in the page, without the folders they are mounted at.
std::string PageMessage(std::string message) {
    for (const std::string root : {"/levels/", "/game/"})
        for (std::size_t at = message.find(root); at != std::string::npos; at = message.find(root, at)) {
            if (at == 0 || message[at - 1] == '"' || message[at - 1] == ' ')
                message.erase(at, root.size());
            else
                at += root.size();
        }
    return message;
}

// A level's file name in the page is its path below /levels.
fs::path LevelPath(const std::string& file) {
    const std::optional<std::string> relative = CleanEntryPath(file);
    return relative ? LevelRoot / *relative : fs::path();
}

std::string PageName(const fs::path& path) {
    return path.lexically_relative(LevelRoot).generic_string();
}

std::uint8_t NameLanguage(int language) {
    if (language >= 0 && language < static_cast<int>(LanguageCount))
        return static_cast<std::uint8_t>(language);
    try {
        const DetectedLanguage detected = DetectNameLanguage(GameDir());
        if (detected.Outcome == LanguageDetection::Detected) return detected.Language;
    } catch (const FileError&) {
    }
    return 0;
}

// The folders below /levels that hold levels, in byte order.
void AddLevelFolders(const fs::path& dir, int depth, std::vector<fs::path>& folders) {
    if (!ListFilesWithExtension(dir, ".slb").empty()) folders.push_back(dir);
    if (depth >= 8) return;
    if (const auto entries = ListFolder(dir))
        for (const FolderEntry& entry : *entries)
            if (!entry.RegularFile && IsDirectory(dir / entry.Name))
                AddLevelFolders(dir / entry.Name, depth + 1, folders);
}

std::vector<fs::path> LevelFolders() {
    std::vector<fs::path> folders;
    AddLevelFolders(LevelRoot, 0, folders);
    std::sort(folders.begin(), folders.end());
    return folders;
}

} // namespace

namespace {

// Names of things and every name lookup follow the game folder's files.
void GameFolderChanged() {
    GameDir() = FindGameDir();
    PageState& state = State();
    state.ScriptCache.reset(); // before the names it points to
    state.NameCache = std::make_unique<ThingNamesCache>(GameDir());
    state.Indexes.clear();
    state.ScriptCache = std::make_unique<ScriptNamesCache>(GameDir());
    state.HasShown = false;
    state.ShownNames = nullptr;
}

} // namespace

void ClearFolder(const std::string& folder) {
    Intake(folder).Clear();
    GameFolderChanged();
}

std::string AddFile(const std::string& folder, const std::string& name, const val& bytes) {
    const auto size = bytes["length"].as<std::size_t>();
    FileIntake& intake = Intake(folder);
    if (!intake.Fits(size)) return intake.Add(name, nullptr, size);
    std::vector<std::uint8_t> data(size);
    val(emscripten::typed_memory_view(size, data.data())).call<void>("set", bytes);
    return intake.Add(name, data.data(), data.size());
}

// Mounts the files added since the folder was cleared.
void FinishFolder(const std::string& folder) {
    Intake(folder).Finish();
    GameFolderChanged();
}

// Whether a name from outside would be taken as it stands (the rule the intake applies).
bool PlainName(const std::string& name) {
    return CleanEntryPath(name).has_value();
}

bool Fits(const std::string& folder, double size) {
    return size >= 0 && size < 1e15 && Intake(folder).Fits(static_cast<std::size_t>(size));
}

// The level list: per level folder its levels in file-name or game order, with names, sizes and
// the reasons levels cannot be shown.
val Levels(int language, bool gameOrder) {
    const std::uint8_t nameLanguage = NameLanguage(language);
    val list = val::array();
    auto level = std::make_unique<LevelData>();
    for (const fs::path& folder : LevelFolders()) {
        std::vector<std::string> names = ListFilesWithExtension(folder, ".slb");
        std::string orderError;
        if (gameOrder) {
            try {
                names = InGameOrder(folder, names);
            } catch (const FileError& e) {
                orderError = PageMessage(e.what());
            }
        }
        LevelNameFill fill(folder, GameDir(), nameLanguage);
        const std::string packName = fill.PackName();
        const FolderIndex index(folder);
        for (const std::string& name : names) {
            const fs::path path = folder / name;
            val entry = val::object();
            entry.set("file", PageName(path));
            entry.set("folder", PageName(folder) == "." ? std::string() : PageName(folder));
            entry.set("pack", packName);
            const LevelName levelName = fill.Name(name);
            entry.set("name", levelName.Text);
            entry.set("unknownName", levelName.Unknown);
            if (!levelName.Error.empty()) entry.set("nameError", PageMessage(levelName.Error));
            if (!orderError.empty()) entry.set("orderError", orderError);
            try {
                const bool compressed = ReadLevel(path, *level, &index) == ReadOutcome::Compressed;
                entry.set("compressed", compressed);
                entry.set("width", compressed ? 0 : int{level->MapWidth});
                entry.set("height", compressed ? 0 : int{level->MapHeight});
            } catch (const std::exception& e) {
                entry.set("compressed", false);
                entry.set("error", PageMessage(e.what()));
            }
            list.call<void>("push", entry);
        }
    }
    return list;
}

namespace {

const FolderIndex* IndexFor(const fs::path& level) {
    auto& index = State().Indexes[level.parent_path()];
    if (!index) index = std::make_unique<FolderIndex>(level.parent_path());
    return index.get();
}

LevelPictureOptions PictureOptions(const fs::path& path, int player, bool things, int fit) {
    LevelPictureOptions options;
    options.Index = IndexFor(path);
    options.PlayerFilter = player;
    options.Fit = fit;
    options.GameDir = GameDir();
    if (things) options.Things = &State().NameCache->For(path, options.Index).Names;
    return options;
}

val ErrorResult(const std::string& message) {
    val result = val::object();
    result.set("error", PageMessage(message));
    return result;
}

} // namespace

// The level on screen, kept for the read-out: its picture at rest and its frames (one, or four
// when neutral rooms flash).
val Show(const std::string& file, int player, bool things) {
    PageState& state = State();
    state.HasShown = false;
    const fs::path path = LevelPath(file);
    try {
        LevelPictureOptions options = PictureOptions(path, player, things, 0);
        // The read-out lists the things whether or not they are drawn.
        state.ShownNames = &state.NameCache->For(path, options.Index).Names;
        Surface base;
        std::vector<ThingMark> marks;
        options.Things = state.ShownNames;
        val result = val::object();
        if (DrawLevelWithMarks(path, options, state.Shown, base, marks) == ReadOutcome::Compressed) {
            result.set("compressed", true);
            return result;
        }
        state.HasShown = true;
        const std::vector<Surface> frames =
            FlashFrames(base, ViewOf(state.Shown), player, things ? &marks : nullptr);
        // At rest, without flashing, neutral rooms are white.
        if (things) DrawThings(base, ViewOf(state.Shown), marks, player);
        result.set("still", Bytes(base.Data(), static_cast<std::size_t>(base.BytesPerLine()) *
                                                   static_cast<std::size_t>(base.Height())));
        val list = val::array();
        for (const Surface& frame : frames)
            list.call<void>("push", Bytes(frame.Data(), static_cast<std::size_t>(frame.BytesPerLine()) *
                                                            static_cast<std::size_t>(frame.Height())));
        result.set("width", base.Width());
        result.set("height", base.Height());
        result.set("frames", list);
        return result;
    } catch (const std::exception& e) {
        return ErrorResult(e.what());
    }
}

// What lies under pixel (px, py) of the shown map: the slab's words in English, for the page to
// translate as the window does, and its things in words through `words` (English to the page's
// language).
val Readout(int px, int py, const val& words) {
    const PageState& state = State();
    if (!state.HasShown) return val::null();
    const auto readout = ReadSlabAt(ViewOf(state.Shown), px, py);
    if (!readout) return val::null();
    val result = val::object();
    result.set("subtileX", readout->SubtileX);
    result.set("subtileY", readout->SubtileY);
    result.set("slabX", readout->SlabX);
    result.set("slabY", readout->SlabY);
    // A kind the core names is translated by its English name; one named by terrain.cfg keeps
    // that name; one named by neither shows its number.
    const SlabKindLabel label = LabelSlabKind(readout->Kind, &state.Shown.Terrain);
    result.set("kind", int{readout->Kind});
    if (label.BuiltIn) result.set("kindName", std::string(label.BuiltIn));
    if (!label.Custom.empty()) result.set("kindCustom", label.Custom);
    result.set("owner", std::string(PlayerName(readout->Owner)));
    const Translate translate = [&words](const char* english) {
        const val word = words[english];
        return word.isString() ? word.as<std::string>() : std::string(english);
    };
    if (state.ShownNames)
        result.set("things",
                   Strings(ThingsOnSlabText(state.Shown.Things, state.Shown.ActionPoints, *state.ShownNames,
                                            readout->SlabX, readout->SlabY, translate)));
    else
        result.set("things", val::array());
    return result;
}

// The PNG gloomglass-export --scale K [-p P] [--things] [--fit N] writes for the level.
val Picture(const std::string& file, int player, bool things, int scale, int fit) {
    const fs::path path = LevelPath(file);
    try {
        LevelData level;
        Surface picture;
        if (DrawStillPicture(path, PictureOptions(path, player, things, fit), level, picture) ==
            ReadOutcome::Compressed)
            return ErrorResult(path.filename().string() + ": compressed, no picture");
        const std::vector<std::uint8_t> png = EncodePng(picture, fit > 0 ? 1 : std::clamp(scale, 1, 64));
        return Bytes(png.data(), png.size());
    } catch (const std::exception& e) {
        return ErrorResult(e.what());
    }
}

// A thumbnail of the overview: the still picture fitted to n x n, as RGB pixels.
val Thumbnail(const std::string& file, int player, bool things, int n) {
    const fs::path path = LevelPath(file);
    try {
        LevelData level;
        Surface picture;
        val result = val::object();
        if (DrawStillPicture(path,
                             PictureOptions(path, player, things, std::clamp(n, MinFitSize, MaxFitSize)),
                             level, picture) == ReadOutcome::Compressed) {
            result.set("compressed", true);
            return result;
        }
        result.set("width", picture.Width());
        result.set("height", picture.Height());
        result.set("pixels", Bytes(picture.Data(), static_cast<std::size_t>(picture.BytesPerLine()) *
                                                       static_cast<std::size_t>(picture.Height())));
        return result;
    } catch (const std::exception& e) {
        return ErrorResult(e.what());
    }
}

namespace {

val Optional(const std::optional<std::int64_t>& n) {
    return n ? val(static_cast<double>(*n)) : val::null();
}

val Subtile(std::int64_t x, std::int64_t y) {
    val a = val::array();
    a.call<void>("push", static_cast<double>(x));
    a.call<void>("push", static_cast<double>(y));
    return a;
}

} // namespace

// The object gloomglass-export --info prints for the level, with its name; "path" is the page's
// file name. The window's facts come from the same fields.
val Info(const std::string& file, int language) {
    const fs::path path = LevelPath(file);
    const std::uint8_t nameLanguage = NameLanguage(language);
    val o = val::object();
    o.set("path", file);
    try {
        const FolderIndex* index = IndexFor(path);
        const auto& entry = State().NameCache->For(path, index);
        const TextDecoder decode = [nameLanguage](std::string_view s) { return DKToUTF8(s, nameLanguage); };
        LevelFacts facts = ReadLevelFacts(path, entry.Names, decode, index);
        facts.Warnings.insert(facts.Warnings.begin(), entry.Warnings.begin(), entry.Warnings.end());
        // The level's script, as the exporter reads it for --info.
        const auto& scriptEntry = State().ScriptCache->For(path, entry.Names, index);
        facts.Warnings.insert(facts.Warnings.end(), scriptEntry.Warnings.begin(), scriptEntry.Warnings.end());
        ScriptMap map;
        if (!facts.Compressed) map = ScriptMap::FromLevel(facts.Things, facts.ActionPoints, entry.Names);
        const LevelScript script = ReadLevelScript(path, map, scriptEntry.Names, index);
        o.set("script", val::global("JSON").call<val>(
                            "parse", ScriptJson(script, [](std::string_view s) { return DKToUTF8(s, 0); })));
        o.set("name", GetLevelName(path, GameDir(), nameLanguage).Text);
        o.set("width", facts.Width);
        o.set("height", facts.Height);
        o.set("compressed", facts.Compressed);
        o.set("author", facts.Lof.Author);
        o.set("description", facts.Lof.Description);
        o.set("date", facts.Lof.Date);
        o.set("kind", facts.Lof.Kind);
        val keepers = val::array();
        for (int k : facts.Keepers)
            keepers.call<void>("push", k);
        o.set("keepers", keepers);
        val things = val::array();
        for (const Thing& t : facts.Things) {
            val thing = val::object();
            thing.set("class", t.Class ? val(*t.Class) : val::null());
            thing.set("model", Optional(t.Model));
            thing.set("owner", Optional(t.Owner));
            thing.set("subtile", Subtile(t.SubtileX, t.SubtileY));
            thing.set("outside", !t.OnMap(facts.Width, facts.Height));
            if (t.HeroGate) thing.set("gate", Optional(t.Gate));
            if (t.IsClass(thing_class::Creature)) thing.set("level", t.Level);
            if (t.IsClass(thing_class::Door)) thing.set("locked", t.Locked);
            things.call<void>("push", thing);
        }
        o.set("things", things);
        val points = val::array();
        for (const ActionPoint& p : facts.ActionPoints) {
            val point = val::object();
            point.set("number", static_cast<double>(p.Number));
            point.set("subtile", Subtile(p.SubtileX, p.SubtileY));
            points.call<void>("push", point);
        }
        o.set("action_points", points);
        o.set("warnings", Strings(facts.Warnings));
        // The window's facts: per owner the creatures on the map, and the counts of the panel.
        val creatures = val::object();
        for (const auto& [owner, count] : facts.Creatures)
            creatures.set(std::to_string(owner), count);
        val panel = val::object();
        panel.set("heroGates", facts.HeroGates);
        panel.set("creatures", creatures);
        panel.set("specialBoxes", facts.SpecialBoxes);
        panel.set("goldSlabs", facts.GoldSlabs);
        panel.set("gemSlabs", facts.GemSlabs);
        o.set("facts", panel);
        return o;
    } catch (const std::exception& e) {
        o.set("error", PageMessage(e.what()));
        return o;
    }
}

val LanguageList() {
    val list = val::array();
    for (std::string_view code : LanguageCodes)
        list.call<void>("push", std::string(code));
    return list;
}

int DetectedLanguage() {
    return NameLanguage(-1);
}

// Stored bytes decoded as the name language does, for holding the page's decoding to the desktop's.
std::string DecodeName(const val& bytes, int language) {
    const auto size = bytes["length"].as<std::size_t>();
    std::string data(size, '\0');
    val(emscripten::typed_memory_view(size, reinterpret_cast<std::uint8_t*>(data.data())))
        .call<void>("set", bytes);
    return DKToUTF8(data, static_cast<std::uint8_t>(std::clamp(language, 0, 255)));
}

// Every English text the core's words for things can ask for.
val ThingWords() {
    val list = val::array();
    for (const char* text : ThingTexts())
        list.call<void>("push", std::string(text));
    return list;
}

} // namespace gg::web

EMSCRIPTEN_BINDINGS(gloomglass) {
    using namespace emscripten;
    function("clearFolder", &gg::web::ClearFolder);
    function("addFile", &gg::web::AddFile);
    function("fits", &gg::web::Fits);
    function("finishFolder", &gg::web::FinishFolder);
    function("plainName", &gg::web::PlainName);
    function("levels", &gg::web::Levels);
    function("show", &gg::web::Show);
    function("readout", &gg::web::Readout);
    function("picture", &gg::web::Picture);
    function("thumbnail", &gg::web::Thumbnail);
    function("info", &gg::web::Info);
    function("languageCodes", &gg::web::LanguageList);
    function("detectedLanguage", &gg::web::DetectedLanguage);
    function("thingWords", &gg::web::ThingWords);
    function("decodeName", &gg::web::DecodeName);
}
