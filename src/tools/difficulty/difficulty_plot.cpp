/*
 * Draws the two curves into an in-memory RGBA image and encodes it as a PNG by hand.
 * WriteDifficultyPlot scales the figures, then paints grid, labels, axes and curves in that order
 * on a Canvas, where later strokes cover earlier ones. WritePng then wraps the finished pixels in
 * zlib data and PNG chunks, with Chunk, Crc and Be32 supplying the framing and byte order the
 * format asks for.
 */
#include "tools/difficulty/difficulty_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fstream>

namespace {

constexpr int kWidth = 960, kHeight = 480;
constexpr int kLeft = 60, kRight = 60, kTop = 30, kBottom = 50;

struct Rgb {
    std::uint8_t r, g, b;
};
constexpr Rgb kBackground{252, 250, 245}, kGrid{225, 220, 210}, kAxis{60, 60, 60}, kWin{200, 60, 40},
    kTime{40, 90, 180};

// Digits 0-9 and '%' and 's' in 3x5 cells, row by row, for the axis figures.
constexpr const char* kGlyphs[] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                   "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                   "111101111101111", "111101111001111", "101001010100101", "000011110011110"};

// Holds 4 bytes a pixel, row by row from the top, the layout WritePng reads. Everything is drawn
// through Set, which drops points outside the image, so callers may pass coordinates past the
// edges.
class Canvas {
public:
    Canvas() : pixels_(static_cast<size_t>(kWidth) * kHeight * 4) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) Set(x, y, kBackground);
    }
    void Set(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
        const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
        pixels_[i] = c.r;
        pixels_[i + 1] = c.g;
        pixels_[i + 2] = c.b;
        pixels_[i + 3] = 255;
    }
    void Dot(int x, int y, int radius, Rgb c) {
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (dx * dx + dy * dy <= radius * radius) Set(x + dx, y + dy, c);
    }
    // Stamps dots along the line. The steps exceed the longer side in pixels, so neighbouring
    // stamps leave no gap, and are at least 1, so a zero-length line does not divide by zero.
    // Thickness 1 gives radius 0, a single pixel; thickness 3 gives radius 1.
    void Line(double x0, double y0, double x1, double y1, Rgb c, int thickness = 1) {
        const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            Dot(static_cast<int>(std::lround(x0 + (x1 - x0) * t)), static_cast<int>(std::lround(y0 + (y1 - y0) * t)),
                thickness / 2, c);
        }
    }
    // Figures drawn 2 pixels a cell; `right` aligns the text's end at x.
    void Text(const std::string& text, int x, int y, Rgb c, bool right = false) {
        // Three cells of glyph and one of space, so 8 pixels a character; a right-aligned 100%
        // starts 32 pixels left of x.
        constexpr int scale = 2, advance = 4 * scale;
        if (right) x -= static_cast<int>(text.size()) * advance;
        for (char ch : text) {
            // A character without a glyph draws nothing but still takes its advance.
            const int glyph = ch >= '0' && ch <= '9' ? ch - '0' : ch == '%' ? 10 : ch == 's' ? 11 : -1;
            if (glyph >= 0)
                for (int row = 0; row < 5; ++row)
                    for (int col = 0; col < 3; ++col)
                        if (kGlyphs[glyph][row * 3 + col] == '1')
                            for (int sy = 0; sy < scale; ++sy)
                                for (int sx = 0; sx < scale; ++sx) Set(x + col * scale + sx, y + row * scale + sy, c);
            x += advance;
        }
    }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    std::vector<std::uint8_t> pixels_;
};

// A PNG of stored (uncompressed) deflate blocks: a figure of flat colours is small
// enough, and the tool needs no image library.
std::uint32_t Crc(const std::uint8_t* data, size_t size, std::uint32_t crc = 0xffffffffu) {
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The subtraction makes a mask of all ones when the low bit is set and zero otherwise,
        // which applies the polynomial without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    // Returned without the final inversion, which Chunk applies.
    return crc;
}

void Be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length counts the data alone, while the CRC covers the type and the data; type must have at
// least four characters.
void Chunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
    Be32(png, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    Be32(png, Crc(body.data(), body.size()) ^ 0xffffffffu);
}

