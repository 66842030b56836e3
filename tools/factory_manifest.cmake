# Lists the files of the factory tree DATA in OUTPUT, one
# "sha256<TAB>size<TAB>path" line each, sorted by path: a start compares this
# one file with the one the last seeding saw instead of the status of every
# file (FactoryManifestName in foundation/StartupState.h). The list itself and
# the list of earlier versions are left out. Written whole in the build
# folder (PART) and then moved into place, so that a start never reads half a
# list.
#
#   cmake -DDATA=<factory tree> -DOUTPUT=<list> -DPART=<temporary file> -P factory_manifest.cmake

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${DATA}" "${DATA}/*")
list(REMOVE_ITEM files ".factory-manifest" ".earlier-versions")
list(SORT files)
set(text "")
foreach(file IN LISTS files)
  file(SHA256 "${DATA}/${file}" hash)
  file(SIZE "${DATA}/${file}" size)
  string(APPEND text "${hash}\t${size}\t${file}\n")
endforeach()
file(WRITE "${PART}" "${text}")
file(RENAME "${PART}" "${OUTPUT}")
