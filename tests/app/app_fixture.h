// The window every GUI test starts from: a main window on scripted
// services, started as the program starts it, and the steps the tests take
// everywhere (click an entry by name, select, read the text).
#pragma once

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app_test_util.h"
#include "editor/edit_area.h"
#include "window/make_main_window.h"
#include "testing/scripted_services.h"
#include "menus/entry_id.h"

namespace moravel::app::testing {

class AppTest : public ::testing::Test {
protected:
    ScriptedServices scripted;
    QTemporaryDir dir;
    std::unique_ptr<Workbench> window = makeMainWindow(scripted.services());

    // Start-up without an argument. A fixture that looks at the window before
    // start-up overrides this.
    void SetUp() override { ASSERT_TRUE(window->startUp(QString())); }

    EditArea& area() { return *window->editArea(); }
    std::string text() { return utf8(area().Text()); }
    void click(EntryId e) { window->clickEntry(e); }
    void select(int start, int length)
    {
        area().setSelStart(start);
        area().setSelLength(length);
    }
};

}  // namespace moravel::app::testing
