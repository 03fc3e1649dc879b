# Puts the window's pictures (the rules page_pictures wrote) into the page's style sheet, at its mark.
#   cmake -DSOURCE=index.html -DPICTURES=pictures.css -DOUTPUT=page/index.html -P embed_pictures.cmake
file(READ "${SOURCE}" page)
file(READ "${PICTURES}" pictures)
set(mark "  /* the window's pictures */\n")
string(FIND "${page}" "${mark}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${SOURCE} has no mark for the pictures")
endif()
string(REPLACE "${mark}" "${pictures}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
