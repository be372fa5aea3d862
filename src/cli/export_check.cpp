#include "export_check.h"

#include "encodings.h"
#include "jobs.h"
#include "script_tables.h"

#include <QJsonArray>
#include <QStringDecoder>
#include <algorithm>
#include <atomic>
#include <ostream>
#include <set>

namespace gg::cli {

namespace {

QString Text(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Quoted script text: UTF-8 when it is, else the game's single-byte code page.
QString ScriptText(const std::string& s) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(QByteArrayView(s.data(), static_cast<qsizetype>(s.size())));
    return utf8.hasError() ? Text(DKToUTF8(s, 0)) : text;
}

QJsonValue Number(const std::optional<std::int64_t>& n) {
    return n ? QJsonValue(static_cast<qint64>(*n)) : QJsonValue(QJsonValue::Null);
}

QJsonValue Location(const ScriptLocation& loc) {
    using K = ScriptLocation::Kind;
    switch (loc.Type) {
    case K::ActionPoint:
        return QJsonObject{{"action_point", static_cast<qint64>(loc.Number)}};
    case K::HeroGate:
        return QJsonObject{{"hero_gate", static_cast<qint64>(loc.Number)}};
    case K::Player:
        return QJsonObject{{"player", static_cast<qint64>(loc.Number)}};
    case K::Event:
        return QJsonObject{{"event", Text(loc.Word)}};
    case K::Drawn: {
        QJsonArray candidates;
        for (const ScriptLocation& c : loc.Candidates)
            candidates.append(Location(c));
        return QJsonObject{{"draw_from", candidates}};
    }
    case K::None:
        break;
    }
    return QJsonValue(QJsonValue::Null);
}

QJsonArray Strings(const std::vector<std::string>& list) {
    QJsonArray a;
    for (const std::string& s : list)
        a.append(Text(s));
    return a;
}

template <typename T> QJsonObject PerPlayer(const std::map<int, T>& values) {
    QJsonObject o;
    for (const auto& [owner, value] : values)
        o[QString::number(owner)] = QJsonValue(static_cast<qint64>(value));
    return o;
}

const char* Severity(ScriptSeverity s) {
    return s == ScriptSeverity::Error ? "error" : "warning";
}

} // namespace

LevelScript ReadScriptOfLevel(const fs::path& slbFile, const std::vector<Thing>& things,
                              const std::vector<ActionPoint>& points, bool mapKnown, const ThingNames& names,
                              ScriptNamesCache& scriptNames, const FolderIndex* index) {
    ScriptMap map;
    if (mapKnown) map = ScriptMap::FromLevel(things, points, names);
    return ReadLevelScript(slbFile, map, scriptNames.For(slbFile, names, index).Names, index);
}

CheckedLevel CheckLevel(const fs::path& slbFile, ThingNamesCache& thingNames, ScriptNamesCache& scriptNames,
                        const FolderIndex* index) {
    CheckedLevel checked;
    const ThingNames& names = thingNames.For(slbFile, index).Names;
    auto level = std::make_unique<LevelData>();
    // The script needs the things and action points; the slabs it never looks at.
    bool known = false;
    try {
        const fs::path own = CompanionFile(slbFile, ".own", index);
        if (!IsRegularFile(own)) throw FileError(own, "Missing owner file \"" + own.string() + "\"");
        known = ReadLevelThings(slbFile, *level, names, index);
    } catch (const std::exception& e) {
        checked.LevelError = e.what();
    }
    checked.Script =
        ReadScriptOfLevel(slbFile, level->Things, level->ActionPoints, known, names, scriptNames, index);
    return checked;
}

QJsonObject ScriptJson(const LevelScript& script) {
    const ScriptFacts& f = script.Result.Facts;
    QJsonObject o;
    o["file"] = script.File.empty() ? QJsonValue(QJsonValue::Null) : QJsonValue(Text(script.File.string()));
    o["lua"] = !script.LuaFile.empty();
    if (!script.Error.empty()) o["error"] = Text(script.Error);
    o["version"] = f.Version;
    QJsonArray findings;
    for (const ScriptFinding& finding : script.Result.Findings)
        findings.append(QJsonObject{{"line", finding.Line},
                                    {"severity", Severity(finding.Severity)},
                                    {"kind", Text(finding.Kind)},
                                    {"message", Text(finding.Message)}});
    o["findings"] = findings;
    QJsonArray parties;
    for (const ScriptParty& p : f.Parties) {
        QJsonArray members;
        for (const ScriptMember& m : p.Members)
            members.append(QJsonObject{{"creature", Text(m.Creature)},
                                       {"level", Number(m.Level)},
                                       {"gold", Number(m.Gold)},
                                       {"objective", Text(m.Objective)}});
        parties.append(QJsonObject{{"name", Text(p.Name)}, {"members", members}});
    }
    o["parties"] = parties;
    QJsonArray arrivals;
    for (const ScriptArrival& a : f.Arrivals) {
        QJsonObject arrival{{"line", a.Line},
                            {"player", a.Player ? QJsonValue(*a.Player) : QJsonValue(QJsonValue::Null)},
                            {"count", Number(a.Count)},
                            {"location", Location(a.Location)},
                            {"when", Strings(a.When)}};
        if (!a.Party.empty())
            arrival["party"] = Text(a.Party);
        else
            arrival["creature"] = Text(a.Creature);
        if (a.Repeats) arrival["repeats"] = true;
        arrivals.append(arrival);
    }
    o["arrivals"] = arrivals;
    o["start_money"] = PerPlayer(f.StartMoney);
    o["max_creatures"] = PerPlayer(f.MaxCreatures);
    QJsonObject computers;
    for (const auto& [owner, model] : f.ComputerPlayers)
        computers[QString::number(owner)] = Text(model);
    o["computer_players"] = computers;
    QJsonObject pool;
    for (const auto& [creature, count] : f.Pool)
        pool[Text(creature)] = static_cast<qint64>(count);
    o["pool"] = pool;
    QJsonObject available;
    for (const auto& [owner, a] : f.Available)
        available[QString::number(owner)] = QJsonObject{{"creatures", Strings(a.Creatures)},
                                                        {"rooms", Strings(a.Rooms)},
                                                        {"powers", Strings(a.Powers)},
                                                        {"traps", Strings(a.Traps)},
                                                        {"doors", Strings(a.Doors)}};
    o["available"] = available;
    auto conditions = [](const std::vector<std::vector<std::string>>& list) {
        QJsonArray a;
        for (const auto& when : list)
            a.append(Strings(when));
        return a;
    };
    o["win"] = conditions(f.Win);
    o["lose"] = conditions(f.Lose);
    QJsonArray objectives;
    for (const ScriptObjective& obj : f.Objectives) {
        QJsonObject j{{"line", obj.Line}, {"command", Text(obj.Command)}, {"number", Number(obj.Number)}};
        if (!obj.Text.empty()) j["text"] = ScriptText(obj.Text);
        objectives.append(j);
    }
    o["objectives"] = objectives;
    return o;
}

std::string FindingLine(const fs::path& file, const ScriptFinding& finding) {
    return file.string() + ":" + std::to_string(finding.Line) + ": " + Severity(finding.Severity) + ": " +
           finding.Message + " [" + finding.Kind + "]";
}

int CheckLevels(const LevelList& list, const Options& options, std::ostream& out, std::ostream& err) {
    const FolderIndexes indexes(list.Levels);
    ThingNamesCache thingNames(options.GameDir);
    ScriptNamesCache scriptNames(options.GameDir);
    const std::size_t total = list.Levels.size();
    std::vector<CheckedLevel> checked(total);
    std::atomic<std::size_t> next = 0;
    RunJobs(JobCount(options.Jobs, total), [&] {
        for (std::size_t i = next++; i < total; i = next++) {
            const fs::path& level = list.Levels[i];
            try {
                checked[i] = CheckLevel(level, thingNames, scriptNames, indexes.For(level));
            } catch (const std::exception& e) {
                checked[i].LevelError = e.what();
            }
        }
    });

    // A level without a script is a fault only where the other levels of its folder have one.
    std::set<fs::path> foldersWithScripts;
    for (std::size_t i = 0; i < total; ++i)
        if (!checked[i].Script.File.empty() || !checked[i].Script.LuaFile.empty())
            foldersWithScripts.insert(list.Levels[i].parent_path());

    struct Printed {
        std::string File;
        int Line;
        std::size_t Order;
        std::string Text;
    };
    std::vector<Printed> lines;
    int failed = list.Failed;
    bool anyError = false;
    for (std::size_t i = 0; i < total; ++i) {
        const fs::path& level = list.Levels[i];
        const LevelScript& script = checked[i].Script;
        std::string summary;
        if (!checked[i].LevelError.empty()) {
            err << level.string() << ": " << checked[i].LevelError << "\n";
            ++failed;
        }
        if (!script.Error.empty()) {
            summary = script.Error;
            ++failed;
        } else if (script.File.empty()) {
            summary = script.LuaFile.empty()
                          ? "no script"
                          : "Lua only (" + script.LuaFile.filename().string() + "), not read";
            if (script.LuaFile.empty() && foldersWithScripts.count(level.parent_path())) {
                const fs::path txt = WithExtension(level, ".txt");
                const ScriptFinding finding{1, ScriptSeverity::Warning, "no-script",
                                            "no script " + txt.filename().string() +
                                                ", while the other levels of the folder have one"};
                lines.push_back({txt.string(), 1, lines.size(), FindingLine(txt, finding)});
            }
        } else {
            const int errors = script.Result.Errors(), warnings = script.Result.Warnings();
            summary = script.File.filename().string() + ": " + std::to_string(errors) +
                      (errors == 1 ? " error, " : " errors, ") + std::to_string(warnings) +
                      (warnings == 1 ? " warning" : " warnings");
            if (!script.LuaFile.empty()) summary += "; " + script.LuaFile.filename().string() + " not read";
            anyError = anyError || errors > 0;
            for (const ScriptFinding& f : script.Result.Findings)
                lines.push_back({script.File.string(), f.Line, lines.size(), FindingLine(script.File, f)});
        }
        err << level.string() << ": " << summary << "\n";
    }
    std::sort(lines.begin(), lines.end(), [](const Printed& a, const Printed& b) {
        if (a.File != b.File) return a.File < b.File;
        if (a.Line != b.Line) return a.Line < b.Line;
        return a.Order < b.Order;
    });
    for (const Printed& p : lines)
        out << p.Text << '\n';
    out.flush();
    return anyError || failed > 0 ? 1 : 0;
}

} // namespace gg::cli
