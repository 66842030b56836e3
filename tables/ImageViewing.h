#pragma once
// The image viewer's choices that need no window: the file name it proposes
// for a picture and the name a chosen path is saved under.

#include <QString>

// The caption made safe as a file name (a date "12/05/2026" in it must not
// name folders), with a space before the extension.
QString ProposedPictureName(const QString& caption);
// The chosen path, with ".png" added when the user typed no extension.
QString WithPngExtension(const QString& path);
