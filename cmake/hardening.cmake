# blotrix_harden(TARGET...): the distribution's hardening flags (fortified string and
# memory calls, a stack protector, read-only relocations bound at start) on what is
# shipped, as the distribution builds its own packages. Where dpkg-buildflags is
# missing the build goes on without them. The optimisation and debug flags stay the
# build type's; the file-prefix map would name the folder cmake happened to run in.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
option(BLOTRIX_HARDEN "Build the game with the distribution's hardening flags" ON)
set(BLOTRIX_HARDEN_COMPILE "")
set(BLOTRIX_HARDEN_LINK "")
if(BLOTRIX_HARDEN AND DPKG_BUILDFLAGS)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              "DEB_CXXFLAGS_MAINT_STRIP=-O2 -g" ${DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-ffile-prefix-map=")
    if(kind STREQUAL LDFLAGS)
      list(APPEND BLOTRIX_HARDEN_LINK ${flags})
    else()
      list(APPEND BLOTRIX_HARDEN_COMPILE ${flags})
    endif()
  endforeach()
endif()

function(blotrix_harden)
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE ${BLOTRIX_HARDEN_COMPILE})
    target_link_options(${target} PRIVATE ${BLOTRIX_HARDEN_LINK})
  endforeach()
endfunction()
