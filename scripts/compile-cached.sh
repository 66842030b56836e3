#!/usr/bin/env bash
# The compiler launcher of the build scripts: the compiler cache, with every argument that names a
# file under the build folder (the compiler's working folder) made relative to it first. ccache
# rewrites the paths of the options it knows, but not those CMake hands clang behind -Xclang for a
# precompiled header; left absolute, they would key every file that uses the header by the
# folder it was checked out in, and a second checkout would compile everything again.
args=()
for arg in "$@"; do
  case "$arg" in
    "$PWD"/*) args+=("${arg#"$PWD"/}") ;;
    *) args+=("$arg") ;;
  esac
done
exec ccache "${args[@]}"
