# cmake -DOUTPUT=page.js -DSCRIPTS="a.js;b.js;..." -P join_scripts.cmake
# The page's script files, in their order, as one script in a scope of its own: the WebAssembly
# runtime fills the global scope with names of its own.
set(joined "(() => {\n'use strict';\n\n")
foreach(script ${SCRIPTS})
  file(READ ${script} text)
  string(APPEND joined "${text}\n")
endforeach()
string(APPEND joined "})();\n")
file(WRITE ${OUTPUT} "${joined}")
