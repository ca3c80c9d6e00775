/*
 * Checks how the register routes components to systems by exact type, either at once or through a
 * buffer that is emptied later. A system is listed under a type first; AddComponent and
 * RemoveComponent then call every system listed for the component's own type. Recording systems
 * write these calls to one shared journal, which the tests compare with the expected sequence. Two
 * further systems call back into the register from inside Add, because the register has to stay
 * consistent while it is handing components out.
 */
#include "engine/registry/ComponentRegister.h"

#include "tests/support/TestComponents.h"

#include <gtest/gtest.h>

namespace {
using testing_components::Call;
using testing_components::DerivedProbe;
using testing_components::Probe;
using testing_components::RecordingSystem;

class ComponentRegisterTest : public ::testing::Test {
protected:
    // Declared before the systems because members are initialised in order and both systems write
    // into it. Sharing one journal makes the order of calls across systems visible.
    std::vector<Call> journal;
    RecordingSystem first{journal};
    RecordingSystem second{journal};
    ComponentRegister reg;
    // The components are plain members, so the register must never free what it is given.
    Probe probe;
    DerivedProbe derived;
};

// The derived component reaches only the system listed for its own type, although another system
// is listed for Probe: there is no fallback to a base type.
TEST_F(ComponentRegisterTest, HandsComponentsOnlyToSystemsOfTheirExactType) {
    reg.AddSystem(&first, Probe::GetType());
    reg.AddSystem(&second, DerivedProbe::GetType());

    reg.AddComponent(&derived);
    reg.AddComponent(&probe);
    reg.RemoveComponent(&derived);

    EXPECT_EQ(journal,
              (std::vector<Call>{
                  {"add", &second, &derived}, {"add", &first, &probe}, {"remove", &second, &derived}}));
}

// The order among systems of one type is left open, so the test asks only that the two entries
// come from different systems.
TEST_F(ComponentRegisterTest, EverySystemOfATypeReceivesTheComponent) {
    reg.AddSystem(&first, Probe::GetType());
    reg.AddSystem(&second, Probe::GetType());

    reg.AddComponent(&probe);

    ASSERT_EQ(journal.size(), 2u);
    EXPECT_NE(journal[0].system, journal[1].system);
    for (const Call& call : journal) {
        EXPECT_EQ(call.what, "add");
        EXPECT_EQ(call.component, &probe);
    }
}

// A component whose type has no system, and a null one, are both dropped silently instead of
// failing.
TEST_F(ComponentRegisterTest, TypesWithoutSystemsAndNullComponentsGoNowhere) {
    reg.AddSystem(&first, DerivedProbe::GetType());
    reg.AddComponent(&probe);
    reg.AddComponent(nullptr);
    reg.RemoveComponent(nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ComponentRegisterTest, RemovingASystemFromAllTypesOrFromOne) {
    for (bool fromOneType : {false, true}) {
        SCOPED_TRACE(fromOneType ? "RemoveSystem(s, t)" : "RemoveSystem(s)");
        ComponentRegister local;
        journal.clear();
        local.AddSystem(&first, Probe::GetType());
        local.AddSystem(&first, DerivedProbe::GetType());
        // No component is ever added under int; it is a third listing whose survival can be read
        // through HasSystemFor.
        local.AddSystem(&first, typeid(int));
        local.AddSystem(&second, Probe::GetType());
        if (fromOneType) {
            local.RemoveSystem(&first, Probe::GetType());
        } else {
            local.RemoveSystem(&first);
        }
        local.AddComponent(&probe);
        local.AddComponent(&derived);

        // The second system stays listed for Probe in both variants. Only the variant for one type
        // leaves the first system its DerivedProbe listing, which adds the second entry.
        std::vector<Call> expected{{"add", &second, &probe}};
        if (fromOneType) {
            expected.push_back({"add", &first, &derived});
        }
        EXPECT_EQ(journal, expected);
        EXPECT_EQ(local.HasSystemFor(typeid(int)), fromOneType);
    }
}

// Listings are not merged: two of them mean two Add calls for one component, and each RemoveSystem
// with a type takes away one. HasSystemFor turns false once the last is gone.
TEST_F(ComponentRegisterTest, DuplicateListingsHandTwiceAndAreRemovedOneAtATime) {
    reg.AddSystem(&first, Probe::GetType());
    reg.AddSystem(&first, Probe::GetType());
    reg.AddComponent(&probe);
    EXPECT_EQ(journal.size(), 2u);

    journal.clear();
    reg.RemoveSystem(&first, Probe::GetType());
    reg.AddComponent(&probe);
    EXPECT_EQ(journal, (std::vector<Call>{{"add", &first, &probe}}));

    reg.RemoveSystem(&first, Probe::GetType());
    reg.RemoveSystem(&first, Probe::GetType()); // nothing left: no effect
    EXPECT_FALSE(reg.HasSystemFor(Probe::GetType()));
}

// The derived component is buffered first and must arrive first, although the system was listed
// for Probe before DerivedProbe. Buffer order decides, not listing order.
TEST_F(ComponentRegisterTest, BufferedComponentsWaitUntilAddedInBufferOrder) {
    reg.AddSystem(&first, Probe::GetType());
    reg.AddSystem(&first, DerivedProbe::GetType());

    reg.AddBufferedComponents(); // empty buffer: nothing
    reg.BufferComponent(&derived);
    reg.BufferComponent(&probe);
    EXPECT_TRUE(journal.empty());

    reg.AddBufferedComponents();
    EXPECT_EQ(journal, (std::vector<Call>{{"add", &first, &derived}, {"add", &first, &probe}}));

    reg.AddBufferedComponents(); // the buffer was emptied
    EXPECT_EQ(journal.size(), 2u);
}

// A system whose Add starts buffering the components of another scene must not lose them.
class BufferingSystem : public IComponentSystem {
public:
    BufferingSystem(ComponentRegister& reg, Component* later) : reg(reg), later(later) {}
    void Add(Component* component) override {
        received.push_back(component);
        // The exchange clears the pointer before the component is buffered, so this happens once
        // and later Add calls only record.
        if (later != nullptr) {
            reg.BufferComponent(std::exchange(later, nullptr));
        }
    }
    void Remove(Component*) override {}

    ComponentRegister& reg;
    Component* later;
    std::vector<Component*> received;
};

// The component buffered during the first pass must neither join that pass nor vanish when the
// buffer is emptied. It arrives with the second pass.
TEST_F(ComponentRegisterTest, ComponentsBufferedWhileTheBufferIsAddedAreKeptForTheNextTime) {
    BufferingSystem system(reg, &derived);
    reg.AddSystem(&system, Probe::GetType());
    reg.AddSystem(&system, DerivedProbe::GetType());
    reg.BufferComponent(&probe);

    reg.AddBufferedComponents();
    EXPECT_EQ(system.received, (std::vector<Component*>{&probe}));

    reg.AddBufferedComponents();
    EXPECT_EQ(system.received, (std::vector<Component*>{&probe, &derived}));
}

// Systems whose Add creates and registers further components (a menu building its pages).
class NestingSystem : public IComponentSystem {
public:
    NestingSystem(ComponentRegister& reg, Component* nested) : reg(reg), nested(nested) {}
    void Add(Component* component) override {
        received.push_back(component);
        // Without this test the nested component would register itself again from its own Add,
        // without end.
        if (component != nested) {
            reg.AddComponent(nested);
        }
    }
    void Remove(Component*) override {}

    ComponentRegister& reg;
    Component* nested;
    std::vector<Component*> received;
};

// The nested component is delivered before the outer AddComponent returns. It still comes second
// in the list, because Add records its argument before registering the next.
TEST_F(ComponentRegisterTest, SystemsMayRegisterComponentsFromInsideAdd) {
    NestingSystem system(reg, &derived);
    reg.AddSystem(&system, Probe::GetType());
    reg.AddSystem(&system, DerivedProbe::GetType());
    reg.AddComponent(&probe);
    EXPECT_EQ(system.received, (std::vector<Component*>{&probe, &derived}));
}

// Listings made before the reset no longer count, so neither the buffered nor the direct way
// reaches a system afterwards.
TEST_F(ComponentRegisterTest, ResetForgetsSystemsAndBuffer) {
    reg.AddSystem(&first, Probe::GetType());
    reg.BufferComponent(&probe);
    reg.ResetForTesting();
    reg.AddBufferedComponents();
    reg.AddComponent(&probe);
    EXPECT_TRUE(journal.empty());
}

} // namespace
