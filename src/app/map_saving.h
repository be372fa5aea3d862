#pragma once
// Saving maps as pictures: the map on screen (File > Save, the clipboard) and batches of the
// folder's levels (Save All, Save Selected Maps). Each works on a snapshot the window hands it,
// and asks the user through the Desktop seam.
#include "painter.h"
#include "picture_writers.h"
#include "thing_marks.h"

#include <QString>
#include <optional>
#include <vector>

class Desktop;
class LevelList;
class QWidget;

// The map as the window shows it: `picture` without the things' marks; `marks` set when things
// are shown, `flashing` when neutral rooms flash; `scale` screen pixels per picture pixel.
struct MapSnapshot {
    gg::Surface picture;
    gg::LevelView view;
    const std::vector<gg::ThingMark>* marks = nullptr;
    int playerFilter = -1;
    bool flashing = false;
    int scale = 1;
};

// The picture of one moment at 1x: neutral rooms in their resting white, the marks drawn.
gg::Surface StillPicture(const MapSnapshot& map);
// The same at the snapshot's scale, as the clipboard takes it.
gg::Surface ScaledStillPicture(const MapSnapshot& map);

// The file the save dialog proposes for the level `levelFile`: in its folder, named after
// `levelName` made safe for a file name (after the level file when the name is empty), with the
// extension of `format`.
QString ProposedPictureFile(const QString& levelFile, const QString& levelName, gg::PictureFormat format);

struct ChosenPictureFile {
    QString File;
    gg::PictureFormat Format = gg::PictureFormat::Gif; // as its extension names it
};

// Asks for the file to save the map in, starting at `proposed` with the type `format` selected:
// a name without an extension takes the chosen type's, one with an unknown extension is
// refused with a message. None when nothing is to be saved.
std::optional<ChosenPictureFile> AskMapPictureFile(Desktop& desktop, QWidget* parent, const QString& proposed,
                                                   gg::PictureFormat format);
// Writes the map into `file` in `format`, at the snapshot's scale; flashing maps in GIF and WebP
// are animated. Throws std::exception with a message naming the file.
void WriteMapPicture(const ChosenPictureFile& file, const MapSnapshot& map);

// One level of a batch save: its file and the picture name to give it.
struct BatchEntry {
    QString LevelFile;
    QString PictureName;
};

struct BatchJob {
    std::vector<BatchEntry> Entries;
    QString LevelFolder;
    QString TargetFolder;
    gg::PictureFormat Format = gg::PictureFormat::Gif;
    bool AskBeforeOverwrite = false;
    int PlayerFilter = -1;
    bool Things = false;
    QString GameDir;
};

// The batch of the level list's `rows`: each named after its level's file, or after its name
// when `byFileName` is off. A level whose name is not read (yet), empty or unknown, is named after its file.
std::vector<BatchEntry> BatchEntries(const LevelList& levels, const std::vector<int>& rows, bool byFileName,
                                     const char* extension);

// Saves the pictures with a progress dialog that can cancel between two pictures, and ends with
// a summary of what was written where and what was not.
void SaveBatch(const BatchJob& job, Desktop& desktop, QWidget* parent);
