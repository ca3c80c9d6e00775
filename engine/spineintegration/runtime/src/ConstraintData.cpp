// Setup data of the three constraint kinds.
#include "Internal.h"
#include "spine/IkConstraintData.h"
#include "spine/PathConstraintData.h"
#include "spine/TransformConstraintData.h"

using namespace spine_detail;

// Creates and frees the setup data of IK, transform and path constraints. Each struct owns its
// copy of the name and its bones array, but not the bones listed there, and disposing of null does
// nothing.
spIkConstraintData* spIkConstraintData_create(const char* name) {
    auto* self = new spIkConstraintData();
    self->name = copyString(name);
    // The two-bone solver multiplies the bend by this sign, so a value of 0 would not choose a
    // side.
    self->bendDirection = 1;
    self->mix = 1;
    return self;
}

void spIkConstraintData_dispose(spIkConstraintData* self) {
    if (self) {
        freeString(self->name);
        // Releases the array of pointers only; the bone data it refers to lives on.
        freeArray(self->bones);
        delete self;
    }
}

spTransformConstraintData* spTransformConstraintData_create(const char* name) {
    auto* self = new spTransformConstraintData();
    self->name = copyString(name);
    return self;
}

void spTransformConstraintData_dispose(spTransformConstraintData* self) {
    if (self) {
        freeString(self->name);
        freeArray(self->bones);
        delete self;
    }
}

spPathConstraintData* spPathConstraintData_create(const char* name) {
    auto* self = new spPathConstraintData();
    self->name = copyString(name);
    return self;
}

void spPathConstraintData_dispose(spPathConstraintData* self) {
    if (self) {
        freeString(self->name);
        freeArray(self->bones);
        delete self;
    }
}
