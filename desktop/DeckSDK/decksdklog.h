#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDeckSdk)
// One line per report or frame that crosses the link, with its bytes. Off unless the rules turn
// it on ("tavelo.decksdk.reports.debug=true"): building these texts costs on every key press and
// page switch, and the deck reader formats them before the frame goes on to the window.
Q_DECLARE_LOGGING_CATEGORY(lcDeckSdkReports)
