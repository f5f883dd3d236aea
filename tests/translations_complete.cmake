# Every text of the library has its English: lupdate, run over the sources
# into a copy of translations/vellmark_en.ts, finds no text without a finished
# translation. A text added or changed in the sources fails here until
# `cmake --build build --target update_translations` has taken it into the
# file and it has been translated there (translations_check.cmake).
#
# cmake -DLUPDATE=... -DPROJECT_IN=... -DGENERATOR=... -DTS=... -DWORK=... -P translations_complete.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
    COMMAND ${CMAKE_COMMAND} -DIN_FILE=${PROJECT_IN} -DOUT_FILE=${WORK}/project.json -P ${GENERATOR}
    COMMAND_ERROR_IS_FATAL ANY)
file(COPY ${TS} DESTINATION ${WORK})
get_filename_component(ts_name ${TS} NAME)
execute_process(
    COMMAND ${LUPDATE} -project ${WORK}/project.json -ts ${WORK}/${ts_name} -no-obsolete -locations none -silent
    COMMAND_ERROR_IS_FATAL ANY)
set(TS ${WORK}/${ts_name})
include(${CMAKE_CURRENT_LIST_DIR}/translations_check.cmake)
