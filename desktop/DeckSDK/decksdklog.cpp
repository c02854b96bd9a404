#include "decksdklog.h"

Q_LOGGING_CATEGORY(lcDeckSdk, "tavelo.decksdk")
Q_LOGGING_CATEGORY(lcDeckSdkReports, "tavelo.decksdk.reports", QtInfoMsg)
