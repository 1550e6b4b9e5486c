// A contact sheet: pictures of the window shrunk by a whole factor (each output pixel the mean of
// its block) and laid out in rows on a dark ground, each with its number (1, 2, ...) in the top-left
// corner in small block digits, so that a person can look over a whole run on one page.
//
//   ContactSheet sheet(4, 6);          // a quarter of the size, six to a row
//   sheet.add(game.session().renderFrame());
//   sheet.save("build/test/sheet.png");
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"

class ContactSheet {
public:
    ContactSheet(int shrink, int columns) : _shrink(shrink < 1 ? 1 : shrink), _columns(columns < 1 ? 1 : columns) {}

    // Keeps a shrunk copy of `frame` (null or empty: a blank cell, so the numbers stay in order).
    void add(const engine::Image* frame);
    int count() const { return static_cast<int>(_cells.size()); }
    // The sheet of every picture added so far; empty when none was.
    engine::RefPtr<engine::Image> compose() const;
    bool save(const std::string& path) const;

private:
    struct Cell {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };
    int _shrink, _columns;
    std::vector<Cell> _cells;
};
