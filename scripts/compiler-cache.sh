# Sourced by the build scripts. The compiler cache keys on paths relative to this checkout and
# not on the build folder, so a build of the same commit in another folder (a fresh clone, a
# second work tree, CI) reuses what an earlier build compiled.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}
# Every file includes a precompiled header of some 150 MB, which ccache hashes again for each
# file unless it may keep the hash by the file's inode: a cache hit then costs a tenth of a
# second of CPU instead of three and a half.
export CCACHE_INODECACHE=true
