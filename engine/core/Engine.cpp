// Placeholder: the engine class is filled in by the engine-core work.
