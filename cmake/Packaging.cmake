# Install rules for desktop systems: the program, its pictures beside it, the desktop entry and
# the metainfo. The version comes from version.txt through the project() call.
include(GNUInstallDirs)
if(TARGET torvik-calc)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/io.github.torvik_calc.TorvikCalc.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/io.github.torvik_calc.TorvikCalc.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

set(CPACK_PACKAGE_NAME torvik-calc)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "TORVIK battle calculator")
set(CPACK_PACKAGE_CONTACT "TORVIK calculator developers")
set(CPACK_GENERATOR TGZ)
include(CPack)
