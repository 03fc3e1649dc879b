# Puts what page_design wrote into the page, each at its mark: the pictures into the style sheet,
# the design's faces into the list that the page waits for.
#   cmake -DSOURCE=index.html -DPICTURES=pictures.css -DFACES=faces.json -DOUTPUT=page/index.html -P embed_design.cmake
function(embed page_var mark file)
  file(READ "${file}" content)
  string(FIND "${${page_var}}" "${mark}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${SOURCE} has no mark for ${file}")
  endif()
  string(REPLACE "${mark}" "${content}" page "${${page_var}}")
  set(${page_var} "${page}" PARENT_SCOPE)
endfunction()

file(READ "${SOURCE}" page)
embed(page "  /* the window's pictures */\n" "${PICTURES}")
embed(page "/* the design's faces */" "${FACES}")
file(WRITE "${OUTPUT}" "${page}")
