#pragma once
// Every type of the engine and the game, so that map scenes load in tests as in the game.
#include "programs/register_all.h"

inline void RegisterAllGameFolders() { RegisterAllTypes(); }
