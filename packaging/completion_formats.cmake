# cmake -DKOBTOOL=... -DIN=kobtool.bash.in -DOUT=kobtool.bash -P completion_formats.cmake
#
# Fills kobtool's bash completion with the export formats and their file
# name endings, read from the table that `kobtool export --help` prints
# (a line "  NAME  .EXTENSION  ..." each, after "Writable formats").
execute_process(COMMAND ${KOBTOOL} export --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${KOBTOOL} export --help failed: ${status}")
endif()
string(REGEX REPLACE ".*\nWritable formats[^\n]*\n[^\n]*\n" "" table "${help}")
string(REGEX REPLACE "\n\n.*" "" table "${table}")
string(REPLACE "\n" ";" rows "${table}")
set(formats)
set(extensions)
foreach(row ${rows})
  if(row MATCHES "^  ([a-z0-9]+) +\\.([a-z0-9]+) ")
    list(APPEND formats ${CMAKE_MATCH_1})
    list(APPEND extensions ${CMAKE_MATCH_2})
  endif()
endforeach()
list(LENGTH formats count)
if(count LESS 2)
  message(FATAL_ERROR "no export formats in: ${help}")
endif()
list(REMOVE_DUPLICATES extensions)
list(JOIN formats " " KOB_EXPORT_FORMATS)
list(JOIN extensions "|" KOB_EXPORT_EXTENSIONS)
configure_file(${IN} ${OUT} @ONLY)
