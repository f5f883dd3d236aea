# Installs the build tree BUILD_DIR into a prefix under WORK_DIR, builds the
# host project in SOURCE_DIR against it with find_package, and runs that host
# on a fresh SQLite store made from the installed schema.
# cmake -DBUILD_DIR=… -DSOURCE_DIR=… -DWORK_DIR=… -DSQLITE3=… [-DHOST_FLAGS=…] -P package_build.cmake
# HOST_FLAGS: compile and link flags the host needs to load the installed
# libraries, such as the sanitizers a checking build was made with.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} COMMAND_ERROR_IS_FATAL ANY
    OUTPUT_QUIET)
foreach(file include/vellmark/GetDllForm.h include/vellmark/Runtime.h lib/libVellmark.so
             lib/libVellmarkRuntime.so lib/cmake/Vellmark/VellmarkConfig.cmake
             lib/cmake/Vellmark/VellmarkConfigVersion.cmake share/vellmark/sql/sqlite/schema.sql)
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "the installed package lacks ${file}")
    endif()
endforeach()

set(launcher)
find_program(CCACHE ccache)
if(CCACHE)
    set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${CCACHE})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build -G Ninja
                        -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release ${launcher}
                        "-DCMAKE_CXX_FLAGS=${HOST_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${HOST_FLAGS}"
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build COMMAND_ERROR_IS_FATAL ANY)

execute_process(COMMAND ${SQLITE3} ${WORK_DIR}/store.sqlite INPUT_FILE ${prefix}/share/vellmark/sql/sqlite/schema.sql
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${WORK_DIR}/build/package-host "Provider=SQLite;Data Source=${WORK_DIR}/store.sqlite"
    COMMAND_ERROR_IS_FATAL ANY)
