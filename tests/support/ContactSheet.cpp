/*
 * Builds a numbered contact sheet from captured frames. Adding a frame stores a shrunk RGBA copy,
 * so the source image is not needed afterwards. Composing sizes one uniform grid from the largest
 * stored cell, paints the ground, then copies each cell in and stamps its number on top. Saving
 * composes afresh each time, so pictures can still be added after a save.
 */
#include "support/ContactSheet.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kGap = 6;
constexpr int kDigitScale = 3;
constexpr uint8_t kGround[4] = {40, 40, 48, 255};

// Digits 0-9 as 3 x 5 blocks, one row of three bits per entry, top row first.
constexpr uint8_t kDigits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// The loop bounds are clipped to the image, so a rectangle that partly or wholly leaves it writes
// only the pixels inside.
void fill(engine::Image& image, int x0, int y0, int w, int h, const uint8_t rgba[4]) {
    for (int y = std::max(0, y0); y < std::min(image.getHeight(), y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(image.getWidth(), x0 + w); ++x)
            std::memcpy(image.getData() + 4 * (y * image.getWidth() + x), rgba, 4);
}

// The number in white block digits on a black plate at (x, y), top-left.
void drawNumber(engine::Image& image, int x, int y, int number) {
    const std::string text = std::to_string(number);
    // Three block columns plus one empty column per digit: 12 pixels at scale 3. A two-digit
    // number gets a plate 2 * 12 + 3 = 27 wide and 7 * 3 = 21 high, which leaves a one-block
    // margin all round.
    const int step = 4 * kDigitScale;
    const uint8_t black[4] = {0, 0, 0, 255}, white[4] = {255, 255, 255, 255};
    fill(image, x, y, static_cast<int>(text.size()) * step + kDigitScale, 7 * kDigitScale, black);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const uint8_t* rows = kDigits[text[i] - '0'];
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (rows[row] & (4 >> col))
                    fill(image, x + kDigitScale + static_cast<int>(i) * step + col * kDigitScale,
                         y + kDigitScale + row * kDigitScale, kDigitScale, kDigitScale, white);
    }
}

}  // namespace

void ContactSheet::add(const engine::Image* frame) {
    Cell cell;
    if (frame && !frame->isEmpty()) {
        // Integer division drops the remainder at the right and bottom edges: 542 pixels at shrink
        // 4 give 135 columns and leave out the last 2.
        cell.width = frame->getWidth() / _shrink;
        cell.height = frame->getHeight() / _shrink;
        cell.rgba.assign(static_cast<std::size_t>(cell.width) * cell.height * 4, 0);
        const int area = _shrink * _shrink;
        for (int y = 0; y < cell.height; ++y)
            for (int x = 0; x < cell.width; ++x)
                for (int c = 0; c < 4; ++c) {
                    int sum = 0;
                    for (int dy = 0; dy < _shrink; ++dy) {
                        const uint8_t* row = frame->getData() + 4 * ((y * _shrink + dy) * frame->getWidth() + x * _shrink);
                        for (int dx = 0; dx < _shrink; ++dx) sum += row[4 * dx + c];
                    }
                    cell.rgba[4 * (y * cell.width + x) + c] = static_cast<uint8_t>(sum / area);
                }
    }
    // Pushed even when blank, since the position in the list becomes the printed number.
    _cells.push_back(std::move(cell));
}

engine::RefPtr<engine::Image> ContactSheet::compose() const {
    if (_cells.empty()) return engine::RefPtr<engine::Image>(engine::Image::create());
    // Starting at 1 keeps the grid non-degenerate when all cells are blank.
    int cellWidth = 1, cellHeight = 1;
    for (const Cell& cell : _cells) {
        cellWidth = std::max(cellWidth, cell.width);
        cellHeight = std::max(cellHeight, cell.height);
    }
    const int columns = std::min(_columns, count());
    // Rounds up: 8 pictures in 6 columns give (8 + 5) / 6 = 2 rows.
    const int rows = (count() + columns - 1) / columns;
    engine::RefPtr<engine::Image> sheet(engine::Image::create(kGap + columns * (cellWidth + kGap),
                                                              kGap + rows * (cellHeight + kGap)));
    if (sheet->isEmpty()) return sheet;
    fill(*sheet, 0, 0, sheet->getWidth(), sheet->getHeight(), kGround);
    for (int i = 0; i < count(); ++i) {
        const Cell& cell = _cells[i];
        const int x0 = kGap + (i % columns) * (cellWidth + kGap), y0 = kGap + (i / columns) * (cellHeight + kGap);
        for (int y = 0; y < cell.height; ++y)
            std::memcpy(sheet->getData() + 4 * ((y0 + y) * sheet->getWidth() + x0), cell.rgba.data() + 4 * y * cell.width,
                        4 * static_cast<std::size_t>(cell.width));
        // Drawn after the picture, which would otherwise cover it.
        drawNumber(*sheet, x0, y0, i + 1);
    }
    return sheet;
}

bool ContactSheet::save(const std::string& path) const {
    engine::RefPtr<engine::Image> sheet = compose();
    return !sheet->isEmpty() && sheet->saveToFile(path);
}
