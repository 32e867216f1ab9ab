# cmake -DINLINER=web/inline_page.cmake -DWORK=dir -P inline_page_test.cmake
# The inliner writes the script and the style sheet in byte for byte, a "//" inside a string and
# a template literal's indentation included, and refuses a script that would end its element.
file(MAKE_DIRECTORY ${WORK})
set(shell "<style>\n@PAGE_CSS@\n</style>\n<script>\n@PAGE_JS@\n</script>\n")
set(css "body {\n    color: #000; /* a; b */\n}\n")
set(js "const url = 'https://example.com'; // a comment stays\n  const text = `one\n    two`;\n")
file(WRITE ${WORK}/shell.html "${shell}")
file(WRITE ${WORK}/page.css "${css}")
file(WRITE ${WORK}/page.js "${js}")
function(inline js_file result_var output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSHELL=${WORK}/shell.html -DCSS=${WORK}/page.css
                          -DJS=${js_file} -DOUTPUT=${output} -P ${INLINER}
                  RESULT_VARIABLE status ERROR_VARIABLE error)
  set(${result_var} "${status}" PARENT_SCOPE)
endfunction()

inline(${WORK}/page.js status ${WORK}/out.html)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the inliner failed on a sound page")
endif()
file(READ ${WORK}/out.html written)
set(expected "<style>\n${css}\n</style>\n<script>\n${js}\n</script>\n")
if(NOT written STREQUAL expected)
  message(FATAL_ERROR "the page is not the shell with its parts as they are:\n${written}")
endif()

file(WRITE ${WORK}/bad.js "const s = '</SCRIPT>';\n")
inline(${WORK}/bad.js status ${WORK}/bad.html)
if(status EQUAL 0)
  message(FATAL_ERROR "a script holding </script> was written into the page")
endif()
