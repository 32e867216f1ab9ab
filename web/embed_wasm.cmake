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
string(FIND "${page}" "{{{ WASM }}}" wasm_at)
string(FIND "${page}" "{{{ SCRIPT }}}" script_at)
if(wasm_at EQUAL -1 OR script_at EQUAL -1 OR script_at LESS wasm_at)
  message(FATAL_ERROR "the shell holds no {{{ WASM }}} followed by {{{ SCRIPT }}}")
endif()
# Split at the placeholders, so that neither text is searched for the other's placeholder.
string(SUBSTRING "${page}" 0 ${wasm_at} head)
math(EXPR middle_at "${wasm_at} + 12")
math(EXPR middle_length "${script_at} - ${middle_at}")
string(SUBSTRING "${page}" ${middle_at} ${middle_length} middle)
math(EXPR tail_at "${script_at} + 14")
string(SUBSTRING "${page}" ${tail_at} -1 tail)
file(WRITE ${OUTPUT} "${head}<script id=\"wasm\" type=\"application/octet-stream\">${wasm}</script>${middle}<script>
${glue}
</script>${tail}")
