# Install rules and the Debian package (cpack -G DEB). Everything the package holds beside the
# two programs is made from files in the repository: the icons by tools/icon, the man pages by
# help2man from each program's --help, the Debian changelog from CHANGELOG.md.

set(BRICKSHOT_MAINTAINER "The Brickshot developers <brickshot@example.org>"
  CACHE STRING "Maintainer named in the package")
set(BRICKSHOT_APP_ID com.brickshot.Brickshot)
set(pkg "${CMAKE_BINARY_DIR}/packaging")
set(doc_dir "${CMAKE_INSTALL_DATAROOTDIR}/doc/brickshot")  # the package's name, in lower case

# This version's entry in CHANGELOG.md: its date, and its items as one line each.
file(READ "${CMAKE_SOURCE_DIR}/CHANGELOG.md" changelog)
string(REPLACE ";" "<semicolon>" changelog "${changelog}")  # a list's separator in CMake
string(REPLACE "\n" ";" changelog_lines "${changelog}")
set(release_date "")
set(release_items)
set(item "")
set(in_release FALSE)
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^## ([^ ]+) - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
    set(in_release FALSE)
    if(CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
      set(in_release TRUE)
      set(release_date "${CMAKE_MATCH_2}")
    endif()
  elseif(in_release AND line MATCHES "^- (.*)$")
    list(APPEND release_items "${item}")
    set(item "${CMAKE_MATCH_1}")
  elseif(in_release AND line MATCHES "^  +(.*)$")
    string(APPEND item " ${CMAKE_MATCH_1}")
  endif()
endforeach()
list(APPEND release_items "${item}")
list(FILTER release_items EXCLUDE REGEX "^$")
# Debian's changelog: "  * " items wrapped to 80 columns.
set(release_notes "")
foreach(item IN LISTS release_items)
  string(REPLACE " " ";" words "${item}")
  set(row "  *")
  foreach(word IN LISTS words)
    string(LENGTH "${row} ${word}" width)
    if(width GREATER 80)
      string(APPEND release_notes "${row}\n")
      set(row "   ")
    endif()
    string(APPEND row " ${word}")
  endforeach()
  string(APPEND release_notes "${row}\n")
endforeach()
string(REPLACE "<semicolon>" ";" release_notes "${release_notes}")
if(release_date STREQUAL "" OR NOT release_items)
  message(FATAL_ERROR "CHANGELOG.md has no entry \"## ${PROJECT_VERSION} - YYYY-MM-DD\" with its changes")
endif()
# The release date stands for every date in the package, so two builds give the same files.
execute_process(COMMAND date -u -d "${release_date}" +%s OUTPUT_VARIABLE release_epoch
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND env LC_ALL=C date -u -R -d "${release_date}" OUTPUT_VARIABLE release_rfc2822
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
# (file(CONFIGURE) writes only a change, so the files made from these are not made again.)
file(CONFIGURE OUTPUT "${pkg}/changelog" CONTENT
  "brickshot (${PROJECT_VERSION}) unstable; urgency=medium\n\n${release_notes}\n -- ${BRICKSHOT_MAINTAINER}  ${release_rfc2822}\n")

# The licence in Debian's machine-readable copyright format (MIT is "Expat" there).
file(READ "${CMAKE_SOURCE_DIR}/LICENSE" licence)
string(REGEX REPLACE "^MIT License\n\n" "" licence "${licence}")
string(REGEX REPLACE "\n$" "" licence "${licence}")
string(REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REPLACE "\n" "\n " licence "${licence}")
file(CONFIGURE OUTPUT "${pkg}/copyright" CONTENT
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\nUpstream-Name: Brickshot\n\nFiles: *\nCopyright: 2026 The Brickshot developers\nLicense: Expat\n ${licence}\n")

configure_file("${CMAKE_SOURCE_DIR}/packaging/${BRICKSHOT_APP_ID}.metainfo.xml.in"
  "${pkg}/${BRICKSHOT_APP_ID}.metainfo.xml" @ONLY)

# The server's unit names the installed program, wherever the install puts it.
if(EXISTS "${CMAKE_SOURCE_DIR}/deploy/brickshot-server.service")
  install(CODE "
    file(READ \"${CMAKE_SOURCE_DIR}/deploy/brickshot-server.service\" unit)
    string(REPLACE /usr/bin/brickshot-server \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/brickshot-server\"
      unit \"\${unit}\")
    file(WRITE \"${pkg}/unit/brickshot-server.service\" \"\${unit}\")
    file(INSTALL \"${pkg}/unit/brickshot-server.service\"
      DESTINATION \"\${CMAKE_INSTALL_PREFIX}/lib/systemd/system\")")
endif()

# Man pages from the programs' own --help and --version, compressed as Debian wants them.
find_program(HELP2MAN help2man REQUIRED)
set(man_pages)
foreach(page brickshot:6 brickshot-server:8)
  string(REPLACE ":" ";" page "${page}")
  list(GET page 0 program)
  list(GET page 1 section)
  set(out "${pkg}/${program}.${section}")
  add_custom_command(OUTPUT "${out}.gz"
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${release_epoch} LC_ALL=C.UTF-8
      ${HELP2MAN} --no-info --section=${section} --no-discard-stderr
      --include=${CMAKE_SOURCE_DIR}/packaging/${program}.h2m --output=${out} $<TARGET_FILE:${program}>
    COMMAND gzip -9nf "${out}"
    DEPENDS ${program} "${CMAKE_SOURCE_DIR}/packaging/${program}.h2m"
    COMMENT "Writing the man page ${program}(${section})")
  list(APPEND man_pages "${out}.gz")
  install(FILES "${out}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man${section}")
endforeach()
add_custom_command(OUTPUT "${pkg}/changelog.gz"
  COMMAND gzip -9nkf "${pkg}/changelog"
  DEPENDS "${pkg}/changelog")
add_custom_target(brickshot-docs ALL DEPENDS ${man_pages} "${pkg}/changelog.gz")

install(TARGETS brickshot brickshot-server RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# Debian keeps games in games/: the game is there too, as a link to the one program.
file(RELATIVE_PATH game_from_games "/games" "/${CMAKE_INSTALL_BINDIR}/brickshot")
file(CREATE_LINK "${game_from_games}" "${pkg}/games-link" SYMBOLIC)
install(FILES "${pkg}/games-link" DESTINATION games RENAME brickshot)
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${CMAKE_INSTALL_DATADIR}/brickshot"
  PATTERN README.md EXCLUDE)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/${BRICKSHOT_APP_ID}.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${pkg}/${BRICKSHOT_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(DIRECTORY "${BRICKSHOT_ICON_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
install(FILES "${pkg}/copyright" "${pkg}/changelog.gz" DESTINATION "${doc_dir}")
# What an operator starts the server's data folder from.
install(DIRECTORY "${CMAKE_SOURCE_DIR}/server/samples/"
  DESTINATION "${doc_dir}/examples/server-data")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brickshot)
set(CPACK_PACKAGE_VENDOR "The Brickshot developers")
set(CPACK_PACKAGE_CONTACT "${BRICKSHOT_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait brick-breaker with levels")
set(CPACK_PACKAGE_DESCRIPTION [[
Aim from the floor, release a volley of balls and break the numbered blocks
before the board steps down onto the fail line. A thousand levels with bombs,
lasers and extra balls; stars, diamonds and a daily reward.
The package also holds brickshot-server, the game's own server for the time
of day, the cross-promotion feed, the remote configuration and the
leaderboards, with a systemd unit.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Read at run time, so no library names them: the fonts of the settings, the server's zones.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, tzdata")
# The libraries the game opens itself (cmake/LoadedLibraries.cmake) are no link of the program,
# so dpkg-shlibdeps cannot see them: their packages are named as their shlibs files name them.
set(loaded_packages)
foreach(file IN LISTS BRICKSHOT_LOADED_LIBRARY_FILES)
  execute_process(COMMAND dpkg -S "${file}" OUTPUT_VARIABLE owner ERROR_QUIET
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT owner MATCHES "^([^:, ]+)(:[^:]+)?: ")
    message(WARNING "no Debian package holds ${file}; the package cannot depend on it")
    continue()
  endif()
  set(package "${CMAKE_MATCH_1}")
  list(APPEND loaded_packages "${package}")
  set(depend "${package}")
  execute_process(COMMAND dpkg-query --control-show "${package}" shlibs OUTPUT_VARIABLE shlibs ERROR_QUIET)
  string(REPLACE "\n" ";" shlibs "${shlibs}")
  foreach(line IN LISTS shlibs)
    if(line MATCHES "^[^ :]+ [^ ]+ (${package}( \\(.*\\))?)$")
      set(depend "${CMAKE_MATCH_1}")
      break()
    endif()
  endforeach()
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${depend}")
endforeach()
# scripts/package-check.sh looks for them in the package's dependencies.
set(BRICKSHOT_LOADED_PACKAGES "${loaded_packages}" CACHE INTERNAL "Packages of the libraries the game opens itself")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
