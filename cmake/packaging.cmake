# What `make install` puts where, and the Debian package of `make deb`. (`make uninstall` is
# cmake/uninstall.cmake, on the list of files that `make install` keeps.)
include(GNUInstallDirs)

set(koru_programs koru koru2phy koru2lwl koruclal koruconv)

install(TARGETS ${koru_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/KORUHELP.FIL DESTINATION ${CMAKE_INSTALL_DATADIR}/koru)

# The man pages, with the version filled in, compressed as Debian keeps them.
set(man_pages)
foreach(program ${koru_programs})
  set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
  set(compressed ${page}.gz)
  configure_file(${CMAKE_SOURCE_DIR}/man/${program}.1 ${page} @ONLY)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${page} ${compressed}
    DEPENDS ${page}
    VERBATIM)
  list(APPEND man_pages ${compressed})
endforeach()
add_custom_target(koru_man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# share/doc/koru/copyright: LICENSE in Debian's machine-readable copyright format, its copyright
# line as the Copyright field and its text as the Expat licence (each line indented by one blank,
# an empty line as " .").
set(licence ${CMAKE_SOURCE_DIR}/LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${licence})
file(READ ${licence} licence_text)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" copyright_line "${licence_text}")
string(FIND "${licence_text}" "Permission is hereby granted" start)
if(NOT copyright_line OR start EQUAL -1)
  message(FATAL_ERROR "LICENSE has no copyright line or no licence text")
endif()
set(copyright_holders "${CMAKE_MATCH_1}")
string(SUBSTRING "${licence_text}" ${start} -1 licence_text)
string(STRIP "${licence_text}" licence_text)
string(REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
string(REPLACE "\n" "\n " licence_text " ${licence_text}")
configure_file(${CMAKE_SOURCE_DIR}/cmake/copyright.in ${CMAKE_BINARY_DIR}/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# make deb: koru_<version>_<arch>.deb with the files of make install under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME koru)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "KORU developers <koru@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen terminal editor for aligning DNA, RNA and protein sequences")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"KORU holds up to 21 DNA, RNA or protein sequences of up to 18,000 residues
and shows them stacked in an 80 x 25 terminal, so that the same positions
stand one above the other and the user aligns them by eye.
.
It opens, and writes back, alignments in FASTA, Clustal, PHYLIP, Stockholm,
NEXUS and GCG MSF; koruconv converts them for scripts. Three converters turn
a KORU save file into input for PHYLIP (koru2phy), LWL85 (koru2lwl) and
Clustal (koruclal).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "phylip, clustalw, clustalo")
set(CPACK_STRIP_FILES ON)
include(CPack)
