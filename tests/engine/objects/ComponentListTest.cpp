#include "engine/objects/ComponentList.h"

#include "tests/engine/objects/TestComponents.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
using testing_components::DerivedProbe;
using testing_components::Probe;

// With several components of one type (colliders, scripts) the first stored is the one asked for, and
// the list keeps the order of storing.
TEST(ComponentListTest, TheFirstStoredOfATypeWinsAndOrderIsKept) {
    Probe first(1);
    DerivedProbe other;
    Probe second(2);
    Probe third(3);
    ComponentList list;
    for (Component* component : std::vector<Component*>{&first, &other, &second, &third}) {
        ASSERT_TRUE(list.Add(component));
    }
    EXPECT_EQ(list.GetComponent<Probe>(), &first);
    EXPECT_EQ(list.GetComponent<DerivedProbe>(), &other);
    EXPECT_EQ(list.GetComponents(), (std::vector<Component*>{&first, &other, &second, &third}));

    ASSERT_TRUE(list.Remove(&first));
    EXPECT_EQ(list.GetComponent<Probe>(), &second);
    EXPECT_EQ(list.GetComponents(), (std::vector<Component*>{&other, &second, &third}));
    EXPECT_FALSE(list.Remove(&first));
    EXPECT_FALSE(list.Add(&second)) << "one pointer is stored once";
}

} // namespace
