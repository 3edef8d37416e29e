/*
 * Answers the game's clock queries from one static state; a fixed step changes which length
 * deltaTime reports.
 */
#include "platform/core/Time.h"

Time::State Time::state;

float Time::deltaTime()
{
    return state.inFixedStep ? state.fixedDeltaTime : state.deltaTime;
}
double Time::time()
{
    return state.time;
}
float Time::fixedDeltaTime()
{
    return state.fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds)
{
    // Zero, negative and NaN lengths fall back to the default.
    state.fixedDeltaTime = seconds > 0 ? seconds : DEFAULT_FIXED_DELTA_TIME;
}
int Time::frameCount()
{
    return state.frameCount;
}
bool Time::inFixedStep()
{
    return state.inFixedStep;
}
