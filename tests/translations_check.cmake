# Fails, listing them, when a text of the Qt Linguist file TS has no finished
# English: a translation marked unfinished or empty, whatever comments stand
# between the text and its translation.
#
# cmake -DTS=... -P translations_check.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${TS} ts)
get_filename_component(ts_name ${TS} NAME)
set(count 0)
set(texts "")
while(TRUE)
    string(FIND "${ts}" "<message" start)
    if(start EQUAL -1)
        break()
    endif()
    string(SUBSTRING "${ts}" ${start} -1 ts)
    string(FIND "${ts}" "</message>" end)
    if(end EQUAL -1)
        message(FATAL_ERROR "${ts_name}: a <message> is not closed")
    endif()
    string(SUBSTRING "${ts}" 0 ${end} entry)
    string(SUBSTRING "${ts}" ${end} -1 ts)
    string(SUBSTRING "${ts}" 1 -1 ts) # past this entry's "<"
    if(entry MATCHES "<translation[^>]*type=\"unfinished\"" OR entry MATCHES "<translation[^>]*(/>|></translation>)")
        string(REGEX MATCH "<source>([^<]*)</source>" source "${entry}")
        string(APPEND texts "${CMAKE_MATCH_1}\n")
        math(EXPR count "${count} + 1")
    endif()
endwhile()
if(count GREATER 0)
    message(FATAL_ERROR "${count} text(s) without English in ${ts_name}:\n${texts}")
endif()
message(STATUS "every text has its English in ${ts_name}")
