# The web build's libraries: scripts/web.sh builds each from its Debian source with emscripten
# into KESTRILO_WEB_PREFIX and configures with it. The targets carry the same names as the
# desktop's find_package and pkg-config ones, so the rest of the build is the same.
set(KESTRILO_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed the wasm libraries")
if(NOT EXISTS "${KESTRILO_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "KESTRILO_WEB_PREFIX must name the libraries scripts/web.sh built")
endif()

function(kestrilo_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  set(libs "")
  foreach(name IN LISTS ARGN)
    list(APPEND libs "${KESTRILO_WEB_PREFIX}/lib/lib${name}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

set(web_include "${KESTRILO_WEB_PREFIX}/include")
kestrilo_web_library(SQLite::SQLite3 sqlite3)
kestrilo_web_library(box2d::box2d box2d)
kestrilo_web_library(SDL2::SDL2 SDL2)
kestrilo_web_library(PkgConfig::SDL2TTF SDL2_ttf harfbuzz freetype)
kestrilo_web_library(PkgConfig::CAIRO cairo pixman-1)
add_library(Threads::Threads INTERFACE IMPORTED)
# Headers only: the machine's own copy serves.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
set_target_properties(box2d::box2d PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
set_target_properties(SDL2::SDL2 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}/SDL2")
set_target_properties(PkgConfig::SDL2TTF PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
  "${web_include}/SDL2;${web_include}/freetype2")
set_target_properties(PkgConfig::CAIRO PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
  "${web_include};${web_include}/cairo;${web_include}/pixman-1")
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
  "${KESTRILO_WEB_SYSTEM_INCLUDE}")
