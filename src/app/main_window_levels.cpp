// The level on screen and the list of its folder's levels: loading, names in the name
// language, reading files again when they change on disk, and the pack overview.
#include "app_paths.h"
#include "desktop.h"
#include "elided_label.h"
#include "encodings.h"
#include "facts_text.h"
#include "main_window.h"
#include "map_canvas.h"
#include "map_scroll_area.h"
#include "name_language.h"
#include "plain_text.h"
#include "script_panel.h"
#include "window_actions.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolTip>

namespace {

QString CodeOf(int language) {
    const std::string_view code = gg::LanguageCode(static_cast<std::uint8_t>(language));
    return QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size()));
}

} // namespace

bool MainWindow::LoadLevel(const QString& fileName, bool select) {
    if (gg::LowerExtension(ToPath(fileName)) != ".slb") return false;
    // Full paths, so that the status bar, the list entries and the level folder compare alike.
    const QString path = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    if (CurrentRow() >= 0 && path == shown_.Path() && !reloading_) return false;

    const Options& o = options_.Current();
    if (const auto error = shown_.Load(path, o.gameDir, o.nameLanguage)) {
        if (!quietErrors_) ReportError(*error);
        // The list goes back to the level still on screen.
        SetCurrentRow(levels_.RowOf(shown_.Path()));
        return false;
    }
    flashTimer_->stop();

    // Show step.
    const Generation::Ticket load = levelLoads_.Start();
    ShowFacts();
    levelPathLabel_->SetFullText(ShownPath(path));
    UpdateCommandStates();
    const QString folder = QFileInfo(path).absolutePath();
    if (folder != levels_.Folder()) ChangeDirectory(folder);
    WatchLevelFiles();
    ShowMapOrHint();
    DoResizing();
    // Reading the names lets events run: a level loaded meanwhile has shown itself already.
    if (levelLoads_.Overtaken(load)) return true;
    if (select && folder == levels_.Folder()) SetCurrentRow(levels_.RowOf(path));
    ShowLevelName(levels_.Name(CurrentRow()));
    ReDraw();
    RefreshPinnedReadout();
    if (shown_.Compressed()) return true;
    if (options_.Current().flashNeutralRooms) flashTimer_->start();
    mapSizeLabel_->setText(
        QStringLiteral("%1 x %2").arg(shown_.Model().MapWidth).arg(shown_.Model().MapHeight));
    return true;
}

