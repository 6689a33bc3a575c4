# Install-time part of the analyser's installation, run by cmake --install (the caller sets rt7_jar to the
# built class library):
# - <prefix>/lib/rt7.jar is copied unless the installation has one already (an installation keeps the class
#   library it was made with, or the one put there on purpose, as scripts/bench does);
# - <prefix>/.ovrc is written unless the installation has one of its own. It names the class library as
#   %i/lib/rt7.jar (%i: the installation folder, as the analyser finds it when it runs), so the folder can
#   be copied or moved. The file earlier installations wrote, which named the library by its absolute
#   path, is replaced.
set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

if(NOT EXISTS "${folder}/lib/rt7.jar")
  file(INSTALL "${rt7_jar}" DESTINATION "${folder}/lib" RENAME rt7.jar)
else()
  message(STATUS "Keeping: ${folder}/lib/rt7.jar")
endif()

set(ovrc "${folder}/.ovrc")
set(header "# Options of this installation of brightmossjava.\n")
set(write TRUE)
if(EXISTS "${ovrc}")
  file(READ "${ovrc}" old)
  if(NOT old MATCHES "^# Options of this installation of brightmossjava\\.\nbrightmossjava\\.classpath /[^\n]*/lib/rt7\\.jar\n$")
    set(write FALSE)
  endif()
endif()
if(write)
  message(STATUS "Installing: ${ovrc}")
  file(WRITE "${ovrc}" "${header}brightmossjava.classpath %i/lib/rt7.jar\n")
else()
  message(STATUS "Keeping: ${ovrc}")
endif()
