// Opening a file into the edit area and saving its text. The area keeps the
// file's name, encoding and line breaks, so a save writes the text back as
// the file was (platform/text_file.h holds the encoding policy).
#pragma once

#include <QString>

#include "platform/text_file.h"

namespace moravel::app {

class EditArea;

// Reads `path` into the area (its lines measured while it is read); on
// failure the area is unchanged and the status says why.
LoadedFile LoadFile(EditArea& area, const QString& path);
// Writes the area's text to `path` in the area's encoding and line breaks;
// on success the area's file becomes `path`.
SavedFile SaveFile(EditArea& area, const QString& path);

}  // namespace moravel::app
