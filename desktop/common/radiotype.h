#pragma once

#include <QtGlobal>

// Kind of content of a deck's small window; 200 to 203 are clock faces.
enum RadioType : qint32 {
    RADIO_NONE = -1,
    RADIO_DEFAULT = 0,
    RADIO_1 = 1,
    RADIO_2 = 2,
    RADIO_100 = 100,
    RADIO_CLOCK_DATE_WEEK = 200,
    RADIO_CLOCK_WEEK = 201,
    RADIO_CLOCK_DATE = 202,
    RADIO_CLOCK_203 = 203,
};
