// Event declarations and event keys.
#include "spine/Event.h"

#include "Internal.h"

using namespace spine_detail;

// Creates and frees event declarations and timed event keys. A key only points to its declaration,
// which must outlive it, and each of the two frees its own stringValue.
spEventData* spEventData_create(const char* name) {
    auto* self = new spEventData();
    self->name = copyString(name);
    return self;
}

void spEventData_dispose(spEventData* self) {
    if (self) {
        freeString(self->name);
        freeString(self->stringValue);
        delete self;
    }
}

spEvent* spEvent_create(float time, spEventData* data) {
    auto* self = new spEvent();
    self->data = data;
    self->time = time;
    return self;
}

void spEvent_dispose(spEvent* self) {
    if (self) {
        freeString(self->stringValue);
        delete self;
    }
}
