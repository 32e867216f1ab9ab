# cmake -DEMBEDDER=web/embed_wasm.cmake -DWORK=dir -P embed_wasm_test.cmake
# The page's last step puts the base64 WebAssembly in its data element and the runtime after it,
# in place of {{{ SCRIPT }}}, and refuses a runtime that would end its element or data that is
# not base64.
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/shell.html "<body>\n{{{ SCRIPT }}}\n</body>\n")
file(WRITE ${WORK}/glue.js "var Module = Module; // '{{{ SCRIPT }}}' stays\n")
file(WRITE ${WORK}/wasm.b64 "AGFzbQEAAAA=\n")
function(embed glue wasm result_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSHELL=${WORK}/shell.html -DGLUE=${glue}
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
<script>
var Module = Module; // '{{{ SCRIPT }}}' stays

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
