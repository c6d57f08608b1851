#pragma once

// Makes the character types known to scene files by name.
void RegisterCharactersTypes();
