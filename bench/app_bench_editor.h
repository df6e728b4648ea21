// The editor as the editor benchmarks set it up: a main window on scripted
// services, started up as the program starts, holding a text, shown, and
// its pending events run.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <memory>
#include <string>

#include "editor/edit_area.h"
#include "window/main_window.h"
#include "testing/scripted_services.h"

struct BenchEditor {
    moravel::app::testing::ScriptedServices scripted;
    std::unique_ptr<moravel::app::MainWindow> w;

    // `beforeText` runs on the started window before the text is written.
    explicit BenchEditor(const std::u16string& text,
                         const std::function<void(moravel::app::MainWindow&)>& beforeText = {})
    {
        w = std::make_unique<moravel::app::MainWindow>(scripted.services());
        w->startUp(QString());
        if (beforeText)
            beforeText(*w);
        w->editArea()->setText(text);
        w->show();
        QCoreApplication::processEvents();
    }
    moravel::app::EditArea& area() { return *w->editArea(); }
};
