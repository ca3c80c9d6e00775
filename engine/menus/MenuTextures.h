#pragma once
// Every picture any menu page can ask for, so a check can prove the project holds each one.

#include <string>
#include <vector>

std::vector<std::string> MenuTextureNames();
