/*
 * Hands the arguments to the exporter as a list, with no shell between, blocks until it ends and
 * returns the status and both streams by value.
 */
#pragma once
// Runs the built gloomglass-export and keeps what it said.
#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <string>
#include <vector>

namespace gg::test {

struct ExportRun {
    int status = -1;
    std::string out, err;
};

inline ExportRun Export(const std::vector<std::string>& args, const std::filesystem::path& workDir = {}) {
    QProcess process;
    QStringList list;
    for (const auto& a : args)
        list << QString::fromStdString(a);
    if (!workDir.empty()) process.setWorkingDirectory(QString::fromStdString(workDir.string()));
    process.start(GLOOMGLASS_EXPORT_BIN, list);
    process.waitForFinished(60000);
    // A crash gives -1, so a test that expects 0, 1 or 2 fails on it.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

} // namespace gg::test
