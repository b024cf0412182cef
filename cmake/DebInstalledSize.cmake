# Run by cpack after it made the .deb: sets Installed-Size as dpkg counts it
# (each file in whole KiB, a link or a folder as one), where cpack counts
# the programs' links in /usr/bin as copies of the programs; and drops the
# maintainer scripts cpack writes only to run ldconfig, which it does for
# any shared object below /usr/lib. The one there, the keyring module in
# the programs' own folder, is opened by its path and is no library of the
# linker's, and dpkg runs ldconfig through its own trigger where one is due.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  set(tree ${package}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(
    COMMAND find ${tree} -mindepth 1 -path ${tree}/DEBIAN -prune -o -printf "%y %s\\n"
    OUTPUT_VARIABLE entries COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" entries "${entries}")
  set(kib 0)
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^f ([0-9]+)$")
      math(EXPR kib "${kib} + (${CMAKE_MATCH_1} + 1023) / 1024")
    elseif(entry MATCHES "^. ")
      math(EXPR kib "${kib} + 1")
    endif()
  endforeach()
  foreach(script postinst postrm)
    set(path ${tree}/DEBIAN/${script})
    if(EXISTS ${path})
      file(READ ${path} body)
      if(body MATCHES "^#!/bin/sh\n+set -e\n+if \\[ \"\\$1\" = \"[a-z]+\" \\]; then\n\tldconfig\nfi\n*$")
        file(REMOVE ${path})
      endif()
    endif()
  endforeach()
  file(READ ${tree}/DEBIAN/control control)
  string(REGEX REPLACE "Installed-Size: [0-9]+" "Installed-Size: ${kib}" control "${control}")
  file(WRITE ${tree}/DEBIAN/control "${control}")
  execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${package}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
