#pragma once
// Assets that scene data names by resource path, until the render and audio services give
// resource references of their own (scene data keeps the same path strings).
#include <string>

using TexturePath = std::string;
using SpritePath = std::string;
using AudioClipPath = std::string;
