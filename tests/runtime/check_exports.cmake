# Fails unless the shared library LIBRARY exports exactly the symbols listed,
# one per line, in EXPECTED (demangled, in any order).
# cmake -DNM=… -DLIBRARY=… -DEXPECTED=… -P check_exports.cmake
execute_process(COMMAND ${NM} -D --defined-only --demangle ${LIBRARY}
    OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" lines "${listing}")
set(exported)
foreach(line IN LISTS lines)
    if(line MATCHES "^[0-9a-fA-F]+ [A-Za-z] (.+)$")
        list(APPEND exported "${CMAKE_MATCH_1}")
    endif()
endforeach()
file(STRINGS ${EXPECTED} expected)
list(SORT exported)
list(SORT expected)
if(NOT exported STREQUAL expected)
    string(REPLACE ";" "\n  " exported "${exported}")
    string(REPLACE ";" "\n  " expected "${expected}")
    message(FATAL_ERROR "${LIBRARY} exports\n  ${exported}\nbut its interface is\n  ${expected}")
endif()
