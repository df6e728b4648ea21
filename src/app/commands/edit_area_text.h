// The edit area as the core's TextArea: the one adapter through which the
// undo history and the text-command runner read and write the text.
#pragma once

#include "edit/text_area.h"
#include "edit/text_command.h"
#include "menus/command_table.h"

namespace moravel::app {

class EditArea;
class Workbench;

class EditAreaText : public TextArea {
public:
    explicit EditAreaText(EditArea& area) : area_(area) {}

    std::int32_t textLength() const override;
    std::u16string textRange(std::int32_t start, std::int32_t length) const override;
    std::u16string wholeText() const override;
    std::int32_t selectionStart() const override;
    std::int32_t selectionLength() const override;
    void setSelStart(std::int32_t start) override;
    void setSelLength(std::int32_t length) override;
    void setSelText(std::u16string_view text) override;
    void replaceRange(std::int32_t start, std::int32_t length, std::u16string_view text) override;
    void setText(std::u16string_view text) override;
    void hideSelection(bool hide) override;
    void setFocus() override;

private:
    EditArea& area_;
};

// Runs `command` on the window's edit area.
bool runTextCommand(Workbench& w, const TextCommand& command);

// A menu command that runs `command` on the window's edit area.
Command textCommand(Workbench& w, TextCommand command);

}  // namespace moravel::app
