#pragma once
// Names kept for the life of the program, one copy each: a record that is filled often with a
// name it does not own (a ray hit's material) holds a view of the kept copy instead of
// allocating a string of its own each time.
#include <string_view>

namespace eng {

// The kept copy of `name`; equal names give the same view.
std::string_view InternedName(std::string_view name);

}  // namespace eng
