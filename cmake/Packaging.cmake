# Installs Tavrel as a Linux desktop program and describes its Debian package
# (`make package`, or `cpack` in any configured build tree).
include(GNUInstallDirs)

# Every program the package holds. Each has its manual page in
# packaging/man/<program>.1.in.
set(TAVREL_PROGRAMS tavrel tavrel-report tavrel-pdf)
# The desktop entry's id, also the metainfo's id and the icons' name; the
# window announces it with QGuiApplication::setDesktopFileName.
set(TAVREL_APP_ID org.example.Tavrel)

set(packaging_source ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_build ${PROJECT_BINARY_DIR}/packaging)
set(generated_files)

# Debian wants manual pages and changelogs gzipped; -n keeps gzip's time stamp
# out, so the package's bytes do not depend on the time of the build.
function(tavrel_gzip file destination)
  add_custom_command(OUTPUT ${file}.gz
    COMMAND gzip -9 -n -k -f ${file}
    DEPENDS ${file}
    VERBATIM)
  install(FILES ${file}.gz DESTINATION ${destination})
  set(generated_files ${generated_files} ${file}.gz PARENT_SCOPE)
endfunction()

set(provided_binaries)
foreach(program ${TAVREL_PROGRAMS})
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  configure_file(${packaging_source}/man/${program}.1.in ${packaging_build}/${program}.1 @ONLY)
  tavrel_gzip(${packaging_build}/${program}.1 ${CMAKE_INSTALL_MANDIR}/man1)
  list(APPEND provided_binaries "    <binary>${program}</binary>")
endforeach()
list(JOIN provided_binaries "\n" TAVREL_PROVIDED_BINARIES)

install(FILES ${packaging_source}/${TAVREL_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${packaging_source}/${TAVREL_APP_ID}.metainfo.xml.in
  ${packaging_build}/${TAVREL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${packaging_build}/${TAVREL_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons: the drawing itself, rendered at each size the desktop asks for,
# except 16 pixels, where the window's own hand-placed pixels stay sharper
# than any rendering of the drawing.
set(icon_svg ${packaging_source}/icons/${TAVREL_APP_ID}.svg)
set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
install(FILES ${icon_svg} DESTINATION ${hicolor}/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/ui/tavrel.png
  DESTINATION ${hicolor}/16x16/apps RENAME ${TAVREL_APP_ID}.png)
foreach(size 32 48 64 128 256)
  set(png ${packaging_build}/icons/${size}/${TAVREL_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_build}/icons/${size}
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${icon_svg}
    DEPENDS ${icon_svg}
    VERBATIM)
  install(FILES ${png} DESTINATION ${hicolor}/${size}x${size}/apps)
  list(APPEND generated_files ${png})
endforeach()

# Debian's place for these is named after the package, not the project.
set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/tavrel)
install(FILES ${packaging_source}/copyright DESTINATION ${doc_dir})
configure_file(${packaging_source}/changelog ${packaging_build}/changelog COPYONLY)
tavrel_gzip(${packaging_build}/changelog ${doc_dir})

add_custom_target(packaging_files ALL DEPENDS ${generated_files})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrel)
set(CPACK_PACKAGE_VENDOR "Tavrel developers")
set(CPACK_PACKAGE_CONTACT "Tavrel developers <tavrel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reinforcement design of concrete strip footings")
set(CPACK_PACKAGE_DESCRIPTION
  "Tavrel designs the bottom reinforcement of reinforced-concrete strip footings
under masonry walls. From the net soil pressure, the wall width, the concrete
cover and three footing-width ranges, it tabulates for every footing width the
effective depth, the required steel area for grade I and grade II bars and
three bar layouts per grade, and saves the table as a report in code page 936.
.
The package holds the window program tavrel, which also prints the table as
a calculation document, and the batch tools tavrel-report, which writes the
same report from the command line, and tavrel-pdf, which writes the same
document as PDF.")
set(CPACK_PACKAGE_HOMEPAGE_URL https://example.org/tavrel)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Whatever the umask of whoever builds it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What no library link shows: the window's Chinese captions need a CJK font,
# its dialogs Qt's translations, and it opens on X11 through the xcb plugin.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
