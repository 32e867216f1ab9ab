# split_at_placeholders(TEXT FIRST SECOND HEAD MIDDLE TAIL): TEXT cut at its placeholder FIRST
# and at the SECOND after it, both left out, into what comes before, between and after them.
# Cut once, so that no part written in later is searched for a placeholder. A fatal error where
# TEXT does not hold FIRST followed by SECOND.
function(split_at_placeholders text first second head_var middle_var tail_var)
  string(FIND "${text}" "${first}" first_at)
  string(FIND "${text}" "${second}" second_at)
  if(first_at EQUAL -1 OR second_at EQUAL -1 OR second_at LESS first_at)
    message(FATAL_ERROR "the shell holds no ${first} followed by ${second}")
  endif()
  string(LENGTH "${first}" first_length)
  string(LENGTH "${second}" second_length)
  string(SUBSTRING "${text}" 0 ${first_at} head)
  math(EXPR middle_at "${first_at} + ${first_length}")
  math(EXPR middle_length "${second_at} - ${middle_at}")
  string(SUBSTRING "${text}" ${middle_at} ${middle_length} middle)
  math(EXPR tail_at "${second_at} + ${second_length}")
  string(SUBSTRING "${text}" ${tail_at} -1 tail)
  set(${head_var} "${head}" PARENT_SCOPE)
  set(${middle_var} "${middle}" PARENT_SCOPE)
  set(${tail_var} "${tail}" PARENT_SCOPE)
endfunction()
