# Install rules: the launcher and its icons in lib/ostrel-engine/, a start script in bin/, and the
# desktop entry, application icon and AppStream metadata under share/.

set(OSTREL_APP_ID "example.ostrel.Launcher")
# Below the install prefix. Fixed rather than GNUInstallDirs' LIBDIR, which on Debian gets a
# multiarch triplet: this is a private program folder, not a library directory.
set(OSTREL_INSTALL_APPDIR "lib/ostrel-engine")

install(TARGETS ostrel-launcher RUNTIME DESTINATION ${OSTREL_INSTALL_APPDIR})
# The readers module (platform/linux/readers.cpp) in modules/ beside the program, which opens it
# from there; a shared object, so not executable. In a subfolder: CPack would have the package run
# ldconfig for a shared object straight below lib/ or one folder down.
install(TARGETS ostrel-launcher-readers LIBRARY DESTINATION ${OSTREL_INSTALL_APPDIR}/modules
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# The program finds its catalogs (cmake/catalogs.cmake) relative to its own folder, so an installed
# tree may be moved whole.
set(OSTREL_INSTALL_LOCALEDIR "share/locale")
file(RELATIVE_PATH OSTREL_LOCALE_FROM_PROGRAM /${OSTREL_INSTALL_APPDIR} /${OSTREL_INSTALL_LOCALEDIR})
target_compile_definitions(launcher_core PRIVATE OSTREL_LOCALE_FROM_PROGRAM="${OSTREL_LOCALE_FROM_PROGRAM}")
install(FILES ${LAUNCHER_IMAGES} DESTINATION ${OSTREL_INSTALL_APPDIR}/Images)

# The start script and the desktop entry name installed paths, and the prefix is only known for
# sure at install time (`cmake --install --prefix` overrides the configured one), so they are
# written then, into the build tree, and installed from there like any file. The folder is made
# now, so files a `sudo cmake --install` writes there can still be removed by the tree's owner.
set(OSTREL_INSTALL_GEN_DIR ${PROJECT_BINARY_DIR}/install-gen)
file(MAKE_DIRECTORY ${OSTREL_INSTALL_GEN_DIR})
install(CODE "
    set(OSTREL_APP_ID \"${OSTREL_APP_ID}\")
    set(OSTREL_INSTALL_APPDIR \"${OSTREL_INSTALL_APPDIR}\")
    set(OSTREL_PACKAGING_DIR \"${PROJECT_SOURCE_DIR}/packaging\")
    set(OSTREL_INSTALL_GEN_DIR \"${OSTREL_INSTALL_GEN_DIR}\")
    include(\"${PROJECT_SOURCE_DIR}/packaging/write-installed-files.cmake\")
")
install(PROGRAMS ${OSTREL_INSTALL_GEN_DIR}/ostrel-launcher DESTINATION bin)
install(FILES ${OSTREL_INSTALL_GEN_DIR}/${OSTREL_APP_ID}.desktop DESTINATION share/applications)

# The release: the version is project()'s; its date comes from the top entry of packaging/changelog,
# which must be that version's, so the package, the metadata and the manual page agree.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog OSTREL_CHANGELOG_HEAD LIMIT_COUNT 1)
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog OSTREL_CHANGELOG_DATE REGEX "^ -- " LIMIT_COUNT 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
if(NOT OSTREL_CHANGELOG_HEAD MATCHES "^ostrel-launcher \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog: the top entry is not version ${PROJECT_VERSION}: "
        "add an entry for it (the version is set in project())")
endif()
if(NOT OSTREL_CHANGELOG_DATE MATCHES ", ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "packaging/changelog: no date in the top entry's trailer line")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} month)
math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
string(LENGTH "${month}" length)
if(length EQUAL 1)
    set(month "0${month}")
endif()
set(OSTREL_RELEASE_DATE "${year}-${month}-${day}")

# The metadata names no installed path; only the site address is a build setting.
configure_file(${PROJECT_SOURCE_DIR}/packaging/ostrel-launcher.metainfo.xml.in
    ${PROJECT_BINARY_DIR}/${OSTREL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${OSTREL_APP_ID}.metainfo.xml DESTINATION share/metainfo)

foreach(size 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/${size}.png
        DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${OSTREL_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/art/ostrel-launcher.svg
    DESTINATION share/icons/hicolor/scalable/apps RENAME ${OSTREL_APP_ID}.svg)

# The manual page and the package's documents, compressed as Debian installs them (gzip -n: the same
# bytes on every build). The package name is the command's, so the documents are found by it.
set(OSTREL_DOC_GEN_DIR ${PROJECT_BINARY_DIR}/doc)
configure_file(${PROJECT_SOURCE_DIR}/docs/ostrel-launcher.6.in ${OSTREL_DOC_GEN_DIR}/ostrel-launcher.6 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog ${OSTREL_DOC_GEN_DIR}/changelog COPYONLY)
add_custom_command(OUTPUT ${OSTREL_DOC_GEN_DIR}/ostrel-launcher.6.gz ${OSTREL_DOC_GEN_DIR}/changelog.gz
    COMMAND gzip -9nkf ${OSTREL_DOC_GEN_DIR}/ostrel-launcher.6 ${OSTREL_DOC_GEN_DIR}/changelog
    DEPENDS ${OSTREL_DOC_GEN_DIR}/ostrel-launcher.6 ${OSTREL_DOC_GEN_DIR}/changelog
    COMMENT "Compressing the manual page and the changelog")
add_custom_target(docs ALL DEPENDS ${OSTREL_DOC_GEN_DIR}/ostrel-launcher.6.gz ${OSTREL_DOC_GEN_DIR}/changelog.gz)
install(FILES ${OSTREL_DOC_GEN_DIR}/ostrel-launcher.6.gz DESTINATION share/man/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${OSTREL_DOC_GEN_DIR}/changelog.gz
    DESTINATION share/doc/ostrel-launcher)
