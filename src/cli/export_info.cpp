/*
 * Prints what is known of each level as one compact JSON object per line, in the order of the
 * list. InfoLevels settles the name language and level names first, then workers fill one line per
 * level by index, from InfoLine or, when reading throws, from InfoErrorLine. Printing and counting
 * failures wait until the workers are done, so output order does not depend on which level
 * finishes first. The script part comes from ReadScriptOfLevel and ScriptJson, shared with
 * --check.
 */
#include "export_info.h"

#include "export_check.h"

#include "encodings.h"
#include "jobs.h"
#include "text_util.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <ostream>

namespace gg::cli {

namespace {

QString Text(const std::string& s) {
    // Bytes that are not valid UTF-8 turn into replacement characters here, which AddPath relies
    // on to notice them.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A missing number becomes null, so its key is still present. The cast is needed where
// std::int64_t is `long`, which matches no QJsonValue constructor exactly.
QJsonValue Number(const std::optional<std::int64_t>& n) {
    return n ? QJsonValue(static_cast<qint64>(*n)) : QJsonValue(QJsonValue::Null);
}

QJsonArray Subtile(std::int64_t x, std::int64_t y) {
    return QJsonArray{static_cast<qint64>(x), static_cast<qint64>(y)};
}

// The path as text; one that is not valid UTF-8 also as its raw bytes, so that a script can
// still find the file.
void AddPath(QJsonObject& o, const fs::path& path) {
    // Binding native() to a std::string holds on POSIX systems, where paths are bytes; a
    // wide-character path would not compile.
    const std::string& bytes = path.native();
    const QString text = Text(bytes);
    o["path"] = text;
    // Converting back shows whether anything was lost: a lone byte FF becomes U+FFFD, which
    // returns as EF BF BD and so differs.
    if (text.toUtf8().toStdString() != bytes)
        o["path_bytes"] =
            QString::fromLatin1(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64());
}

std::string Line(const QJsonObject& object) {
    // Compact form adds no line breaks, and those inside strings are escaped, so one object stays
    // one line.
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

std::string InfoLine(const LevelFacts& facts, const std::string& name, const LevelScript* script) {
    // QJsonObject keeps its keys sorted, so the order of the assignments below does not show in
    // the output.
    QJsonObject o;
    AddPath(o, facts.Path);
    o["name"] = Text(name);
    o["width"] = facts.Width;
    o["height"] = facts.Height;
    o["compressed"] = facts.Compressed;
    o["author"] = Text(facts.Lof.Author);
    o["description"] = Text(facts.Lof.Description);
    o["date"] = Text(facts.Lof.Date);
    o["kind"] = Text(facts.Lof.Kind);
    QJsonArray keepers;
    for (int k : facts.Keepers)
        keepers.append(k);
    o["keepers"] = keepers;
    QJsonArray things;
    for (const Thing& t : facts.Things) {
        QJsonObject thing;
        thing["class"] = t.Class ? QJsonValue(*t.Class) : QJsonValue(QJsonValue::Null);
        thing["model"] = Number(t.Model);
        thing["owner"] = Number(t.Owner);
        thing["subtile"] = Subtile(t.SubtileX, t.SubtileY);
        thing["outside"] = !t.OnMap(facts.Width, facts.Height);
        // "gate", "level" and "locked" exist just for hero gates, creatures and doors, so a reader
        // of the JSON must test for the key.
        if (t.HeroGate) thing["gate"] = Number(t.Gate);
        if (t.IsClass(thing_class::Creature)) thing["level"] = t.Level;
        if (t.IsClass(thing_class::Door)) thing["locked"] = t.Locked;
        things.append(thing);
    }
    o["things"] = things;
    QJsonArray points;
    for (const ActionPoint& p : facts.ActionPoints)
        points.append(QJsonObject{{"number", static_cast<qint64>(p.Number)},
                                  {"subtile", Subtile(p.SubtileX, p.SubtileY)}});
    o["action_points"] = points;
    QJsonArray warnings;
    for (const std::string& w : facts.Warnings)
        warnings.append(Text(w));
    o["warnings"] = warnings;
    if (script) o["script"] = ScriptJson(*script);
    return Line(o);
}

std::string InfoErrorLine(const fs::path& level, const std::string& error) {
    QJsonObject o{{"error", Text(error)}};
    AddPath(o, level);
    return Line(o);
}

int InfoLevels(const LevelList& list, const Options& options, std::ostream& out, std::ostream& err) {
    // A name source that cannot be read fails the run, as for --list.
    int failed = list.Failed;
    const std::uint8_t language = ResolveNameLanguage(options, err, failed);
    const auto names = LevelNames(list.Levels, options.GameDir, language, err, failed);
    const FolderIndexes indexes(list.Levels);
    ThingNamesCache thingNames(options.GameDir);
    ScriptNamesCache scriptNames(options.GameDir);
    const TextDecoder decode = [language](std::string_view s) { return DKToUTF8(s, language); };

    const std::size_t total = list.Levels.size();
    std::vector<std::string> lines(total);
    std::vector<std::string> errors(total);
    // char rather than bool: std::vector<bool> packs flags into shared bytes, and workers setting
    // neighbouring ones would race.
    std::vector<char> warned(total);
    std::atomic<std::size_t> next = 0;
    auto worker = [&] {
        for (std::size_t i = next++; i < total; i = next++) {
            const fs::path& level = list.Levels[i];
            try {
                const auto& entry = thingNames.For(level, indexes.For(level));
                LevelFacts facts = ReadLevelFacts(level, entry.Names, decode, indexes.For(level));
                // The warnings end up in the order thing names, level, script names. Those of a
                // cache entry are repeated for every level that uses it, and with --strict each of
                // these levels then fails.
                facts.Warnings.insert(facts.Warnings.begin(), entry.Warnings.begin(), entry.Warnings.end());
                const auto& scriptEntry = scriptNames.For(level, entry.Names, indexes.For(level));
                facts.Warnings.insert(facts.Warnings.end(), scriptEntry.Warnings.begin(),
                                      scriptEntry.Warnings.end());
                // A compressed level has its script checked without a map, as in CheckLevel.
                const LevelScript script =
                    ReadScriptOfLevel(level, facts.Things, facts.ActionPoints, !facts.Compressed, entry.Names,
                                      scriptNames, indexes.For(level));
                lines[i] = InfoLine(facts, names[i], &script);
                // Set last, so a level that threw keeps 0 here and is not counted a second time
                // under --strict.
                warned[i] = !facts.Warnings.empty();
            } catch (const std::exception& e) {
                lines[i] = InfoErrorLine(level, e.what());
                errors[i] = e.what();
            }
        }
    };
    RunJobs(JobCount(options.Jobs, total), worker);

    for (std::size_t i = 0; i < total; ++i) {
        out << lines[i] << '\n';
        if (!errors[i].empty()) {
            // The JSON line escapes control characters itself; this text does not, and a path may
            // hold a line break.
            err << EscapeControl(list.Levels[i].string()) << ": " << EscapeControl(errors[i]) << "\n";
            ++failed;
        }
        if (options.Strict && warned[i]) ++failed;
    }
    out.flush();
    return failed > 0 ? 1 : 0;
}

} // namespace gg::cli
