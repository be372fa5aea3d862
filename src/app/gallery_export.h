#pragma once
// File > Export Gallery: the web gallery of a folder's levels, written with a progress dialog
// that can cancel it, and what came of it told through the Desktop seam.
#include "picture_writers.h"

#include <QString>
#include <QStringList>

class Desktop;
class QWidget;

struct GalleryJob {
    QStringList Levels; // full .slb paths, in the level list's order
    QString Folder;     // where index.html goes
    gg::PictureFormat Format = gg::PictureFormat::Gif;
    int PlayerFilter = -1;
    bool Things = false;
    QString GameDir;
    int NameLanguage = 0;
    QString PageLanguage; // the interface language, whose catalogue gives the captions
};

void ExportGallery(const GalleryJob& job, Desktop& desktop, QWidget* parent);
