#pragma once
/* One key of an event timeline: its time in the animation and the values it carries. */

#include "spine/EventData.h"

SP_C_BEGIN

typedef struct spEvent {
    spEventData* data;
    float time;
    int intValue;
    float floatValue;
    const char* stringValue;
} spEvent;

spEvent* spEvent_create(float time, spEventData* data);
void spEvent_dispose(spEvent* self);

SP_C_END
