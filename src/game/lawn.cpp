#include "game/lawn.h"

#include <cassert>

namespace {

constexpr LawnTile MakeTile(int row, int column) {
    // Rows 1, 3 and 5 are crossed left to right, rows 2 and 4 right to left.
    const bool rightwards = row % 2 == 1;
    return LawnTile{row, column, (column - 1) * kCellSize, (row - 1) * kCellSize,
                    rightwards ? kMowerRight : kMowerLeft};
}

constexpr std::array<LawnTile, 24> kLawn = {
    MakeTile(1, 1), MakeTile(1, 2), MakeTile(1, 3), MakeTile(1, 4), MakeTile(1, 5),  // 1-5
    MakeTile(2, 5), MakeTile(2, 4), MakeTile(2, 3), MakeTile(2, 2), MakeTile(2, 1),  // 6-10
    MakeTile(3, 1), MakeTile(3, 2), MakeTile(3, 3), MakeTile(3, 4), MakeTile(3, 5),  // 11-15
    MakeTile(4, 5), MakeTile(4, 4), MakeTile(4, 3), MakeTile(4, 2), MakeTile(4, 1),  // 16-20
    MakeTile(5, 1), MakeTile(5, 2), MakeTile(5, 3), MakeTile(5, 4),                  // 21-24
};

}  // namespace

const LawnTile& LawnTileAt(int n) {
    assert(n >= 1 && n <= 24);
    return kLawn[static_cast<std::size_t>(n - 1)];
}
