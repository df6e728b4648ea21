#include "commands/folder_list.h"

#include <QAction>
#include <QDir>

#include <algorithm>

#include "commands/workbench.h"
#include "menus/entries/file.h"

namespace moravel::app {

QStringList textFilesIn(const QString& folder)
{
    QStringList out;
    const QDir dir(folder);
    // Files only (links to files count as files), hidden ones too.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted))
        if (name.endsWith(QStringLiteral("txt"), Qt::CaseInsensitive))
            out << dir.filePath(name);
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return out;
}

int findEntryStartingWith(const QStringList& paths, const QString& path)
{
    // Names differing only in case are different files here: the file
    // itself wins over a namesake in other letters.
    if (const qsizetype exact = paths.indexOf(path); exact >= 0)
        return int(exact);
    for (int i = 0; i < int(paths.size()); ++i)
        if (paths[i].startsWith(path, Qt::CaseInsensitive))
            return i;
    return -1;
}

void showFolderCommands(Workbench& w)
{
    const bool show = w.state.List1.count() >= 2;
    for (EntryId e : kFolderEntries)
        if (QAction* a = w.entryAction(e))
            a->setVisible(show);
}

void clearFolderList(Workbench& w)
{
    w.state.List1.clear();
    showFolderCommands(w);
}

}  // namespace moravel::app
