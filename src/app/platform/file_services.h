// The Qt file dialogs and the desktop hand-off.
#pragma once

#include <QString>

#include "platform/services.h"

namespace moravel::app {

// "文本文件(*.txt)|*.txt|所有文件(*.*)|*.*" in QFileDialog's form: one
// "description (patterns)" per pair, joined with ";;". Patterns match in
// any letter case and "*.*" matches every name.
QString qtFileFilter(std::u16string_view filter);

class QtFileDialogs : public FileDialogService {
public:
    std::optional<QString> openFile(std::u16string_view filter) override;
    std::optional<QString> saveFile(std::u16string_view filter, const QString& suggestedName) override;

private:
    QString lastPath_;  // the dialog is shared: it keeps its last name
};

// QDesktopServices::openUrl with a file URL: no shell, no command line.
class QtDesktop : public DesktopService {
public:
    bool openFile(const QString& path) override;
};

}  // namespace moravel::app
