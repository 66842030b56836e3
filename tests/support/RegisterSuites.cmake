# Run after a test program is linked: lists its cases and writes the CTest entries of the program
# test_<subsystem>. Under the sanitizers a test process costs about half a second before its first
# case, and the first chart a process computes costs a second more (the library reads its whole
# star catalogue, record by record, and the sanitizer's allocator copies the growing table at
# every record). So the plain suites are packed whole into entries of up to about MaxCases cases,
# named "<subsystem>.<FirstSuite>..<LastSuite>", and the values of a parameterised case into
# entries of up to MaxValues values, named "<subsystem>.<Suite>.<Case>/<First>..<Last>"; a failing
# case is still named in the output (GoogleTest prints "[  FAILED  ] Suite.Case/Value") and can be
# run alone with --gtest_filter.
#
# Inputs: PROGRAM (the test program), OUTPUT (the CTest file to write).
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{ASAN_OPTIONS} detect_leaks=0)
set(environment "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} could not list its tests (${result}):\n${errors}")
endif()

get_filename_component(program_name "${PROGRAM}" NAME)
string(REGEX REPLACE "^test_" "" subsystem "${program_name}")
string(REPLACE "\n" ";" lines "${listing}")
set(entries "")
set(suites 0)
set(suite "")
set(registered "")

# One entry; the suites with most cases start first, as far as the cores allow.
macro(add_entry name filter cost)
  string(APPEND entries
    "add_test([=[${name}]=] [=[${PROGRAM}]=] [=[--gtest_filter=${filter}]=])\n"
    "set_tests_properties([=[${name}]=] PROPERTIES LABELS [=[${subsystem}]=] COST ${cost} "
    "ENVIRONMENT [=[${environment}]=] TIMEOUT 1500)\n")
  math(EXPR suites "${suites} + 1")
endmacro()

# A pack of filters run as one entry, named <subsystem>.<Prefix><First>..<Last> after the labels
# of its first and last filter.
macro(pack_reset)
  set(pack_filter "")
  set(pack_count 0)
  set(pack_cases 0)
endmacro()
macro(pack_add filter label cases)
  if(pack_count EQUAL 0)
    set(pack_first "${label}")
    set(pack_filter "${filter}")
  else()
    string(APPEND pack_filter ":${filter}")
  endif()
  set(pack_last "${label}")
  math(EXPR pack_count "${pack_count} + 1")
  math(EXPR pack_cases "${pack_cases} + ${cases}")
endmacro()
macro(pack_write prefix cost)
  if(pack_count GREATER 0)
    set(pack_name "${subsystem}.${prefix}${pack_first}")
    if(pack_count GREATER 1)
      string(APPEND pack_name "..${pack_last}")
    endif()
    add_entry("${pack_name}" "${pack_filter}" ${cost})
  endif()
  pack_reset()
endmacro()
pack_reset()

# Each value of a parameterised case is a whole run over a table of inputs: up to MaxValues values
# to an entry, so that they still share the cores, started before the plain suites because each
# is long.
set(MaxValues 4)
set(value_case "")
macro(write_values)
  math(EXPR values_cost "${pack_count} * 100")
  pack_write("${value_case}/" ${values_cost})
endmacro()

foreach(line IN LISTS lines)
  # A suite line stands at the start of its line and ends with a dot; its case lines are
  # indented. Disabled suites and cases are left out.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(suite MATCHES "(^|/)DISABLED_")
      set(suite "")
    endif()
  elseif(line MATCHES "^  ([^ ]+)" AND NOT suite STREQUAL "")
    set(case "${CMAKE_MATCH_1}")
    if(case MATCHES "^DISABLED_")
      continue()
    endif()
    if(suite MATCHES "/" AND case MATCHES "^(.*)/([^/]+)$")
      set(parameterised_case "${suite}.${CMAKE_MATCH_1}")
      set(value "${CMAKE_MATCH_2}")
      if(NOT value_case STREQUAL parameterised_case OR pack_count EQUAL MaxValues)
        write_values()
      endif()
      set(value_case "${parameterised_case}")
      pack_add("${suite}.${case}" "${value}" 1)
    else()
      list(FIND registered "${suite}" known)
      if(known EQUAL -1)
        list(APPEND registered "${suite}")
        set(cases_of_${suite} 0)
      endif()
      math(EXPR cases_of_${suite} "${cases_of_${suite}} + 1")
    endif()
  endif()
endforeach()
write_values()

# The plain suites whole, in the program's own order: a pack is written once the next suite would
# make it longer than MaxCases (a suite longer than that stands alone).
set(MaxCases 40)
foreach(suite IN LISTS registered)
  math(EXPR grown "${pack_cases} + ${cases_of_${suite}}")
  if(pack_count GREATER 0 AND grown GREATER MaxCases)
    pack_write("" ${pack_cases})
  endif()
  pack_add("${suite}.*" "${suite}" ${cases_of_${suite}})
endforeach()
pack_write("" ${pack_cases})
if(suites EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} lists no test suite")
endif()
file(WRITE "${OUTPUT}" "${entries}")
