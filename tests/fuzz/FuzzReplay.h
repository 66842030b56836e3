#pragma once
// The replay program holds every fuzz target, each under a name of its own: a target registers
// its entry point under its name, and the program runs the one its first argument names.

#include <cstddef>
#include <cstdint>

using FuzzEntry = int (*)(const uint8_t* data, size_t size);

// Always true; called from a static initialiser of each target's unit.
bool RegisterFuzzTarget(const char* name, FuzzEntry entry);
