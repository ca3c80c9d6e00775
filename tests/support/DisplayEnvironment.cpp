// Linked into every test program that uses the display (velmora_add_test with LABELS gl or e2e): before the
// first test it takes the display lock, alone when VELMORA_DISPLAY_ALONE is set, and keeps one connection to
// the X server open for the whole program.
#include "tests/support/DisplayConnection.h"
#include "tests/support/DisplayLock.h"

#include <gtest/gtest.h>

namespace {

class DisplayEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        testsupport::DisplayLock::HoldForProcess(VELMORA_DISPLAY_ALONE
                                                     ? testsupport::DisplayLock::Use::Alone
                                                     : testsupport::DisplayLock::Use::Shared);
        DisplayConnection::KeepOpen();
    }
};

const ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

} // namespace
