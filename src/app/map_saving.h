#pragma once
// Saving maps as pictures: the map on screen (File > Save, the clipboard) and batches of the
// folder's levels (Save All, Save Selected Maps). Each works on a snapshot the window hands it,
// and asks the user through the Desktop seam.
#include "painter.h"
#include "picture_writers.h"
#include "thing_marks.h"

#include <QString>
#include <vector>

class Desktop;
class LevelList;
class QWidget;

// The map as the window shows it: `picture` without the things' marks; `marks` set when things
// are shown, `flashing` when neutral rooms flash.
struct MapSnapshot {
    gg::Surface picture;
    gg::LevelView view;
    const std::vector<gg::ThingMark>* marks = nullptr;
    int playerFilter = -1;
    bool flashing = false;
};

// The picture of one moment: neutral rooms in their resting white, the marks drawn.
gg::Surface StillPicture(const MapSnapshot& map);

// Asks for the file to save the map in: a name without an extension takes the file type's,
// one with an unknown extension is refused with a message. Empty when nothing is to be saved.
QString AskMapPictureFile(Desktop& desktop, QWidget* parent);
// Writes the map into `file` in the format its extension names; flashing maps in GIF and WebP
// are animated. Throws std::exception with a message naming the file.
void WriteMapPicture(const QString& file, const MapSnapshot& map);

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
// when `byFileName` is off. A level whose name is not read (yet), or empty, is named after its file.
std::vector<BatchEntry> BatchEntries(const LevelList& levels, const std::vector<int>& rows, bool byFileName,
                                     const char* extension);

// Saves the pictures with a progress dialog that can cancel between two pictures, and says what
// was not written.
void SaveBatch(const BatchJob& job, Desktop& desktop, QWidget* parent);
