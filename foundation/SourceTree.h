#pragma once
#include <QString>

// The source tree this program was built from. Its data/ folder is the last place start-up looks
// for the factory data, and the tests and tools read their fixtures from it. The path is compiled
// into one generated source file alone, so that every other file compiles to the same object in
// any checkout and a compiler cache built in one folder serves another.
QString SourceTreeFolder();
QString SourceTreeDataFolder();
