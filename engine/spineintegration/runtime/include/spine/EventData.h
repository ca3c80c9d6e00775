#pragma once
/* A user event declared by the skeleton, with its default values. */

#include "spine/Platform.h"

SP_C_BEGIN

typedef struct spEventData {
    const char* name;
    int intValue;
    float floatValue;
    const char* stringValue;
} spEventData;

spEventData* spEventData_create(const char* name);
void spEventData_dispose(spEventData* self);

SP_C_END
