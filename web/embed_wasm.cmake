# cmake -DSHELL=shell.html -DGLUE=baud430-glue.js -DWASM=wasm.b64 -DOUTPUT=baud430.html -P embed_wasm.cmake
# The page as one file: the shell (its style sheet and script already in) with the WebAssembly,
# gzipped and in base64, in a data element in place of {{{ WASM }}}, before the page's script
# that unpacks it, and the runtime's script in place of {{{ SCRIPT }}}, after it. A runtime that
# would end its element early is refused.
file(READ ${SHELL} page)
file(READ ${GLUE} glue)
file(READ ${WASM} wasm)
string(STRIP "${wasm}" wasm)
string(TOLOWER "${glue}" lower)
foreach(closing "</script" "<!--")
  string(FIND "${lower}" "${closing}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the runtime holds \"${closing}\", which would end its element in the page")
  endif()
endforeach()
if(NOT wasm MATCHES "^[A-Za-z0-9+/]+=*$")
  message(FATAL_ERROR "${WASM} is not base64")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/split_at_placeholders.cmake)
split_at_placeholders("${page}" "{{{ WASM }}}" "{{{ SCRIPT }}}" head middle tail)
file(WRITE ${OUTPUT} "${head}<script id=\"wasm\" type=\"application/octet-stream\">${wasm}</script>${middle}<script>
${glue}
</script>${tail}")
