#pragma once
// What the scrubber does with a queued component of a type that needs more than being freed. A component
// type registers its rule once (the table of built-in components does this for the engine's own types);
// the scrubber calls it just before it would free the component.

class Component;
class ScrubberSystem;

// Whether the scrubber frees the component after its rule ran, or leaves it to whoever the rule handed
// it to.
enum class ReleaseOutcome { Free, Keep };

using ReleaseRule = ReleaseOutcome (*)(ScrubberSystem& scrubber, Component& component);
