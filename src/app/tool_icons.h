#pragma once
// Tool bar pictures of our own, for desktops without an icon theme. They are drawn at the size
// asked for, so they stay sharp on every screen and cost nothing until they are shown.
#include <QIcon>

enum class ToolPicture { Open, Save, SaveAll, Copy, Things };

QIcon ToolIcon(ToolPicture picture);
