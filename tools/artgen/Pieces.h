#pragma once

#include "tools/artgen/Canvas.h"

// The art of the demo project, each piece drawn from code with fixed seeds.
namespace pieces {

Canvas Backdrop();      // opaque dusk sky with distant hills, 640 x 360
Canvas Hills();         // a tileable band of near hills with a transparent sky, 1024 x 256
Canvas Ground();        // a tileable strip of turf and soil, 512 x 128
Canvas GrassTuft();     // 128 x 64
Canvas LanternPlant();  // 128 x 192, a pale bulb on a curved stem
Canvas PlatformPlant(); // 256 x 96, a broad leaf pad to stand on
Canvas CurtainPlant();  // 128 x 256, vines hanging from a branch
Canvas BouncePlant();   // 128 x 128, a springy cap
Canvas Bramble();       // 256 x 96, thorny stems
Canvas LanternGlow();   // 128 x 128, white radial falloff for tinting
Canvas Lantern();       // 48 x 64
Canvas Sample();        // 48 x 48, a glowing seed
Canvas JournalPage();   // 48 x 64
Canvas Ysel();          // 96 x 160, the player's stand-in figure
Canvas TestFont();      // 256 x 256, the bitmap font: 16 x 16 cells, cell k is character code k

} // namespace pieces
