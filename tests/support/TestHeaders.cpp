// Compiles the precompiled header the test programs share; it holds no code of its own.
