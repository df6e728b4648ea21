// charart: a picture file to character art, sampled as the editor's picture
// box shows it.
#include <QString>

#include "platform/char_art_picture.h"
#include "command.h"
#include "convert/char_art.h"

namespace moravel::cli {
namespace {

void runCharArt(CommandContext& c)
{
    if (!c.has("image"))
        throw UsageError("charart needs --image");
    // Both values are read within the kCharArt bounds; the option help gives 0 to 128 for contrast
    // and 10 to 100 for step, default 50 for each.
    const int contrast = int(c.intValue("contrast", kCharArtContrastStart, kCharArtContrastMin, kCharArtContrastMax));
    const int step = int(c.intValue("step", kCharArtStepStart, kCharArtStepMin, kCharArtStepMax));
    // The path is kept as bytes, because standard input is never read (readsInput is false below)
    // and the picture file is the only source.
    const std::string path = c.value("image");
    CharArtBox box;
    // The path goes to Qt through the local 8-bit encoding with its explicit length, so non-ASCII
    // bytes arrive as the shell passed them; the call also fills box.
    const QImage shown = app::readCharArtPicture(QString::fromLocal8Bit(path.data(), qsizetype(path.size())), box);
    if (shown.isNull())
        throw InputError("cannot read the picture: " + path);
    // The box must hold the picture before charArt samples it with the chosen contrast and step.
    app::setCharArtPicture(box, shown);
    c.setText(charArt(box, contrast, step));
}

const CommandRegistrar charart({"charart",
                                {},
                                "a picture as character art (standard input is not read)",
                                {{"image", true, "the picture file (BMP, JPEG, PNG, GIF, WebP, ...)"},
                                 {"contrast", true, "the width of one brightness band, 0 to 128 (default 50)"},
                                 {"step", true, "the distance between two samples in twips, 10 to 100 (default 50)"}},
                                runCharArt,
                                /*readsInput=*/false});

}  // namespace
}  // namespace moravel::cli
