# cmake -DINPUT=data/msp430-uarts.tsv -DTIMERS=data/msp430-timers.tsv -DOUTPUT=device_rows.inc
#       -P cmake/DeviceTable.cmake
# Turns the devices' tables into C++ initialisers, one per device: its UART instances, then its
# Timer_A modules and expansion divider, or "?" where the timers' table does not know them:
#   {"msp430fg4618", "USART1", "A0", "", "TA3,T1A3", ""},
# Comment lines and the heading lines are left out; a line of another shape stops the build.
file(STRINGS "${TIMERS}" timer_lines ENCODING UTF-8)
foreach(line IN LISTS timer_lines)
  if(line MATCHES "^#" OR line MATCHES "^device\t")
    continue()
  endif()
  if(NOT line MATCHES "^([a-z0-9_]+)\t([A-Z0-9,]*)\t(TAIDEX)?$")
    message(FATAL_ERROR "${TIMERS}: not a device line: '${line}'")
  endif()
  set("timers_${CMAKE_MATCH_1}" "\"${CMAKE_MATCH_2}\", \"${CMAKE_MATCH_3}\"")
endforeach()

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
  set(device "${CMAKE_MATCH_1}")
  set(uarts "\"${CMAKE_MATCH_2}\", \"${CMAKE_MATCH_3}\", \"${CMAKE_MATCH_4}\"")
  # A family header ("cc430x513x") declares what a family's parts share; it names no part.
  if(device MATCHES "^[a-z]+[0-9]*x")
    continue()
  endif()
  set(timers "\"?\", \"\"")
  if(DEFINED "timers_${device}")
    set(timers "${timers_${device}}")
  endif()
  string(APPEND rows "    {\"${device}\", ${uarts}, ${timers}},\n")
  math(EXPR count "${count} + 1")
endforeach()
file(WRITE "${OUTPUT}.new" "// Made from ${INPUT} and ${TIMERS} by cmake/DeviceTable.cmake: ${count} devices.\n${rows}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
