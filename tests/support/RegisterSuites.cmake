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

# The values of one parameterised case, gathered in the program's own order.
set(MaxValues 4)
set(value_case "")
set(value_filter "")
set(value_count 0)
macro(write_values)
  if(value_count GREATER 0)
    if(value_first STREQUAL value_last)
      add_entry("${subsystem}.${value_case}/${value_first}" "${value_filter}" 100)
    else()
      add_entry("${subsystem}.${value_case}/${value_first}..${value_last}" "${value_filter}"
                "${value_count}00")
    endif()
  endif()
  set(value_filter "")
  set(value_count 0)
endmacro()
macro(add_value parameterised_case value)
  if(NOT value_case STREQUAL "${parameterised_case}" OR value_count EQUAL MaxValues)
    write_values()
  endif()
  set(value_case "${parameterised_case}")
  set(value_full "${parameterised_case}")
  if(NOT "${value}" STREQUAL "")
    string(APPEND value_full "/${value}")
  endif()
  if(value_count EQUAL 0)
    set(value_first "${value}")
    set(value_filter "${value_full}")
  else()
    string(APPEND value_filter ":${value_full}")
  endif()
  set(value_last "${value}")
  math(EXPR value_count "${value_count} + 1")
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
    if(suite MATCHES "/")
      # Each value of a parameterised case is a whole run over a table of inputs: a few values
      # to an entry, so that they still share the cores, started before the plain suites
      # because each is long.
      if(case MATCHES "^(.*)/([^/]+)$")
        add_value("${suite}.${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
      else()
        add_value("${suite}.${case}" "")
      endif()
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
# A pack of suites, in the program's own order; it is written once the next suite would make it
# longer than MaxCases (a suite longer than that stands alone).
set(MaxCases 40)
set(pack_filter "")
set(pack_cases 0)
macro(write_pack)
  if(pack_cases GREATER 0)
    if(pack_first STREQUAL pack_last)
      add_entry("${subsystem}.${pack_first}" "${pack_filter}" ${pack_cases})
    else()
      add_entry("${subsystem}.${pack_first}..${pack_last}" "${pack_filter}" ${pack_cases})
    endif()
  endif()
  set(pack_filter "")
  set(pack_cases 0)
endmacro()
foreach(suite IN LISTS registered)
  math(EXPR grown "${pack_cases} + ${cases_of_${suite}}")
  if(pack_cases GREATER 0 AND grown GREATER MaxCases)
    write_pack()
  endif()
  if(pack_cases EQUAL 0)
    set(pack_first "${suite}")
    set(pack_filter "${suite}.*")
  else()
    string(APPEND pack_filter ":${suite}.*")
  endif()
  set(pack_last "${suite}")
  math(EXPR pack_cases "${pack_cases} + ${cases_of_${suite}}")
endforeach()
write_pack()
if(suites EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} lists no test suite")
endif()
file(WRITE "${OUTPUT}" "${entries}")
