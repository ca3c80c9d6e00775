/*
 * Tags a collider's concrete shape, on which CheckShapes bases its casts.
 */
#pragma once

enum ColliderType : int { Circle = 0, Box = 1 };