bool WritePng(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int width, int height,
              std::string& error) {
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        const auto row = rgba.begin() + static_cast<std::ptrdiff_t>(y) * width * 4;
        raw.insert(raw.end(), row, row + width * 4);
    }
    std::vector<std::uint8_t> z{0x78, 0x01};
    // The two halves of the Adler-32 checksum, taken over the unpacked bytes, filter bytes
    // included.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block holds at most 65535 bytes. The 960 by 480 image has 480 * 3841 = 1843680 raw
    // bytes, so it takes 29 blocks, 28 of them full. The at == 0 case gives empty input its one
    // final block, and the break below then ends the loop.
    for (size_t at = 0; at < raw.size() || at == 0;) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        // 1 marks the last block. The length and its complement follow low byte first, unlike the
        // big-endian fields that Be32 writes.
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        if (n == 0) break;
    }
    Be32(z, (b << 16) | a);
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    Be32(header, static_cast<std::uint32_t>(width));
    Be32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace

bool WriteDifficultyPlot(const std::filesystem::path& file, const std::vector<LevelFigures>& levels,
                         std::string& error) {
    Canvas canvas;
    const int plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    // At least 1, so an empty list still draws a labelled axis.
    const int count = std::max(static_cast<int>(levels.size()), 1);
    double longest = 10;
    for (const LevelFigures& l : levels) longest = std::max(longest, l.timeLeft);
    // Rounded up to a full ten for the time scale: 43.2 gives 50. The start value of 10 keeps the
    // divisor in yTime above zero.
    longest = std::ceil(longest / 10) * 10;
    // A single level sits in the middle, which also avoids dividing by count - 1 = 0.
    auto xAt = [&](int index) { return kLeft + plotW * (count == 1 ? 0.5 : static_cast<double>(index) / (count - 1)); };
    auto yWin = [&](double percent) { return kTop + plotH * (1 - percent / 100); };
    auto yTime = [&](double seconds) { return kTop + plotH * (1 - seconds / longest); };
    for (int g = 0; g <= 4; ++g) {
        const double y = kTop + plotH * g / 4.0;
        canvas.Line(kLeft, y, kLeft + plotW, y, kGrid);
        canvas.Text(std::to_string(100 - 25 * g) + "%", kLeft - 8, static_cast<int>(y) - 5, kWin, true);
        // Cut to whole seconds: a scale of 50 reads 50, 37, 25, 12 and 0.
        canvas.Text(std::to_string(static_cast<int>(longest * (4 - g) / 4)) + "s", kLeft + plotW + 8,
                    static_cast<int>(y) - 5, kTime);
    }
    for (int i = 0; i < count; ++i) {
        const int level = i < static_cast<int>(levels.size()) ? levels[static_cast<size_t>(i)].level : i + 1;
        if (level == 1 || level % 5 == 0) {
            const double x = xAt(i);
            canvas.Line(x, kTop + plotH, x, kTop + plotH + 5, kAxis);
            const std::string label = std::to_string(level);
            canvas.Text(label, static_cast<int>(x) - static_cast<int>(label.size()) * 4, kTop + plotH + 10, kAxis);
        }
    }
    canvas.Line(kLeft, kTop, kLeft, kTop + plotH, kAxis);
    canvas.Line(kLeft, kTop + plotH, kLeft + plotW, kTop + plotH, kAxis);
    canvas.Line(kLeft + plotW, kTop, kLeft + plotW, kTop + plotH, kAxis);
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelFigures& l = levels[i];
        const int at = static_cast<int>(i);
        if (i > 0) {
            const LevelFigures& p = levels[i - 1];
            canvas.Line(xAt(at - 1), yWin(p.winRate()), xAt(at), yWin(l.winRate()), kWin, 3);
            canvas.Line(xAt(at - 1), yTime(p.timeLeft), xAt(at), yTime(l.timeLeft), kTime, 3);
        }
        // With no runs won and timeLeft at its default, both values are 0, and the time dot covers
        // the win dot.
        canvas.Dot(static_cast<int>(xAt(at)), static_cast<int>(yWin(l.winRate())), 4, kWin);
        canvas.Dot(static_cast<int>(xAt(at)), static_cast<int>(yTime(l.timeLeft)), 4, kTime);
    }
    return WritePng(file, canvas.pixels(), kWidth, kHeight, error);
}
