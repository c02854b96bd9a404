#include "key_widget_info.h"

void KeyWidgetInfoTable::init()
{
    // Tile id of column c, row r is c + 5 * r; the small window replaces the last two tiles of
    // the bottom row and sits one pixel lower.
    *this << detail::info{0x01000021, 0, 196, 196, 14, 0}
          << detail::info{0x01000001, 1, 196, 196, 271, 0}
          << detail::info{0x01000003, 2, 196, 196, 530, 0}
          << detail::info{0x3D, 3, 196, 196, 789, 0}
          << detail::info{0x2D, 4, 196, 196, 1049, 0}
          << detail::info{0x30, 5, 196, 196, 14, 256}
          << detail::info{0x39, 6, 196, 196, 271, 256}
          << detail::info{0x38, 7, 196, 196, 530, 256}
          << detail::info{0x37, 8, 196, 196, 789, 256}
          << detail::info{0x36, 9, 196, 196, 1049, 256}
          << detail::info{0x47, 10, 196, 196, 14, 511}
          << detail::info{0x46, 11, 196, 196, 271, 511}
          << detail::info{0x53, 12, 196, 196, 530, 511}
          << detail::info{0x41, 13, 458, 196, 782, 512};
}
