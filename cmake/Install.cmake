# The installed layout: the program in bin/, its media library and music
# helper in a private library directory, its files under share/corvalen/, and what the desktop
# needs to list it (launcher entry, icons, AppStream metadata). Also the icon
# generator and the Debian package.
include(GNUInstallDirs)
# Directories made by the install are rwxr-xr-x whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CORVALEN_APP_ID com.tamberlyn.Corvalen)
if(WIN32)
  set(CORVALEN_INSTALL_MEDIADIR ${CMAKE_INSTALL_BINDIR})
  set(CORVALEN_INSTALL_DATADIR ${CMAKE_INSTALL_BINDIR})
else()
  set(CORVALEN_INSTALL_MEDIADIR ${CMAKE_INSTALL_LIBDIR}/corvalen)
  set(CORVALEN_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/corvalen)
endif()

# The program finds both from its own place, so any prefix works.
function(corvalen_relative_to_bin out dir)
  file(RELATIVE_PATH rel ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${dir})
  if(rel STREQUAL "")
    set(rel ".")
  endif()
  set(${out} ${rel} PARENT_SCOPE)
endfunction()
corvalen_relative_to_bin(corvalen_data_rel ${CORVALEN_INSTALL_DATADIR})
corvalen_relative_to_bin(corvalen_media_rel ${CORVALEN_INSTALL_MEDIADIR})
target_compile_definitions(corvalen_ui PRIVATE CORVALEN_DATA_DIR="${corvalen_data_rel}"
  CORVALEN_MEDIA_DIR="${corvalen_media_rel}")
target_compile_definitions(corvalen PRIVATE CORVALEN_APP_ID="${CORVALEN_APP_ID}")

# The icon generator (its output, data/icons/, is committed).
add_executable(make_icons tools/make_icons.cpp)
target_link_libraries(make_icons PRIVATE corvalen_ui corvalen_warnings)

install(TARGETS corvalen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
# Debian keeps games in /usr/games: the package takes this copy instead.
install(TARGETS corvalen RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
install(TARGETS corvalen_media LIBRARY DESTINATION ${CORVALEN_INSTALL_MEDIADIR})
install(TARGETS corvalen-music RUNTIME DESTINATION ${CORVALEN_INSTALL_MEDIADIR})
install(DIRECTORY assets/help assets/Music DESTINATION ${CORVALEN_INSTALL_DATADIR})
install(FILES assets/SPACE.WAV DESTINATION ${CORVALEN_INSTALL_DATADIR})

# The window's icon, built into the program.
set(corvalen_icon_files)
foreach(size 16 24 32 48 64)
  list(APPEND corvalen_icon_files data/icons/window/icon-${size}.rgba)
endforeach()
qt_add_resources(corvalen corvalen_icons PREFIX /icons BASE data/icons FILES ${corvalen_icon_files})

# The desktop's files, and the documents a Debian package carries (its man
# page and changelog compressed as Debian wants them: gzip -9n, no timestamp).
if(UNIX AND NOT APPLE)
  set(corvalen_data ${CMAKE_SOURCE_DIR}/data)
  install(FILES ${corvalen_data}/${CORVALEN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${corvalen_data}/${CORVALEN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(DIRECTORY ${corvalen_data}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
  install(FILES ${corvalen_data}/screenshots/golf.png DESTINATION ${CORVALEN_INSTALL_DATADIR}/screenshots)

  find_program(CORVALEN_GZIP gzip REQUIRED)
  set(corvalen_docdir ${CMAKE_INSTALL_DATADIR}/doc/corvalen)
  foreach(doc corvalen.6 changelog)
    configure_file(${CMAKE_SOURCE_DIR}/packaging/${doc}.in ${CMAKE_BINARY_DIR}/packaging/${doc} @ONLY)
    execute_process(COMMAND ${CORVALEN_GZIP} -9nf ${CMAKE_BINARY_DIR}/packaging/${doc} COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  install(FILES ${CMAKE_BINARY_DIR}/packaging/corvalen.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz packaging/copyright DESTINATION ${corvalen_docdir})
endif()

include(cmake/Package.cmake)
