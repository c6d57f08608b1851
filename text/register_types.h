#pragma once

// Makes the translation table's types known to scene files by name.
void RegisterTextTypes();
