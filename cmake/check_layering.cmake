# The progression components (src/progress) sit below the screens, the workshop and the
# services: they include none of them, so the economy and the progression can be built, tested
# and reused (the balance simulator) without the screens around them. Run as a test:
#   cmake -DSOURCE_DIR=<repo> -P cmake/check_layering.cmake
# It names every include that breaks the rule, with its file and line, and fails.
set(forbidden screens workshop services)
file(GLOB sources ${SOURCE_DIR}/src/progress/*.h ${SOURCE_DIR}/src/progress/*.cpp)
if(NOT sources)
  message(FATAL_ERROR "no sources under ${SOURCE_DIR}/src/progress")
endif()
set(found "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines)
  set(n 0)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    foreach(layer IN LISTS forbidden)
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[\"<]${layer}/")
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${source})
        string(APPEND found "\n  ${rel}:${n}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "src/progress includes a layer above it (${forbidden}):${found}")
endif()