int MainWindow::CurrentRow() const {
    const QModelIndex current = levelListView_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void MainWindow::SetCurrentRow(int row) {
    const QScopedValueRollback<bool> moving(movingSelection_, true);
    const QModelIndex index = levels_.index(row, levelListView_->modelColumn());
    levelListView_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void MainWindow::LoadRow(int row) {
    if (row >= 0) LoadLevel(levels_.FilePath(row), false);
}

void MainWindow::OpenRowWithDesktop() {
    const QString file = levels_.FilePath(CurrentRow());
    // Whether the desktop could open it is not reported.
    if (!file.isEmpty()) desktop_.OpenWithAssociatedProgram(file);
}

// ---------------------------------------------------------------------------------------------
// The folder and its names

void MainWindow::ChangeDirectory(const QString& dir) {
    const Generation::Ticket change = folderChanges_.Start();
    CloseArchiveOutside(dir);
    const Options& o = options_.Current();
    if (dir != levels_.Folder()) {
        levels_.SetLevels(dir, LevelList::ListLevels(dir, o.inGameOrder));
        // The filter was for the levels of the folder before.
        if (packOverview_) packOverview_->ClearFilter();
    }
    QString packError;
    ShowPackName(LevelList::PackNameOf(dir, o.gameDir, o.nameLanguage, &packError));
    WatchLevelFiles();
    ShowTitle();
    FillLevelNames(packError);
    // Unless a folder dropped while the names were read took over.
    if (!folderChanges_.Overtaken(change)) saveAllDialogDir_ = dir;
}

void MainWindow::ReadLevelNamesAgain() {
    FillLevelNames(QString());
}

// Returns false when a newer fill took over while events ran; the newer one then owns the list
// and reports its own errors. `earlierError` (from the caller's own lookups) is reported in any
// case, and in place of the fill's first error, so that one refresh shows one message.
bool MainWindow::FillLevelNames(const QString& earlierError) {
    const Options& o = options_.Current();
    const LevelList::FillResult fill = levels_.FillNames(o.gameDir, o.nameLanguage);
    if (fill.Current) {
        const int row = CurrentRow();
        if (row >= 0 && levels_.FilePath(row) == shown_.Path() && levelNameShown_ != levels_.Name(row))
            ShowLevelName(levels_.Name(row));
        UpdateOverview();
    }
    QString error = earlierError;
    if (error.isEmpty() && fill.Current) error = fill.FirstError;
    if (!error.isEmpty()) ReportError(error);
    return fill.Current;
}

void MainWindow::ShowLevelName(const QString& name) {
    levelNameShown_ = name;
    levelNameLabel_->setText(name);
    ShowTitle();
    // The label shrinks a long name's font, the tooltip shows it whole.
    levelNameLabel_->setToolTip(PlainToolTip(name));
    FitLevelNameFont();
}

void MainWindow::ShowPackName(const QString& name) {
    levels_.SetPackName(name);
    packNameLabel_->setText(name);
    packNameLabel_->setToolTip(PlainToolTip(name));
}

void MainWindow::ShowFacts() {
    const bool shown = shown_.Drawable();
    QString line = shown ? FormatFacts(shown_.Facts(), FactsLayout::Line) : QString();
    if (shown && !shown_.Script().Result.Facts.Parties.empty()) {
        const gg::ScriptFacts& script = shown_.Script().Result.Facts;
        line += (line.isEmpty() ? QString() : QStringLiteral(" \u00b7 ")) +
                tr("Parties: %1 (heroes: %2)").arg(script.Parties.size()).arg(script.Heroes());
    }
    factsLabel_->setText(line);
    ShowScript();
    factsLabel_->setToolTip(shown ? PlainToolTip(FormatFacts(shown_.Facts(), FactsLayout::Tooltip))
                                  : QString());
}

void MainWindow::ShowFileNames(bool on) {
    if (on != options_.Current().showFileNames) options_.Set(Option::ShowFileNames, on);
    // The selection moves with the column shown.
    QList<int> selected;
    for (const QModelIndex& index : levelListView_->selectionModel()->selectedIndexes())
        selected << index.row();
    const int current = CurrentRow();
    const QScopedValueRollback<bool> moving(movingSelection_, true);
    levelListView_->setModelColumn(on ? LevelList::FileColumn : LevelList::NameColumn);
    QItemSelectionModel* selection = levelListView_->selectionModel();
    selection->clear();
    const int column = levelListView_->modelColumn();
    for (int row : selected)
        selection->select(levels_.index(row, column), QItemSelectionModel::Select);
    if (current >= 0)
        selection->setCurrentIndex(levels_.index(current, column), QItemSelectionModel::NoUpdate);
}

void MainWindow::SortLevels(bool inGameOrder) {
    options_.Set(Option::InGameOrder, inGameOrder);
    if (levels_.Folder().isEmpty()) return;
    // The selected level stays selected at its new place.
    const QString selected = levels_.FileName(CurrentRow());
    levels_.SetLevels(levels_.Folder(), LevelList::ListLevels(levels_.Folder(), inGameOrder));
    SetCurrentRow(selected.isEmpty() ? -1 : static_cast<int>(levels_.FileNames().indexOf(selected)));
    FillLevelNames(QString());
}

// ---------------------------------------------------------------------------------------------
// The name language

bool MainWindow::DetectNameLanguage() {
    bool detected = false;
    QString error;
    try {
        const gg::DetectedLanguage found = gg::DetectNameLanguage(ToPath(options_.Current().gameDir));
        switch (found.Outcome) {
        case gg::LanguageDetection::Detected:
            options_.Set(Option::NameLanguage, static_cast<int>(found.Language));
            detected = true;
            break;
        case gg::LanguageDetection::ConfigMissing:
            // At start the window says so in its start bar rather than in a box before it appears.
            if (startingUp_) {
                // Closed once for this game folder, it stays closed until the folder changes.
                if (options_.Current().startBarClosedFor != options_.Current().gameDir) startBar_->show();
            } else {
                desktop_.Warning(this, QString(),
                                 tr("Unable to detect language, because keeperfx.cfg cannot be found."));
            }
            break;
        case gg::LanguageDetection::Undetected:
            // A LANGUAGE value that is no code, or none at all: kept silently.
            break;
        }
    } catch (const gg::FileError& e) {
        error = QString::fromUtf8(e.what());
    }
    // The names follow in every case. The pack name keeps its language until the folder or a
    // language item changes.
    FillLevelNames(error);
    if (CurrentRow() >= 0) ShowLevelName(levels_.Name(CurrentRow()));
    return detected;
}

void MainWindow::AutoDetectNameLanguage(bool on) {
    const Generation::Ticket choice = languageChoices_.Start();
    options_.Set(Option::AutoDetectNameLanguage, on);
    if (on) {
        const bool detected = DetectNameLanguage();
        // A language chosen while the names were read stands.
        if (languageChoices_.Overtaken(choice)) return;
        options_.Set(Option::AutoDetectNameLanguage, detected);
        // Stored even when detection failed, so the next start tries again.
        options_.Set(Option::LevelLanguage, QStringLiteral("AUTO"));
    } else {
        // The names already are in the chosen language.
        options_.Set(Option::LevelLanguage, CodeOf(options_.Current().nameLanguage));
    }
}

void MainWindow::ChooseNameLanguage(QAction* item) {
    languageChoices_.Start();
    options_.Set(Option::AutoDetectNameLanguage, false);
    options_.Set(Option::NameLanguage, item->data().toInt());
    const Options& o = options_.Current();
    QString error;
    ShowLevelName(LevelList::LevelNameOf(shown_.Path(), o.gameDir, o.nameLanguage, &error));
    ShowPackName(LevelList::PackNameOf(levels_.Folder(), o.gameDir, o.nameLanguage,
                                       error.isEmpty() ? &error : nullptr));
    options_.Set(Option::LevelLanguage, CodeOf(o.nameLanguage));
    FillLevelNames(error);
}

// ---------------------------------------------------------------------------------------------
// Files changed on disk

void MainWindow::WatchLevelFiles() {
    QStringList more;
    // With the overview open, an editor's save of any level of the folder redraws its cell.
    if (overviewShown_)
        for (int row = 0; row < levels_.Count(); ++row)
            more << levels_.FilePath(row);
    watcher_.Watch(shown_.Path(), levels_.Folder(), more);
}

bool MainWindow::ReloadLevel(bool reportErrors) {
    if (shown_.IsEmpty()) return false;
    const QScopedValueRollback<bool> reloading(reloading_, true);
    const QScopedValueRollback<bool> quiet(quietErrors_, !reportErrors);
    return LoadLevel(shown_.Path(), true);
}

void MainWindow::ReloadChangedLevel() {
    if (shown_.IsEmpty()) return;
    if (overviewShown_) packOverview_->Model().Recheck();
    // An error of a half-written save is not shown: the next change reads the level again.
    ReloadLevel(false);
    // Its .lof may name it anew.
    const int row = levels_.RowOf(shown_.Path());
    const Options& o = options_.Current();
    levels_.ReadNameAgain(row, o.gameDir, o.nameLanguage);
    if (row >= 0 && row == CurrentRow() && levelNameShown_ != levels_.Name(row))
        ShowLevelName(levels_.Name(row));
    // A file replaced by renaming is no longer watched: watch the new one.
    WatchLevelFiles();
}

void MainWindow::ClearDeletedLevel() {
    if (shown_.IsEmpty() || QFileInfo::exists(shown_.Path())) return;
    ClearShownLevel(
        tr("The level \"%1\" was deleted or moved away.").arg(QDir::toNativeSeparators(shown_.Path())));
}

void MainWindow::ReadChangedNames() {
    // A .lif or a pack's file: every name may have changed.
    QString packError;
    const Options& o = options_.Current();
    ShowPackName(LevelList::PackNameOf(levels_.Folder(), o.gameDir, o.nameLanguage, &packError));
    FillLevelNames(packError);
}

void MainWindow::RelistChangedFolder() {
    const QString folder = levels_.Folder();
    if (folder.isEmpty()) return;
    // Compared in the list's order, so that levels in the game's order do not count as a change.
    if (LevelList::ListLevels(folder, options_.Current().inGameOrder) != levels_.FileNames())
        RefreshLists();
    else if (overviewShown_)
        packOverview_->Model().Recheck();
}

void MainWindow::RefreshLists() {
    const QString folder = levels_.Folder();
    if (folder.isEmpty()) return;
    const Options& o = options_.Current();
    levels_.SetLevels(folder, LevelList::ListLevels(folder, o.inGameOrder));
    QString packError;
    ShowPackName(LevelList::PackNameOf(folder, o.gameDir, o.nameLanguage, &packError));
    SetCurrentRow(levels_.RowOf(shown_.Path()));
    FillLevelNames(packError);
    UpdateCommandStates();
    WatchLevelFiles();
}

void MainWindow::Refresh() {
    RefreshLists();
    ReloadLevel(true);
}

// ---------------------------------------------------------------------------------------------
// The list's tooltips: the facts of the level under the pointer

bool MainWindow::ListToolTip(QEvent* event) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int row = levelListView_->indexAt(help->pos()).row();
    if (row < 0 || row >= levels_.Count()) {
        QToolTip::hideText();
        return true;
    }
    const QString file = levels_.FilePath(row);
    const Options& o = options_.Current();
    QString text;
    try {
        const auto language = static_cast<std::uint8_t>(o.nameLanguage);
        gg::LevelFacts facts =
            gg::ReadLevelFacts(ToPath(file), ShownLevel::ThingNamesFor(file, o.gameDir),
                               [language](std::string_view s) { return gg::DKToUTF8(s, language); });
        text = FormatFacts(facts, FactsLayout::Tooltip);
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    }
    QToolTip::showText(help->globalPos(), PlainToolTip(text), levelListView_->viewport());
    return true;
}

// ---------------------------------------------------------------------------------------------
// The pack overview

ThumbnailModel::Drawing MainWindow::OverviewDrawing() const {
    const Options& o = options_.Current();
    return {o.playerFilter, o.showThings, o.gameDir};
}

PackOverview& MainWindow::Overview() {
    if (!packOverview_) {
        // Made on first use: a window that never shows it starts without it.
        packOverview_ = new PackOverview(centralWidget());
        packOverview_->setVisible(false);
        controlsGrid_->addWidget(packOverview_, 1, 0, 2, 1);
        {
            const QSignalBlocker quiet(packOverview_); // the stored size is not stored again
            packOverview_->SetThumbnailSize(options_.Current().thumbnailSize);
        }
        connect(packOverview_, &PackOverview::RowChosen, this, [this](int row) { SetCurrentRow(row); });
        connect(packOverview_, &PackOverview::RowOpened, this, &MainWindow::OpenOverviewRow);
        connect(packOverview_, &PackOverview::SizeChanged, this,
                [this](int size) { options_.Set(Option::ThumbnailSize, size); });
    }
    return *packOverview_;
}

void MainWindow::UpdateOverview() {
    if (!overviewShown_) return;
    Overview();
    QStringList files, names;
    for (int row = 0; row < levels_.Count(); ++row) {
        files << levels_.FilePath(row);
        names << (row < levels_.NamesRead() ? levels_.Name(row) : levels_.FileName(row));
    }
    packOverview_->Model().SetDrawing(OverviewDrawing());
    packOverview_->Model().SetLevels(files, names);
    packOverview_->SetCurrentRow(CurrentRow());
}

void MainWindow::ShowPackOverview(bool on) {
    overviewShown_ = on;
    Action("packOverviewAction")->setChecked(on);
    ShowMapOrHint();
    slabReadout_->setVisible(!on);
    Overview().setVisible(on);
    if (on) {
        UpdateOverview();
        packOverview_->Grid()->setFocus();
    } else {
        packOverview_->Model().SetLevels({}, {});
    }
    WatchLevelFiles();
}

void MainWindow::OpenOverviewRow(int row) {
    if (row < 0 || row >= levels_.Count()) return;
    const QString file = levels_.FilePath(row);
    ShowPackOverview(false);
    // The list may already show it selected: the map view shows it in any case.
    const QScopedValueRollback<bool> reloading(reloading_, true);
    LoadLevel(file, true);
}

void MainWindow::ShowScript() {
    scriptPanel_->ShowScript(shown_.Script(), shown_.ScriptText());
    mapCanvas_->SetMarker(std::nullopt);
    ShowMapLabels();
}

void MainWindow::ShowMapLabels() {
    QList<MapCanvas::Label> labels;
    if (options_.Current().showThings && shown_.Drawable()) {
        const gg::LevelModel& m = shown_.Model();
        for (const gg::ActionPoint& p : m.ActionPoints)
            labels.append({QPoint(static_cast<int>(p.SubtileX), static_cast<int>(p.SubtileY)),
                           tr("AP %1").arg(p.Number)});
        for (const gg::Thing& t : m.Things)
            if (t.HeroGate && t.Gate)
                labels.append({QPoint(static_cast<int>(t.SubtileX), static_cast<int>(t.SubtileY)),
                               tr("Gate %1").arg(*t.Gate)});
    }
    mapCanvas_->SetLabels(labels);
}

void MainWindow::ShowScriptLine(int line) {
    std::optional<QPoint> place;
    for (const gg::ScriptArrival& a : shown_.Script().Result.Facts.Arrivals) {
        if (a.Line != line) continue;
        place = shown_.PlaceOf(a.Location);
        for (const gg::ScriptLocation& c : a.Location.Candidates)
            if (!place) place = shown_.PlaceOf(c);
        break;
    }
    mapCanvas_->SetMarker(place);
    if (place) {
        const int zoom = mapCanvas_->Zoom();
        mapScrollArea_->ensureVisible(place->x() * zoom, place->y() * zoom, 60, 60);
    }
}
