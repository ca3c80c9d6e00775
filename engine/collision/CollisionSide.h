#pragma once
// Which face of the other object the own object touched, named by where the push-out sends the own object:
// Top rests on the other (pushed up), Bottom hit it from below (pushed down).

enum class CollisionSide : int { Top = 0, Right = 1, Bottom = 2, Left = 3 };
