# cmake -DINPUT=data/msp430-uarts.tsv -DOUTPUT=device_rows.inc -P cmake/DeviceTable.cmake
# Turns the devices' table into C++ initialisers, one per device:
#   {"msp430fg4618", "USART1", "A0", ""},
# Comment lines and the heading line are left out; a line of another shape stops the build.
file(STRINGS "${INPUT}" lines ENCODING UTF-8)
set(rows "")
set(count 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^#" OR line MATCHES "^device\t")
    continue()
  endif()
  if(NOT line MATCHES "^([a-z0-9_]+)\t([A-Z0-9,]*)\t([A-Z0-9,]*)\t([A-Z0-9,]*)$")
    message(FATAL_ERROR "${INPUT}: not a device line: '${line}'")
  endif()
  set(row "    {\"${CMAKE_MATCH_1}\", \"${CMAKE_MATCH_2}\", \"${CMAKE_MATCH_3}\", \"${CMAKE_MATCH_4}\"},\n")
  # A family header ("cc430x513x") declares what a family's parts share; it names no part.
  if(CMAKE_MATCH_1 MATCHES "^[a-z]+[0-9]*x")
    continue()
  endif()
  string(APPEND rows "${row}")
  math(EXPR count "${count} + 1")
endforeach()
file(WRITE "${OUTPUT}.new" "// Made from ${INPUT} by cmake/DeviceTable.cmake: ${count} devices.\n${rows}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
