#include "editor/edit_area_file.h"

#include "editor/edit_area.h"

namespace moravel::app {

LoadedFile LoadFile(EditArea& area, const QString& path)
{
    // A large file's lines are measured while it is read.
    LineIndex::Measure measured(area.wrapColumns());
    LoadedFile f = readTextFile(path, kAreaBreaks, &measured);
    if (f.status != LoadStatus::Ok)
        return f;
    // The decoded text, its breaks already CR LF, becomes the store's buffer.
    area.assignText(std::move(f.text), &measured);
    f.text = std::u16string();
    area.setFileName(path);
    area.setLineBreaks(f.lineBreaks);
    area.setEncoding(f.encoding);
    return f;
}

SavedFile SaveFile(EditArea& area, const QString& path)
{
    SavedFile r = writeTextFile(path, area.Text(), area.encoding(), area.lineBreaks());
    if (r.ok) {
        area.setFileName(path);
        area.setEncoding(r.encoding);
    }
    return r;
}

}  // namespace moravel::app
