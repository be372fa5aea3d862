// The order of the level lists, and slab kind names that the game's terrain.cfg files give.
#include "large_prev_form.h"

#include "app_paths.h"
#include "game_order.h"
#include "slab_kinds.h"

#include <QFileInfo>
#include <QListWidget>

namespace {

constexpr char SortLevelsKey[] = "SortLevels";
constexpr char InGameOrderValue[] = "InGameOrder";
constexpr char ByFileNameValue[] = "ByFileName";

} // namespace

std::vector<std::string> TLargePrevForm::OrderLevels(const QString& dir,
                                                     std::vector<std::string> names) const {
    if (!InGameOrderMenuItem->isChecked()) return names;
    try {
        return gg::InGameOrder(ToPath(dir), names);
    } catch (const gg::FileError&) {
        // The pack file cannot be read: the names of the levels report it; the order stays.
        return names;
    }
}

void TLargePrevForm::ReadSortLevelsSetting() {
    const bool inGameOrder =
        settings_.ReadString(SortLevelsKey, ByFileNameValue) == QLatin1String(InGameOrderValue);
    (inGameOrder ? InGameOrderMenuItem : ByFileNameMenuItem)->setChecked(true);
}

void TLargePrevForm::ByFileNameMenuItemClick() {
    SortLevels(false);
}

void TLargePrevForm::InGameOrderMenuItemClick() {
    SortLevels(true);
}

void TLargePrevForm::SortLevels(bool inGameOrder) {
    StoreSetting(SortLevelsKey, QString::fromLatin1(inGameOrder ? InGameOrderValue : ByFileNameValue));
    if (state_.LevelFolder.isEmpty()) return;
    // The selected level stays selected at its new place.
    const QString selected = FileListBox->currentRow() >= 0 ? FileListBox->currentItem()->text() : QString();
    FillFileList(FileListBox, state_.LevelFolder, ".slb");
    int row = -1;
    for (int i = 0; i < FileListBox->count() && !selected.isEmpty(); ++i) {
        if (FileListBox->item(i)->text() == selected) {
            row = i;
            break;
        }
    }
    SetListRows(row);
    FillLevelNames(QString());
}

QString TLargePrevForm::SlabKindText(std::uint8_t kind) const {
    const gg::SlabKindLabel label = gg::LabelSlabKind(kind, &state_.LevelModel.Terrain);
    if (label.BuiltIn) return LargePrevFormUi::tr(label.BuiltIn);
    if (!label.Custom.empty()) return QString::fromUtf8(label.Custom);
    return LargePrevFormUi::tr("Unknown (kind %1)").arg(kind);
}
