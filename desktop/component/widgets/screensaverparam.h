#pragma once

// The deck screen and its key grid, for cropping a screen-saver picture. layoutType 1 is the
// deck grid: rows − 1 full rows and a last row of columns − 2 keys followed by one double-width
// key; −1 means no parameters have been given.
struct ScreenSaverParam
{
    int layoutType = -1;
    int screenWidth = 0;
    int screenHeight = 0;
    int gridOffsetX = 0;
    int gridOffsetY = 0;
    int reserved1 = 0;
    int reserved2 = 0;
    int keySpacingX = 0;
    int keySpacingY = 0;
    int keyWidth = 0;
    int keyHeight = 0;
    int rows = 0;
    int columns = 0;
};
