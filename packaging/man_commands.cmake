# Writes the section BEFEHLE of nuvik's manual page from each command's own --help, for help2man's --include.
#   cmake -DNUVIK=path/to/nuvik -DOUTPUT=file -P man_commands.cmake
set(text "[BEFEHLE]\n")
foreach(command IN ITEMS clean count encode group decode map sheet stats table)
  execute_process(COMMAND ${NUVIK} ${command} --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NUVIK} ${command} --help failed")
  endif()
  # As roff takes it: a backslash written as \e, a line that starts with . or ' kept as text.
  string(REPLACE "\\" "\\e" help "${help}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
  string(APPEND text ".SS ${command}\n.nf\n${help}.fi\n")
endforeach()
file(WRITE ${OUTPUT} "${text}")
