# The page as one file that opens from a file:// address: its styles, the program's script
# (built with the program inside) and the page's scripts go into index.html itself.
#   cmake -DPAGE=index.html -DCSS=page.css -DMODULE=corvane.js -DSCRIPTS="page.js;hosts.js"
#         -DOUT=wallpaper/index.html -P single_file_page.cmake
# The files go in as they are (string(REPLACE) takes its text literally).
file(READ ${PAGE} page)
file(READ ${CSS} css)

function(check_inline name text)
    string(FIND "${text}" "</script" script_end)
    string(FIND "${text}" "</style" style_end)
    if(NOT script_end EQUAL -1 OR NOT style_end EQUAL -1)
        message(FATAL_ERROR "${name} holds a closing tag and cannot go inline")
    endif()
endfunction()

# Links to files beside the page lead nowhere from a single file.
string(REGEX REPLACE "<!-- The program is fetched[^>]*-->\n" "" page "${page}")
string(REGEX REPLACE "<link rel=\"(preload|icon|manifest|apple-touch-icon)\" href=\"[^\"]*\"[^>]*>\n" "" page "${page}")
check_inline(${CSS} "${css}")
string(REPLACE "<link rel=\"stylesheet\" href=\"page.css\">" "<style>\n${css}</style>" page "${page}")
foreach(script IN LISTS MODULE SCRIPTS)
    file(READ ${script} text)
    check_inline(${script} "${text}")
    get_filename_component(name ${script} NAME)
    string(REPLACE "<script src=\"${name}\"></script>" "<script>\n${text}</script>" page "${page}")
endforeach()
string(FIND "${page}" "<script src=" script_left)
string(FIND "${page}" "<link " link_left)
if(NOT script_left EQUAL -1 OR NOT link_left EQUAL -1)
    message(FATAL_ERROR "the single-file page still loads a file beside it")
endif()
file(WRITE ${OUT} "${page}")
