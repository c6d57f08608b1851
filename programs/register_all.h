#pragma once
// Makes every component and record type of the engine and the game known to scene files: the
// program registers them at start, and the tests that load whole map scenes do the same.
void RegisterAllTypes();
