#pragma once

#include <QString>

// Work modes of indicator LEDs 1 to 3 of an accessory for each agent state.
class LedIndicator
{
public:
    struct StateConfig
    {
        int led1WorkMode = 0;
        int led2WorkMode = 0;
        int led3WorkMode = 1;
        QString label;
    };
    static StateConfig getConfigForState(const QString &state);
};

// Work mode of the small dial's one LED for each agent state, and the state's priority among the
// device's sessions (1 highest, 5 only for unknown states).
class TurnletLedIndicator
{
public:
    struct StateConfig
    {
        int workMode = 0;
        QString label;
        int priority = 5;
    };
    static StateConfig getConfigForState(const QString &state);
};
