// The folder list `List1`: the text files of the folder of the file last
// opened with Open, sorted without regard to case, and the index of the one
// shown. The previous/next commands and the batch tidy walk it.
#pragma once


#include <QString>
#include <QStringList>

namespace moravel::app {

class Workbench;

struct FolderList {
    QStringList paths;
    int index = -1;  // the entry shown; -1 when none

    int count() const { return int(paths.size()); }
    void clear()
    {
        paths.clear();
        index = -1;
    }
};

// Full paths of the files directly in `folder` (not its subfolders) whose
// names end in "txt" in any letter case (the dot is not looked at), sorted
// without regard to case (ties in code-unit order, so the order is total).
QStringList textFilesIn(const QString& folder);

// The entry equal to `path`, else the first entry that begins with `path`
// compared without regard to case; -1 when none does.
int findEntryStartingWith(const QStringList& paths, const QString& path);

// Shows the folder commands (kFolderEntries and, in a wide window, the
// previous/next buttons that follow them) when the list holds at least two
// files, else hides them.
void showFolderCommands(Workbench& w);

// Empties the list and hides the folder commands until the next Open (the
// sort command uses the list as its sorting tool).
void clearFolderList(Workbench& w);

}  // namespace moravel::app
