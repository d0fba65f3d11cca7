# The version as the program reports it, and the Debian package that `make deb` builds with CPack
# (scripts/build-deb). The version is set once, in project(); the release date is the changelog's.

target_compile_definitions(ostrel-launcher PRIVATE OSTREL_VERSION="${PROJECT_VERSION}")
# The frame's launch-details report names it too; only the one source that prints it gets it, so a
# version change rebuilds little.
set_source_files_properties(${PROJECT_SOURCE_DIR}/app/my_frame.cpp TARGET_DIRECTORY launcher_core
                            PROPERTIES COMPILE_DEFINITIONS OSTREL_VERSION="${PROJECT_VERSION}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ostrel-launcher)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Ostrel Engine developers")
set(CPACK_PACKAGE_CONTACT "Ostrel Engine developers <developers@ostrel-engine.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "launcher for the Ostrel game engines")
set(CPACK_PACKAGE_DESCRIPTION [=[
A desktop launcher for the four Ostrel game engines, which run the data of
classic games you own. Pick an engine, point it at the game's data folder,
set its options and press Play: the launcher writes the engine's settings
file, checks the installation and starts the engine.

The engines themselves are not included. Settings are kept per user, in the
ostrel-engine folder of the user's data directory.]=])

# The start script and the desktop entry are written for the prefix in force at install time, so the
# package is staged through DESTDIR with the real prefix, never installed into the staging folder.
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Deliberately not "games": Debian keeps that section for packages whose programs are in
# /usr/games, and the launcher plays nothing itself (packaging/README.md).
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${OSTREL_SITE_URL}/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# OpenAL Soft is opened at the first audio probe, not linked, so shlibdeps cannot see it. GTK draws
# a ticked check box's mark from an SVG icon through gdk-pixbuf's SVG loader, which GTK only
# recommends: without it every ticked box looks unticked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libopenal1, librsvg2-common")
# The toolkit's own texts (stock buttons, its messages) in the user's language (ours are in the
# package), and innoextract, which unpacks a store's setup program for the install of game data.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "wx3.2-i18n, innoextract")

include(CPack)
