#pragma once

#include <QLoggingCategory>

// The host link's logging category; DeckLog routes it to the log file with everything else.
Q_DECLARE_LOGGING_CATEGORY(lcDeckLink)
