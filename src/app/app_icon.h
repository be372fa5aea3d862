#pragma once
// The application icon, drawn from the SVG built into the program.
#include <QIcon>

// The icon at the usual sizes from 16 to 256 pixels; a null icon if the picture cannot be read.
QIcon GloomglassIcon();
