#pragma once

// Start-up hook of the game library: the executable calls it once, after the engine is
// constructed and before the first scene is read, so the game's registrations are in place.
extern "C" void Bootstrapper_InitSystems();
