# Install rules and packages for desktop systems. Installed, the program follows the usual
# layout: executables in bin/, pictures in share/torvik-calc/img, the desktop entry, metainfo
# and icons where the desktop looks for them, documentation and the manual page. The version
# comes from version.txt through the project() call.
set(TORVIK_APP_ID io.github.torvik_calc.TorvikCalc)

if(TARGET torvik-calc)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/${TORVIK_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${TORVIK_APP_ID}.metainfo.xml.in
                 ${PROJECT_BINARY_DIR}/packaging/${TORVIK_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/${TORVIK_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  get_target_property(artwork_dir torvik_artwork TORVIK_ARTWORK_DIR)
  install(DIRECTORY ${artwork_dir}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()
# Manual pages are installed compressed, as man-db and Debian expect; -n keeps the package
# byte-identical from one build to the next.
set(TORVIK_MAN_PAGE ${PROJECT_BINARY_DIR}/packaging/torvik-battle.1.gz)
add_custom_command(OUTPUT ${TORVIK_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
  COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/torvik-battle.1 > ${TORVIK_MAN_PAGE}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/torvik-battle.1 VERBATIM)
add_custom_target(torvik_man_page ALL DEPENDS ${TORVIK_MAN_PAGE})
install(FILES ${TORVIK_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Kept as in the repository, so the README's links work in the installed copy too.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs ${PROJECT_SOURCE_DIR}/examples DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Packages are made from what has been built: cpack does not walk the whole build tree again
# first (which takes longer than making the package), so build before packaging.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_PACKAGE_NAME torvik-calc)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "TORVIK calculator developers")
set(CPACK_PACKAGE_CONTACT "TORVIK calculator developers <torvik-calc@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "battle calculator for the strategy game TORVIK")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Describe a fight before it happens - two armies, the defender's buildings, the terrain, "
    "skills, spells and siege means - and the calculator plays it out round by round by the "
    "game's rules and writes a readable report. It values both armies, keeps up to ten attack "
    "waves and searches the troop counts that cost the enemy most. Russian user interface; "
    "torvik-battle plays battle files without a window.")
set(CPACK_GENERATOR TGZ DEB)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/torvik-calc/torvik-calc")
# The libraries come from dpkg-shlibdeps; Qt's own Russian texts are welcome but not required.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
include(CPack)
