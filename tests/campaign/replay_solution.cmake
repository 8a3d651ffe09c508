# Plays one recorded solution with the program, headless, from a fresh data folder, and fails unless the
# level was won. Won means a line of the run says so: the hero's line of the level played ends in
# "finished: yes", or a line counts at least one won level ("levels: won N"). Other lines are ignored.
# Arguments (-D): PROGRAM, LEVEL, SCRIPT, DATA.
file(REMOVE_RECURSE "${DATA}")
execute_process(
  COMMAND "${PROGRAM}" --headless --seed 1 --level "${LEVEL}" --input "${SCRIPT}" --data-dir "${DATA}"
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
string(REGEX MATCH "(^|\n)hero: cell \\([0-9]+, [0-9]+\\) score [0-9]+ finished: yes" hero "${out}")
string(REGEX MATCH "(^|\n)levels: won [1-9]" won "${out}")
if(NOT code EQUAL 0 OR (NOT hero AND NOT won))
  message(FATAL_ERROR "level ${LEVEL}: ${SCRIPT} does not win (exit code ${code}):\n${out}")
endif()
message(STATUS "level ${LEVEL} won by ${SCRIPT}")
