# cmake -DEMBEDDER=web/embed_wasm.cmake -DWORK=dir -P embed_wasm_test.cmake
# The page's last step puts the base64 WebAssembly in its data element in place of {{{ WASM }}}
# and the runtime in place of {{{ SCRIPT }}}, and refuses a runtime that would end its element,
# data that is not base64, and a shell without both places in that order.
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/shell.html "<body>\n{{{ WASM }}}\n<script>page</script>\n{{{ SCRIPT }}}\n</body>\n")
file(WRITE ${WORK}/glue.js "var Module = Module; // '{{{ SCRIPT }}}' and '{{{ WASM }}}' stay\n")
file(WRITE ${WORK}/wasm.b64 "AGFzbQEAAAA=\n")
function(embed glue wasm result_var)
  set(shell ${WORK}/shell.html)
  if(ARGC GREATER 3)
    set(shell ${ARGV3})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSHELL=${shell} -DGLUE=${glue}
                          -DWASM=${wasm} -DOUTPUT=${WORK}/out.html -P ${EMBEDDER}
                  RESULT_VARIABLE status ERROR_QUIET)
  set(${result_var} "${status}" PARENT_SCOPE)
endfunction()

embed(${WORK}/glue.js ${WORK}/wasm.b64 status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the embedder failed on a sound page")
endif()
file(READ ${WORK}/out.html written)
set(expected "<body>\n<script id=\"wasm\" type=\"application/octet-stream\">AGFzbQEAAAA=</script>
<script>page</script>
<script>
var Module = Module; // '{{{ SCRIPT }}}' and '{{{ WASM }}}' stay

</script>\n</body>\n")
if(NOT written STREQUAL expected)
  message(FATAL_ERROR "the page is not the shell with the data and the runtime:\n${written}")
endif()

file(WRITE ${WORK}/bad.js "var s = '</Script>';\n")
embed(${WORK}/bad.js ${WORK}/wasm.b64 status)
if(status EQUAL 0)
  message(FATAL_ERROR "a runtime holding </script> was written into the page")
endif()
file(WRITE ${WORK}/bad.b64 "AGFz</script>\n")
embed(${WORK}/glue.js ${WORK}/bad.b64 status)
if(status EQUAL 0)
  message(FATAL_ERROR "data that is not base64 was written into the page")
endif()
file(WRITE ${WORK}/reversed.html "<body>\n{{{ SCRIPT }}}\n{{{ WASM }}}\n</body>\n")
embed(${WORK}/glue.js ${WORK}/wasm.b64 status ${WORK}/reversed.html)
if(status EQUAL 0)
  message(FATAL_ERROR "the runtime was written before the data it starts on")
endif()
