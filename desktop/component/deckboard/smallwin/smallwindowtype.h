#pragma once

// Size variant of a small-window preview: the board tile or the enlarged editor preview.
enum SmallWindowType : int {
    SMALL_WINDOW_BOARD = 0,
    SMALL_WINDOW_EDITOR = 1,
};
