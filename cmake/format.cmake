# Checks of the sources that the lint preset builds. format-check fails where
# a C++ source is not laid out as .clang-format says; eslint-check where the
# JavaScript breaks one of ESLint's recommended rules (eslint.config.mjs);
# types-check where the JavaScript of web/ does not hold to the types that
# its JSDoc gives: the page's modules with a browser's globals
# (tsconfig.json), what Node runs with Node's too (tsconfig.node.json).
# ESLint and TypeScript's checker are those that npm ci installs.
file(GLOB sources RELATIVE "${PROJECT_SOURCE_DIR}" CONFIGURE_DEPENDS src/*/*.?pp tests/*.?pp bench/*.cpp fuzz/*.cpp
     web/program/*.cpp)
add_custom_target(format-check COMMAND clang-format --dry-run --Werror ${sources}
                  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" VERBATIM)

if(BEADSORT_LINT)
    beadsort_require(NODE node nodejs)
    set(eslint "${PROJECT_SOURCE_DIR}/node_modules/eslint/bin/eslint.js")
    set(tsc "${PROJECT_SOURCE_DIR}/node_modules/typescript/bin/tsc")
    foreach(tool IN ITEMS eslint tsc)
        if(NOT EXISTS "${${tool}}")
            message(FATAL_ERROR "${tool} not found: install npm, then run npm ci")
        endif()
    endforeach()
    add_custom_target(eslint-check COMMAND "${NODE}" "${eslint}" --max-warnings 0 .
                      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" VERBATIM)
    add_custom_target(types-check COMMAND "${NODE}" "${tsc}" --project tsconfig.json
                      COMMAND "${NODE}" "${tsc}" --project tsconfig.node.json
                      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" VERBATIM)
endif()
