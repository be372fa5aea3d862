#pragma once
// The application icon, drawn from the SVG built into the program.
#include <QIcon>

// The icon, drawn at whatever size is asked for; a null icon if the picture cannot be read.
QIcon GloomglassIcon();
