# Install rules: the launcher and its icons in lib/ostrel-engine/, a start script in bin/, and the
# desktop entry, application icon and AppStream metadata under share/.

set(OSTREL_APP_ID "example.ostrel.Launcher")
# Below the install prefix. Fixed rather than GNUInstallDirs' LIBDIR, which on Debian gets a
# multiarch triplet: this is a private program folder, not a library directory.
set(OSTREL_INSTALL_APPDIR "lib/ostrel-engine")

install(TARGETS ostrel-launcher RUNTIME DESTINATION ${OSTREL_INSTALL_APPDIR})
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
