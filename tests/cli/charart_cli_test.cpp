// moravel-text charart: pictures written to a temporary folder, read back
// through the command.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "cli/cli_test_util.h"

namespace {

// The drawing area inside the picture box's border is 109 pixels square.
constexpr int kDrawing = 109;

std::vector<std::string> lines(const std::string& art)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at; (at = art.find("\r\n", from)) != std::string::npos; from = at + 2)
        out.push_back(art.substr(from, at - from));
    EXPECT_EQ(from, art.size()) << "the art ends with CR LF";
    return out;
}

std::string repeat(const std::string& s, int n)
{
    std::string r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

class CliCharArt : public ::testing::Test {
protected:
    QTemporaryDir dir;

    std::string path(const char* name) const { return dir.filePath(QString::fromUtf8(name)).toStdString(); }

    std::string save(const QImage& image, const char* name, const char* format, int quality = -1)
    {
        EXPECT_TRUE(image.save(QString::fromStdString(path(name)), format, quality)) << name;
        return path(name);
    }

    std::string write(const char* name, const QByteArray& bytes)
    {
        QFile f(QString::fromStdString(path(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path(name);
    }

    static QImage filled(int w, int h, QRgb colour, QImage::Format format = QImage::Format_RGB32)
    {
        QImage image(w, h, format);
        image.fill(colour);
        return image;
    }

    static CliResult charart(const std::string& image, std::vector<std::string> extra = {})
    {
        std::vector<std::string> args = {"charart", "--image", image};
        args.insert(args.end(), extra.begin(), extra.end());
        return runCli(args, "");
    }
};

// A picture filling the drawing area in one colour: at the default step the
// first row lies on the border and is empty, the other 33 rows hold 33
// samples of the colour's glyph (the samples at x = 0 on the border add
// nothing).
TEST_F(CliCharArt, BrightnessBandsAtTheirEdges)
{
    struct Case {
        QRgb colour;
        int contrast;
        std::string glyph;
    };
    const Case cases[] = {
        {qRgb(0, 0, 0), 50, "MM"},          {qRgb(50, 0, 0), 50, "BB"},        {qRgb(51, 0, 0), 50, "EE"},
        {qRgb(50, 50, 50), 50, "FF"},       {qRgb(50, 50, 51), 50, "∷"},       {qRgb(255, 255, 255), 95, "  "},
        {qRgb(255, 255, 255), 96, ". "},    {qRgb(255, 255, 255), 109, ". "},  {qRgb(255, 255, 255), 110, ".."},
        {qRgb(255, 255, 255), 128, "∴"},  {qRgb(255, 255, 255), 0, "  "},     {qRgb(0, 0, 1), 0, "  "},
        {qRgb(0, 0, 0), 0, "MM"},
    };
    const std::string file = path("band.png");
    for (const Case& c : cases) {
        save(filled(kDrawing, kDrawing, c.colour), "band.png", "PNG");
        CliResult r = charart(file, {"--contrast", std::to_string(c.contrast)});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> rows = lines(r.out);
        ASSERT_EQ(rows.size(), 34u);
        EXPECT_EQ(rows[0], "");
        for (std::size_t y = 1; y < rows.size(); ++y)
            ASSERT_EQ(rows[y], repeat(c.glyph, 33)) << "colour " << std::hex << c.colour << std::dec << " contrast "
                                                    << c.contrast << " row " << y;
    }
}

// A 20 x 10 black picture at step 10: it starts inside the 2-pixel border
// (30 twips), covers 20 pixels = 300 twips across and 150 twips down, and the
// rest of the box is the white background.
TEST_F(CliCharArt, PictureSitsAtTheTopLeftOfTheDrawingArea)
{
    CliResult r = charart(save(filled(20, 10, qRgb(0, 0, 0)), "small.bmp", "BMP"), {"--step", "10"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> rows = lines(r.out);
    ASSERT_EQ(rows.size(), 170u);  // y = 0, 10, ..., 1690
    // Samples from 30 to 1660 twips lie inside the drawing area: 164 per row.
    for (int y : {0, 10, 20, 1670, 1680, 1690})
        EXPECT_EQ(rows[std::size_t(y / 10)], "") << "y " << y;
    for (int y = 30; y < 180; y += 10)
        EXPECT_EQ(rows[std::size_t(y / 10)], repeat("MM", 30) + repeat("  ", 134)) << "y " << y;
    for (int y = 180; y <= 1660; y += 10)
        EXPECT_EQ(rows[std::size_t(y / 10)], repeat("  ", 164)) << "y " << y;

    // The largest step: 17 rows.
    CliResult wide = charart(path("small.bmp"), {"--step", "100"});
    EXPECT_EQ(lines(wide.out).size(), 17u);
}

// A picture larger than the box shows its top-left corner; transparent
// pixels show the white background.
TEST_F(CliCharArt, LargePicturesAreClippedAndTransparencyShowsTheBackground)
{
    QImage big = filled(400, 300, qRgb(255, 255, 255));
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            if (x < 54 || x >= 109)  // black left of the middle sample, and beyond the box
                big.setPixel(x, y, qRgb(0, 0, 0));
    CliResult r = charart(save(big, "big.png", "PNG"));
    ASSERT_EQ(r.status, 0) << r.err;
    // Samples at 50 k twips fall on pixel 50 k / 15 - 2 of the picture:
    // k = 1..16 left of pixel 54, k = 17..33 right of it and inside the box.
    EXPECT_EQ(lines(r.out)[1], repeat("MM", 16) + repeat("  ", 17));

    QImage clear = filled(kDrawing, kDrawing, qRgba(0, 0, 0, 0), QImage::Format_ARGB32);
    CliResult t = charart(save(clear, "clear.png", "PNG"), {"--contrast", "100"});
    ASSERT_EQ(t.status, 0) << t.err;
    EXPECT_EQ(lines(t.out)[1], repeat(". ", 33));  // white, 765 <= 8 x 100
}

// Every format the image readers know: black on the left, white on the right.
// Lossy formats may not give pure black, so the left samples may be "BB".
TEST_F(CliCharArt, ReadsTheCommonFormats)
{
    QImage half = filled(kDrawing, kDrawing, qRgb(255, 255, 255));
    for (int y = 0; y < kDrawing; ++y)
        for (int x = 0; x < 54; ++x)
            half.setPixel(x, y, qRgb(0, 0, 0));
    std::vector<std::string> files = {save(half, "p.bmp", "BMP"), save(half, "p.png", "PNG"),
                                      save(half, "p.jpg", "JPEG", 95), save(half, "p.webp", "WEBP", 100)};
    for (const std::string& file : files) {
        CliResult r = charart(file);
        ASSERT_EQ(r.status, 0) << file << ": " << r.err;
        const std::string row = lines(r.out)[5];
        ASSERT_EQ(row.size(), 66u) << file;
        for (int k = 0; k < 16; ++k) {
            const std::string g = row.substr(std::size_t(2 * k), 2);
            EXPECT_TRUE(g == "MM" || g == "BB") << file << " sample " << k << ": " << g;
        }
        EXPECT_EQ(row.substr(34), repeat("  ", 16)) << file;
    }
    // A one-pixel black GIF (GIF is read-only in Qt, so it is written by hand):
    // pixel 0 covers 30 to 44 twips, the samples at 30 and 40.
    const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                       ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
    CliResult g = charart(write("dot.gif", QByteArray(gif, sizeof gif - 1)), {"--step", "10"});
    ASSERT_EQ(g.status, 0) << g.err;
    const std::vector<std::string> rows = lines(g.out);
    EXPECT_EQ(rows[3], "MMMM" + repeat("  ", 162));
    EXPECT_EQ(rows[5], repeat("  ", 164));
}

TEST_F(CliCharArt, UnreadablePicturesAndBadNumbersAreRefused)
{
    const std::string png = save(filled(kDrawing, kDrawing, qRgb(0, 0, 0)), "whole.png", "PNG");
    QFile whole(QString::fromStdString(png));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();

    // A BMP header for 30000 x 30000 pixels of 24 bits, without the pixels:
    // far beyond the image readers' memory limit.
    QByteArray huge("BM", 2);
    auto le = [&huge](quint32 v, int n) {
        for (int i = 0; i < n; ++i)
            huge.append(char((v >> (8 * i)) & 0xFF));
    };
    for (quint32 field : {54u + 2700000000u, 0u, 54u, 40u, 30000u, 30000u})  // file and info headers
        le(field, 4);
    le(1, 2);   // planes
    le(24, 2);  // bits per pixel
    for (quint32 field : {0u, 2700000000u, 2835u, 2835u, 0u, 0u})
        le(field, 4);

    for (const std::string& file : {write("empty.png", {}), write("cut.png", bytes.left(bytes.size() / 2)),
                                    write("text.png", "这不是图片\r\n"), write("huge.bmp", huge), path("missing.png"),
                                    dir.path().toStdString()}) {
        CliResult r = charart(file);
        EXPECT_EQ(r.status, 1) << file;
        EXPECT_EQ(r.out, "") << file;
        EXPECT_NE(r.err.find("cannot read the picture"), std::string::npos) << file << ": " << r.err;
    }

    for (const auto& args : std::vector<std::vector<std::string>>{
             {"charart"},
             {"charart", "--image", png, "--contrast", "-1"},
             {"charart", "--image", png, "--contrast", "129"},
             {"charart", "--image", png, "--step", "9"},
             {"charart", "--image", png, "--step", "101"},
         }) {
        CliResult r = runCli(args, "");
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(r.err.empty());
    }
    // The band and step limits themselves are accepted.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--contrast", "0", "--step", "10"}, {"--contrast", "128", "--step", "100"}})
        EXPECT_EQ(charart(png, args).status, 0) << args[1] << " " << args[3];
}

}  // namespace
