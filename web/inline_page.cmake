# cmake -DSHELL=page.html -DCSS=page.css -DJS=page.js -DOUTPUT=shell.html -P inline_page.cmake
# The page's shell with its style sheet and script written in, so that the page is one file;
# their indentation and the script's comment lines left out, as the page is downloaded whole.
file(READ ${SHELL} page)
file(READ ${CSS} css)
file(READ ${JS} js)
string(REGEX REPLACE "\n[ ]+" "\n" css "${css}")
string(REGEX REPLACE "\n[ ]*//[^\n]*" "" js "${js}")
string(REGEX REPLACE "\n[ ]+" "\n" js "${js}")
string(REPLACE "@PAGE_CSS@" "${css}" page "${page}")
string(REPLACE "@PAGE_JS@" "${js}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
