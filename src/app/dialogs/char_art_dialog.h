// The character-art dialog `Frmzhua`: a picture in a small bordered box,
// a contrast and a sampling step on two scroll bars, and the art written as
// the main window's whole text, one change that Undo takes back. Modeless,
// owned by the main window; it stays open after each generate.
#pragma once

#include <QDialog>
#include <QImage>

#include <array>
#include <cstddef>

#include "convert/char_art.h"

class QFrame;
class QPushButton;
class QScrollBar;

namespace moravel::app {

class Workbench;

class CharArtDialog : public QDialog {
    Q_OBJECT
public:
    explicit CharArtDialog(Workbench& w);

    // `HS` 0 (contrast) and 1 (step), `Cmdzhh` 0 to 2 (load, generate,
    // cancel), the picture box `Pct`.
    enum ScrollBar { Contrast, Step };
    enum Button { Load, Generate, Cancel };
    QScrollBar* scrollBar(ScrollBar which) const { return bars_.at(std::size_t(which)); }
    QPushButton* button(Button which) const { return buttons_.at(std::size_t(which)); }
    QFrame* pictureBox() const { return pct_; }
    // The box as it is sampled, with the picture loaded last.
    const moravel::CharArtBox& box() const { return box_; }

    void loadPicture();
    void generate();

private:
    Workbench& w_;
    moravel::CharArtBox box_;
    QImage shown_;
    QFrame* pct_ = nullptr;
    std::array<QScrollBar*, 2> bars_{};
    std::array<QPushButton*, 3> buttons_{};
};

// Opens the dialog, or brings the open one up (the conversion menu's entry).
void showCharArtDialog(Workbench& w);
// The open dialog, or nullptr.
CharArtDialog* charArtDialog(const Workbench& w);

// The file dialog's filter: bitmaps and JPEG first, then the other formats
// the image readers know.
extern const std::u16string_view kPictureFilter;

}  // namespace moravel::app
