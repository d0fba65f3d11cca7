# Each po/<language>.po of po/LINGUAS becomes build/locale/<language>/LC_MESSAGES/ostrel-launcher.mo,
# beside the program, where the built launcher looks first (platform/linux/language.cpp), and is
# installed under share/locale/. msgfmt --check-format fails the build on a translation whose
# %s and %llu do not match the English text's.
find_program(OSTREL_MSGFMT msgfmt REQUIRED) # Debian: gettext
file(STRINGS ${PROJECT_SOURCE_DIR}/po/LINGUAS OSTREL_LANGUAGES REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/LINGUAS)
set(OSTREL_CATALOGS)
foreach(language ${OSTREL_LANGUAGES})
    set(folder ${PROJECT_BINARY_DIR}/locale/${language}/LC_MESSAGES)
    add_custom_command(OUTPUT ${folder}/ostrel-launcher.mo
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${OSTREL_MSGFMT} --check-format --output-file=${folder}/ostrel-launcher.mo
            ${PROJECT_SOURCE_DIR}/po/${language}.po
        DEPENDS ${PROJECT_SOURCE_DIR}/po/${language}.po
        COMMENT "Compiling the ${language} catalog")
    list(APPEND OSTREL_CATALOGS ${folder}/ostrel-launcher.mo)
    if(DEFINED OSTREL_INSTALL_LOCALEDIR)
        install(FILES ${folder}/ostrel-launcher.mo DESTINATION ${OSTREL_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
    endif()
endforeach()
add_custom_target(catalogs ALL DEPENDS ${OSTREL_CATALOGS})
